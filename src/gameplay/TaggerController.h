#pragma once
// The watcher at the far end of the field: plays head-turn patterns, shows the angry head while it
// watches, and carries the chant that ends when the head has turned round.
#include <functional>

#include "core/CommonBehaviour.h"
#include "data/TaggerCSVData.h"

namespace Orvane {

class TaggerController : public CommonBehaviour {
public:
    // Length of the chant clip at pitch 1; its pitch is set so that it ends when the head faces the field.
    static constexpr float kChantSeconds = 3.6f;

    void Setup(GameObject* headObj, GameObject* angryHeadObj);
    GameObject* HeadObj() const { return _headObj.Get(); }
    GameObject* AngryHeadObj() const { return _angryHeadObj.Get(); }

    void LoadTagger();
    void InitTagger(std::function<void()> doneCallback);
    void RotatePattern(int partternIndex, std::function<void()> outCallback, std::function<void()> doneCallback);
    Task TutorialTagger(std::function<void()> doneCallback);

    // What a player sees and hears: the head's angle (0 away, 180 facing the field), the angry head,
    // and the chant (started at ChantStartTime, lasting ChantLength seconds of game time).
    float HeadAngle() const;
    bool IsWatching() const;
    double ChantStartTime() const { return _chantStart; }
    float ChantLength() const { return _chantLength; }
    float ChantRemaining() const;
    // Rounds played since the scene started (a new pattern each).
    int PatternCount() const { return _patternCount; }

private:
    Task Rotate(const TaggerCSVData* data, std::function<void()> outCallback, std::function<void()> doneCallback);
    // The head turns back to facing away, then `doneCallback` runs.
    void TurnAwayThen(std::function<void()> doneCallback);
    std::function<void()> _returnCallback;  // called when the head is back, facing away
    void ShowHead(bool angry);
    Transform* Head() const;

    Ref<GameObject> _headObj;
    Ref<GameObject> _angryHeadObj;
    TaskSlot _rotateCor;
    double _chantStart = -1;
    float _chantLength = 0;
    int _patternCount = 0;
};

} // namespace Orvane
