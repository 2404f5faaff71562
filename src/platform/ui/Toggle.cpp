/*
 * Keeps on/off controls and the groups that make them exclusive in step. A click or an IsOn call
 * goes through Toggle::Set, which may refuse the change; otherwise it stores the state, tints the
 * checkmark and tells the group, which switches its other members off directly. Membership is
 * recorded on both sides, so Toggle::Group updates the toggle's reference and the group's list
 * together.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace Orvane {

void Toggle::Group(ToggleGroup* g) {
    // Leaves the old group first, so that its list no longer switches this toggle off.
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = g;
    if (g) {
        g->RegisterToggle(this);
        if (_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::Checkmark(Graphic* g) {
    _checkmark = g;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* c = _checkmark.Get()) c->TintColor(_isOn ? Color::White() : Color(1, 1, 1, 0));
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = _group.Get();
    bool groupActive = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last toggle on in a group that needs one on stays on.
    if (!on && _isOn && groupActive && !g->AllowSwitchOff()) {
        // With A the only one on, switching A off returns here: no state change, no event.
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    if (on == _isOn) return;
    _isOn = on;
    ShowCheckmark();
    // The others go off and raise their events before this toggle raises its own.
    if (on && g) g->NotifyToggleOn(this, notify);
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    IsOn(!_isOn);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : _toggles)
        if (r.Get() == t) return;
    _toggles.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Copy: turning a toggle off may run code that changes the group.
    std::vector<Ref<Toggle>> copy = _toggles;
    for (auto& r : copy) {
        Toggle* t = r.Get();
        if (!t || t == toggle || !t->_isOn) continue;
        // Writes the field instead of calling Set, so the rule that keeps one on is not consulted.
        t->_isOn = false;
        t->ShowCheckmark();
        if (sendCallback) t->_onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : _toggles)
        if (r && r->_isOn) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (r && r->_isOn) out.push_back(r.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = _allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle in an active group.
    _allowSwitchOff = true;
    std::vector<Ref<Toggle>> copy = _toggles;
    for (auto& r : copy)
        if (Toggle* t = r.Get()) t->Set(false, sendCallback);
    _allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || AnyTogglesOn()) return;
    for (auto& r : _toggles)
        if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled()) {
            // Goes through IsOn, so listeners hear of the choice. Inactive toggles are passed
            // over, and if there is no active one the group stays with nothing on.
            t->IsOn(true);
            return;
        }
}

} // namespace Orvane
