#pragma once
// An on/off control; in a ToggleGroup at most one toggle is on (exactly one unless the group allows
// switching all off).
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Orvane {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    // Sets the state and raises the value-changed event when it changed.
    void IsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void Group(ToggleGroup* g);
    // Shown while on (its alpha goes 1 / 0).
    Graphic* Checkmark() const { return _checkmark.Get(); }
    void Checkmark(Graphic* g);

    Event<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();
    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _checkmark;
    Event<bool> _onValueChanged;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void AllowSwitchOff(bool v) { _allowSwitchOff = v; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Switches every other toggle of the group off (`toggle` is the one now on).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off disallowed and nothing on, the first toggle goes on.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace Orvane
