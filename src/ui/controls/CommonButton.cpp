/*
 * Turns pointer events into clicks, long clicks and repeated presses. Pointer clicks and direct
 * calls share Click, which passes the double-tap guard, gives feedback, checks the connection and
 * then runs the actions. Pressing down starts two timed tasks, and releasing or disabling the
 * button stops them.
 */
#include "ui/controls/CommonButton.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/NetworkReachabilityState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"
#include "core/GameContext.h"
#include "core/IDialogs.h"
#include "ui/TextLookup.h"

namespace Orvane {

void CommonButton::OnPointerClick(PointerEventData&) {
    Click();
}

void CommonButton::Click() {
    if (_useClickDelay) {
        float now = Time::RealtimeSinceStartup();
        // With a delay of 0.5, a click at 10.0 blocks one at 10.3. The blocked click does not
        // renew the wait, so one at 10.5 passes. Real time keeps this working while the game is
        // paused.
        if (now < _clickTime + _clickDelayTime) return;
        _clickTime = now;
    }
    // Read before Press, so a handler that disables the button there does not cancel this click's
    // scene actions.
    bool interactable = IsActiveAndEnabled() && IsInteractable();
    if (interactable) {
        // Feedback comes before the connection check, so a click refused for being offline is
        // still heard and seen.
        SoundManagerEntryExtension::Play(_clickSound, AudioType::Effect, _clickSoundVolume, false);
        if (_animationType == ClickAnimationType::Default) PlayClickAnimation();
    }
    if (_onlineCheck) {
        NetworkReachabilityState* net = GameManager::NetworkState();
        // A missing network state counts as offline.
        if (!net || !net->IsOnLine()) {
            GameContext::Current().Dialogs().Notice(TextLookup::Get("OFFLINE_MSG_02"));
            return;
        }
    }
    Ref<Component> alive(this);
    Press();
    // A click handler may have destroyed the button.
    if (alive && interactable) _onClickEvent.Execute();
}

void CommonButton::PlayClickAnimation() {
    // Slot i holds the animation of object i, so a new click can kill the one still running on it.
    _animations.resize(_animationObjList.size());
    for (size_t i = 0; i < _animationObjList.size(); ++i) {
        GameObject* go = _animationObjList[i].Get();
        if (_animations[i].IsActive()) _animations[i].Kill();
        if (!go) continue;
        Transform* t = go->GetTransform();
        // Jumps to the small scale at once; the steps then take 0.3 + 0.1 + 0.1 = 0.5 seconds,
        // which kClickAnimationTime must match.
        t->LocalScale(firstScale);
        Sequence s = Tween::CreateSequence();
        s.Append(Tween::Scale(t, Vector3::One(), 0.3f).SetEase(_easeType))
            .Append(Tween::Scale(t, secondScale, 0.1f).SetEase(_easeType))
            .Append(Tween::Scale(t, Vector3::One(), 0.1f).SetEase(_easeType));
        s.SetUnscaledTime(true).SetTarget(t);
        _animations[i] = s;
    }
}

void CommonButton::OnPointerDown(PointerEventData& e) {
    _eventPointerId = e.pointerId;
    Button::OnPointerDown(e);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // A second press before the release starts both timers over.
    StopPressTasks();
    _longClickTask.Start(this, LongClickTask());
    _pressTask.Start(this, PressTask());
}

void CommonButton::OnPointerUp(PointerEventData& e) {
    Button::OnPointerUp(e);
    StopPressTasks();
    _eventPointerId = -1;
}

void CommonButton::OnDisable() {
    Button::OnDisable();
    StopPressTasks();
}

void CommonButton::OnDestroy() {
    for (Tweener& t : _animations)
        if (t.IsActive()) t.Kill();
}

void CommonButton::StopPressTasks() {
    _longClickTask.Stop();
    _pressTask.Stop();
}

Task CommonButton::LongClickTask() {
    Ref<Component> alive(this);  // a handler may delete this button
    co_await WaitForSeconds(_longClickDuration);
    _onLongClick.Invoke();
    // Listeners run first and may delete or disable the button, so the scene actions need this new
    // check.
    if (alive && IsActiveAndEnabled() && IsInteractable()) _onLongClickEvent.Execute();
}

Task CommonButton::PressTask() {
    // Has no end of its own: StopPressTasks must stop it. With an interval of 1 second, the first
    // event comes after 1 second, not on the press itself.
    for (;;) {
        co_await WaitForSeconds(_pressCheckDuration);
        _onPress.Invoke();
    }
}

} // namespace Orvane
