/*
 * Moves an object between its resting place, recorded in Awake, and that place plus an offset.
 * AppearAction and DisAppearAction turn down a request for the state already held or one made
 * during a move. Otherwise they switch the state and the scene's list at once and leave the
 * sliding and fading to Move. _isAction stays set until the slide completes.
 */
#include "ui/motion/AppearDisappearMoveObject.h"

#include "platform/ui/Image.h"

namespace Orvane {

void AppearDisappearMoveObject::Awake() {
    // Has to be recorded before the offset is applied below, since both ends of each later slide
    // are worked out from it.
    _originePos = GetTransform()->LocalPosition();
    if (_startDisAppear) {
        GetTransform()->LocalPosition(_originePos + _disAppearPosition);
        for (auto& r : _fadeImage)
            if (Image* img = r.Get()) img->Alpha(0);
        _state = MoveObjectState::Disappear;
        RemoveInterface();
    } else {
        _state = MoveObjectState::Appear;
        AddInterface();
    }
}

void AppearDisappearMoveObject::OnDestroy() {
    RemoveInterface();
    // The completion handler captures this, so the slide must not run on after the object is gone.
    if (_moveTween.IsActive()) _moveTween.Kill();
}

void AppearDisappearMoveObject::SetState(MoveObjectState state) {
    // Changes only the state and the list; the object itself does not move.
    _state = state;
    if (state == MoveObjectState::Disappear)
        RemoveInterface();
    else if (state == MoveObjectState::Appear)
        AddInterface();
}

void AppearDisappearMoveObject::AppearAction(float actionTime, float delayTime,
                                             std::function<void()> doneCallback,
                                             AlphaObjectState objAlphaState) {
    // A request turned down here never calls its doneCallback.
    if (_state == MoveObjectState::Appear || _isAction) return;
    for (auto& r : _directOnOffObj)
        if (GameObject* g = r.Get()) g->SetActive(true);
    _isAction = true;
    // Set as the slide begins, so IsAppear is already true during the delay and the move; IsAction
    // tells whether it is still under way.
    SetState(MoveObjectState::Appear);
    // Just -1 selects the default; 0 is passed on as a real duration.
    float d = actionTime == -1 ? _defaultMoveTime : actionTime;
    Move(_originePos + _disAppearPosition, _originePos, d, delayTime, std::move(doneCallback), objAlphaState);
}

void AppearDisappearMoveObject::DisAppearAction(float actionTime, float delayTime,
                                                std::function<void()> doneCallback,
                                                AlphaObjectState objAlphaState) {
    if (_state == MoveObjectState::Disappear || _isAction) return;
    for (auto& r : _directOnOffObj)
        if (GameObject* g = r.Get()) g->SetActive(false);
    _isAction = true;
    // Takes the object off the scene's list when the slide out begins, not when it ends.
    SetState(MoveObjectState::Disappear);
    float d = actionTime == -1 ? _defaultMoveTime : actionTime;
    Move(_originePos, _originePos + _disAppearPosition, d, delayTime, std::move(doneCallback), objAlphaState);
}

void AppearDisappearMoveObject::DisAppear(bool) {
    DisAppearAction(-1, 0, nullptr, AlphaObjectState::None);
}

void AppearDisappearMoveObject::Move(Vector3 from, Vector3 to, float duration, float delay,
                                     std::function<void()> doneCallback, AlphaObjectState alpha) {
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    Transform* t = GetTransform();
    // Placed before the delay runs, so the object waits at the starting point.
    t->LocalPosition(from);
    _doneCallback = std::move(doneCallback);
    _moveTween = Tween::LocalMove(t, to, duration)
                     .SetDelay(delay)
                     .SetEase(_tweenType)
                     .SetUnscaledTime(_ignoreTimeScale)
                     .OnComplete([this] {
                         // Finished before the callback runs, so that it may start the next move.
                         std::function<void()> done = std::move(_doneCallback);
                         // A moved-from std::function has no specified content, so it is emptied
                         // explicitly. This must come before done runs, because a move started
                         // there stores its own callback in the same field.
                         _doneCallback = nullptr;
                         _isAction = false;
                         if (done) done();
                     });
    if (alpha == AlphaObjectState::None) return;
    // FadeIn goes from 0 to 1 and FadeOut from 1 to 0. The fades share the slide's duration, delay
    // and ease and so keep step with it.
    float start = alpha == AlphaObjectState::FadeIn ? 0.0f : 1.0f;
    for (auto& r : _fadeImage) {
        Image* img = r.Get();
        if (!img) continue;
        img->Alpha(start);
        Tween::Fade(img, 1 - start, duration)
            .SetDelay(delay)
            .SetEase(_tweenType)
            .SetUnscaledTime(_ignoreTimeScale);
    }
}

} // namespace Orvane
