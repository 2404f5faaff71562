#pragma once
// The full-screen fade used when a scene starts and before it is left.
#include <functional>
#include <vector>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "platform/engine/Math.h"

namespace Orvane {

class FadeInOut : public CommonBehaviour {
public:
    using Actions = std::vector<std::function<void()>>;

    static FadeInOut* Instance() { return InstanceSlot().Get(); }
    bool IsFade() const { return _isFade; }
    float FadeDurationTime() const { return _fadeDurationTime; }
    float CurrentAlpha() const { return _alpha; }

    void FadeIn();
    void FadeOut();
    void ForceFadeIn();

    // Scene data. The image is reached through two setters so any interface image can serve.
    std::function<void(Color)> _fadeImageColor;
    std::function<void(bool)> _fadeImageShow;
    float _fadeDurationTime = 2.0f;
    Color _defaultColor = Color::Black();
    std::function<float(float)> _fadeEase;  // empty: linear
    Actions _fadeInStart, _fadeInEnd, _fadeOutStart, _fadeOutEnd;

    void Awake() override;

private:
    Task Fade(bool fadeIn);
    Task Animate(bool fadeIn);
    void SetAlpha(float a);
    static void Run(const Actions& list);

    TaskSlot _task;
    TaskSlot _animation;
    bool _isFade = false;
    float _alpha = 1;
    // The live copy, kept by the run's game context.
    static Ref<FadeInOut>& InstanceSlot() { return GameContext::Current().Own<Ref<FadeInOut>>(); }
};

} // namespace Orvane
