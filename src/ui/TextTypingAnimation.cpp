/*
 * Builds a looping typing tween and ties its playback to the component being started and enabled.
 * The setters store their value and call Prepare, which replaces the whole tween, since text,
 * duration, loops and ease are given to it at creation.
 */
#include "ui/TextTypingAnimation.h"

#include "platform/ui/Text.h"

namespace Orvane {

void TextTypingAnimation::Awake() {
    if (!_targetText) _targetText = GetComponent<Text>();
    _awake = true;
    Prepare();
}

void TextTypingAnimation::Prepare() {
    // Values set before Awake are only stored; Awake then builds the tween once from them.
    if (!_awake) return;
    // Has to be read before the kill, as the old tween is gone when the new one must decide
    // whether to run.
    bool playing = _textTween.IsPlaying();
    _textTween.Kill();
    _textTween = {};
    Text* label = _targetText.Get();
    if (!label) return;
    label->SetText("");
    // Paused and kept after it ends; each loop types again from an empty label.
    _textTween = Tween::Text(label, _targetStr, _durationTime, true)
                     .SetEase(_easeType)
                     .SetLoops(_loopCount, LoopType::Restart)
                     .SetAutoKill(false)
                     .Pause();
    if (playing || (_started && IsActiveAndEnabled())) _textTween.Play();
}

void TextTypingAnimation::Start() {
    // From now on OnEnable and Prepare may play the tween themselves.
    _started = true;
    _textTween.Play();
}

void TextTypingAnimation::OnEnable() {
    // Before the first Start the tween waits for it.
    if (_started) _textTween.Play();
}

void TextTypingAnimation::OnDisable() { _textTween.Pause(); }

void TextTypingAnimation::OnDestroy() { _textTween.Kill(); }

void TextTypingAnimation::TargetStr(const std::string& s) {
    _targetStr = s;
    Prepare();
}

void TextTypingAnimation::DurationTime(float seconds) {
    _durationTime = seconds;
    Prepare();
}

void TextTypingAnimation::LoopCount(int loops) {
    _loopCount = loops;
    Prepare();
}

void TextTypingAnimation::EaseType(Ease e) {
    _easeType = e;
    Prepare();
}

void TextTypingAnimation::TargetText(Text* label) {
    _targetText = label;
    Prepare();
}

} // namespace Orvane
