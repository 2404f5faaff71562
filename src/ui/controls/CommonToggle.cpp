/*
 * Adds default selection, a click sound, selected and unselected actions and a long press to the
 * platform toggle. Pressing starts a timed task and releasing stops it. If the time runs out
 * first, the task detaches the pointer from this object, so the later release is no click, and
 * runs the long-click action.
 */
#include "ui/controls/CommonToggle.h"

#include "audio/SoundManager.h"
#include "platform/ui/EventSystem.h"

namespace Orvane {

void CommonToggle::Awake() {
    Toggle::Awake();
    OnValueChanged().Add([this](bool on) { onValueCahanged(on); });
}

void CommonToggle::OnEnable() {
    Toggle::OnEnable();
    if (!isOnDefault) return;
    if (!Group()) IsOn(true);
    // In a group the others are switched off once every toggle of the screen is up.
    else
        StartTask(DefaultOnAtEndOfFrame());
}

Task CommonToggle::DefaultOnAtEndOfFrame() {
    co_await WaitForEndOfFrame();
    // Read again after the wait, because the group can have changed by then.
    ToggleGroup* g = Group();
    if (g && IsOn())
        g->NotifyToggleOn(this);
    else
        IsOn(true);
}

void CommonToggle::OnPointerClick(PointerEventData& e) {
    Toggle::OnPointerClick(e);
    SoundManagerEntryExtension::Play(_clickSound, AudioType::Effect, _clickSoundVolume, false);
}

void CommonToggle::onValueCahanged(bool isOn) {
    if (!isSendEvent) return;
    isSendEvent = false;
    if (isOn)
        onSelected.Execute();
    else
        onUnselected.Execute();
    isSendEvent = true;
}

void CommonToggle::OnPointerDown(PointerEventData& e) {
    // The task runs on after this call returns, so it keeps the id and looks the pointer up again
    // instead of holding a reference to e.
    _eventPointerId = e.pointerId;
    Toggle::OnPointerDown(e);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _longClickTask.Start(this, LongClickTask());
}

void CommonToggle::OnPointerUp(PointerEventData& e) {
    Toggle::OnPointerUp(e);
    _longClickTask.Stop();
}

Task CommonToggle::LongClickTask() {
    co_await WaitForSeconds(LongClickDuration);
    EventSystem* es = EventSystem::Current();
    PointerEventData detached;
    PointerEventData* d = es ? es->GetPointer(_eventPointerId) : nullptr;
    if (d && d->PointerPress() == GetGameObject()) {
        // The press no longer belongs to this toggle: releasing it neither clicks nor toggles.
        d->eligibleForClick = false;
        d->PointerPress(nullptr);
        d->RawPointerPress(nullptr);
    }
    // Ends the press in the base class while the finger may still be down. The qualified call
    // passes by this class's own OnPointerUp, which would stop the very task that is running.
    Toggle::OnPointerUp(d ? *d : detached);
    onLongClick.Execute();
}

} // namespace Orvane
