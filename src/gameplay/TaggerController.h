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

    // How far ahead of watching the owl warns (a hoot, ears up, eyes opening, a crouch).
    static constexpr float kWarnLead = 0.6f;

    // The owl's moving parts besides the heads: the body that crouches and springs, the neck twist
    // that winds up and snaps, the calm head's lids and ear tufts, and the watching face.
    struct Look {
        Transform* body = nullptr;
        Transform* twist = nullptr;
        Transform* lids = nullptr;
        Transform* tufts = nullptr;
        Transform* stare = nullptr;
    };

    void Setup(GameObject* headObj, GameObject* angryHeadObj);
    void SetupLook(const Look& look);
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
    // The warning of the coming watch: given (and not yet followed by the watch or a turn away),
    // and the game time it was last given at (-1 before the first).
    bool IsWarning() const { return _warning; }
    double WarnTime() const { return _warnTime; }
    // Rounds played since the scene started (a new pattern each).
    int PatternCount() const { return _patternCount; }

private:
    Task Rotate(const TaggerCSVData* data, std::function<void()> outCallback, std::function<void()> doneCallback);
    // The head turns back to facing away, then `doneCallback` runs.
    void TurnAwayThen(std::function<void()> doneCallback);
    std::function<void()> _returnCallback;  // called when the head is back, facing away
    void ShowHead(bool angry);
    Task WarnAfter(float seconds);
    void Warn();
    // The head has come round: the stare pops, the neck snaps out of its wind-up, the body springs.
    void Snap();
    // Back to the drowsy look; at once, or eased as the head turns away.
    void Calm(bool instant);
    Transform* Head() const;

    Ref<GameObject> _headObj;
    Ref<GameObject> _angryHeadObj;
    TaskSlot _rotateCor;
    TaskSlot _warnCor;
    Ref<Transform> _body, _twist, _lids, _tufts, _stare;
    bool _warning = false;
    double _warnTime = -1;
    double _chantStart = -1;
    float _chantLength = 0;
    int _patternCount = 0;
};

} // namespace Orvane
