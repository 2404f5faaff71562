#pragma once
// The game's toggle: click sound, selected and unselected actions, switching itself on when shown
// (also inside a group), and a long click that replaces the ordinary tap.
#include "audio/FXSound.h"
#include "platform/ui/Toggle.h"
#include "util/actions/EventDelegateList.h"

namespace Orvane {

class CommonToggle : public Toggle {
public:
    EventDelegateList onSelected;
    EventDelegateList onUnselected;
    EventDelegateList onLongClick;
    // Switch on whenever shown.
    bool isOnDefault = false;
    // Events are sent; cleared while they run so that changes they cause send none.
    bool isSendEvent = true;
    float LongClickDuration = 1;

    FXSound ClickSound() const { return _clickSound; }
    void ClickSound(FXSound s) { _clickSound = s; }
    float ClickSoundVolume() const { return _clickSoundVolume; }
    void ClickSoundVolume(float v) { _clickSoundVolume = v; }

    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    void onValueCahanged(bool isOn);
    Task DefaultOnAtEndOfFrame();
    Task LongClickTask();

    FXSound _clickSound = FXSound::Btn_Click;
    float _clickSoundVolume = 1;
    int _eventPointerId = -1;
    TaskSlot _longClickTask;
};

} // namespace Orvane
