#pragma once
// Types a fixed text into its label character by character, over and over.
#include <string>

#include "core/CommonBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class Text;

class TextTypingAnimation : public CommonBehaviour {
public:
    // Scene data; changing any of it prepares the animation again.
    const std::string& TargetStr() const { return _targetStr; }
    void TargetStr(const std::string& s);
    float DurationTime() const { return _durationTime; }
    void DurationTime(float seconds);
    int LoopCount() const { return _loopCount; }
    void LoopCount(int loops);
    Ease EaseType() const { return _easeType; }
    void EaseType(Ease e);
    Text* TargetText() const { return _targetText.Get(); }
    void TargetText(Text* label);

    const Tweener& TextTween() const { return _textTween; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Prepare();

    std::string _targetStr;
    float _durationTime = 1.2f;
    int _loopCount = -1;
    Ease _easeType = Ease::Linear;
    Ref<Text> _targetText;
    Tweener _textTween;
    bool _awake = false;
    bool _started = false;
};

} // namespace Orvane
