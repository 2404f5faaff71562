/*
 * Fades an image by alpha between opaque and clear, running lists of actions at the start and end.
 * FadeIn and FadeOut start a short task that marks the fade as running and launches the animation;
 * ForceFadeIn ends a fade at once. The image is reached through optional setters.
 */
#include "core/FadeInOut.h"

#include "platform/time/Time.h"

namespace Orvane {

void FadeInOut::Awake() {
    InstanceSlot() = this;
    if (_fadeImageColor) _fadeImageColor(_defaultColor);
    _alpha = _defaultColor.a;
}

void FadeInOut::Run(const Actions& list) {
    Actions copy = list;  // an action may change the list
    for (auto& a : copy)
        if (a) a();
}

void FadeInOut::SetAlpha(float a) {
    _alpha = a;
    if (_fadeImageColor) _fadeImageColor(Color(_defaultColor.r, _defaultColor.g, _defaultColor.b, a));
}

void FadeInOut::FadeIn() {
    _task.Start(this, Fade(true));
}

void FadeInOut::FadeOut() {
    _task.Start(this, Fade(false));
}

void FadeInOut::ForceFadeIn() {
    _animation.Stop();
    if (_fadeImageShow) _fadeImageShow(false);
    Run(_fadeInEnd);
    _isFade = false;
}

Task FadeInOut::Fade(bool fadeIn) {
    _isFade = true;
    // The animation outlives this task: stopping the fade task leaves a started animation running.
    _animation.Start(this, Animate(fadeIn));
    co_await NextFrame{};
}

Task FadeInOut::Animate(bool fadeIn) {
    float from = fadeIn ? 1.0f : 0.0f, to = fadeIn ? 0.0f : 1.0f;
    SetAlpha(from);
    if (_fadeImageShow) _fadeImageShow(true);
    Run(fadeIn ? _fadeInStart : _fadeOutStart);
    float elapsed = 0;
    while (elapsed < _fadeDurationTime) {
        co_await NextFrame{};
        elapsed += Time::DeltaTime();
        // Progress is capped at 1, so a late frame cannot overshoot: 1.5 s of 2 s gives 0.75, a
        // linear fade-in alpha of 0.25.
        float t = _fadeDurationTime > 0 ? std::min(1.0f, elapsed / _fadeDurationTime) : 1.0f;
        SetAlpha(Mathf::LerpUnclamped(from, to, _fadeEase ? _fadeEase(t) : t));
    }
    // Lands exactly on the target, whatever the ease returned, and also covers a zero duration,
    // which skips the loop.
    SetAlpha(to);
    if (fadeIn) {
        if (_fadeImageShow) _fadeImageShow(false);
        Run(_fadeInEnd);
    } else {
        Run(_fadeOutEnd);
    }
    _isFade = false;
}

} // namespace Orvane
