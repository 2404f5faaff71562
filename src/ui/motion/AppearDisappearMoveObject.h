#pragma once
// Slides an object in from an offset (optionally fading its pictures in) and out again. While it is
// shown it is on the current scene's appear/disappear list, so that the scene can send every such
// object away at once.
//
// Like every scene-data component it is configured before it is first shown: add it to an
// inactive object, set the fields, then show the object.
#include <functional>
#include <vector>

#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class Image;

enum class MoveObjectState : int32_t { None = 0, Appear = 1, Disappear = 2 };
enum class AlphaObjectState : int32_t { None = 0, FadeIn = 1, FadeOut = 2 };

class AppearDisappearMoveObject : public CommonBehaviour, public IAppearDisappearObject {
public:
    Vector3 _disAppearPosition;
    Ease _tweenType = Ease::Linear;
    float _defaultMoveTime = 0.2f;
    bool _startDisAppear = false;
    std::vector<Ref<Image>> _fadeImage;
    std::vector<Ref<GameObject>> _directOnOffObj;
    bool _ignoreTimeScale = false;

    bool IsAction() const { return _isAction; }
    bool IsAppear() const { return _state == MoveObjectState::Appear; }
    MoveObjectState State() const { return _state; }
    float DurationTime() const override { return _defaultMoveTime; }
    float DuRationTime() const { return _defaultMoveTime; }
    Ease TweenType() const { return _tweenType; }
    Vector3 OriginePos() const { return _originePos; }

    // actionTime -1: the default move time.
    void AppearAction(float actionTime = -1, float delayTime = 0,
                      std::function<void()> doneCallback = nullptr,
                      AlphaObjectState objAlphaState = AlphaObjectState::None);
    void DisAppearAction(float actionTime = -1, float delayTime = 0,
                         std::function<void()> doneCallback = nullptr,
                         AlphaObjectState objAlphaState = AlphaObjectState::None);
    void DisAppear(bool isUnconditional) override;
    void SetState(MoveObjectState state);

    Component* AppearComponent() override { return this; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Move(Vector3 from, Vector3 to, float duration, float delay, std::function<void()> doneCallback,
              AlphaObjectState alpha);

    Vector3 _originePos;
    bool _isAction = false;
    MoveObjectState _state = MoveObjectState::None;
    Tweener _moveTween;
    std::function<void()> _doneCallback;
};

} // namespace Orvane
