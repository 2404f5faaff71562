/*
 * Derives a control's visual state from its pointer flags and interactability, and tints the
 * target graphic to match. Events and setters change a flag and call RefreshState, which either
 * applies the colour at once or starts a fade that Update advances.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Orvane {

void Selectable::Awake() {
    if (!_target) _target = GetGameObject()->GetComponent<Graphic>();
}

// Applied instantly so that a newly shown control doesn't fade in from an old tint.
void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    // Exit and release events may not arrive while disabled, so the flags are cleared here.
    _pointerDown = _pointerInside = false;
    _fading = false;
    if (Graphic* g = _target.Get()) g->TintColor(Color::White());
}

void Selectable::Interactable(bool v) {
    if (v == _interactable) return;
    _interactable = v;
    // Drops the press, so enabling interaction again doesn't show the control as pressed.
    if (!v) _pointerDown = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && GroupStateOf(GetGameObject()).interactable;
}

void Selectable::TargetGraphic(Graphic* g) {
    _target = g;
    RefreshState(true);
}

void Selectable::Colors(const ColorBlock& c) {
    _colors = c;
    RefreshState(true);
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // Order matters: disabled hides a press, and a press counts only while the pointer is inside.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    // Recorded before the early return; otherwise Update would see a difference and refresh on
    // each frame.
    _lastInteractable = IsInteractable();
    Graphic* g = _target.Get();
    if (!g || _transition != Orvane::Transition::ColorTint) return;
    Color c;
    switch (CurrentSelectionState()) {
    case SelectionState::Pressed: c = _colors.pressedColor; break;
    case SelectionState::Highlighted: c = _colors.highlightedColor; break;
    case SelectionState::Disabled: c = _colors.disabledColor; break;
    default: c = _colors.normalColor; break;
    }
    c = c * _colors.colorMultiplier;
    if (instant || _colors.fadeDuration <= 0) {
        g->TintColor(c);
        _fading = false;
        return;
    }
    // Starts from the tint shown now, so interrupting a fade causes no jump.
    _fadeFrom = g->TintColor();
    _fadeTo = c;
    _fadeTime = _colors.fadeDuration;
    _fadeElapsed = 0;
    _fading = true;
}

void Selectable::Update() {
    // A canvas group above can switch interaction off without telling us.
    if (IsInteractable() != _lastInteractable) RefreshState(false);
    if (!_fading) return;
    Graphic* g = _target.Get();
    if (!g) {
        _fading = false;
        return;
    }
    _fadeElapsed += Time::UnscaledDeltaTime();
    float t = _fadeTime > 0 ? _fadeElapsed / _fadeTime : 1;
    g->TintColor(Color::Lerp(_fadeFrom, _fadeTo, t));
    if (t >= 1) _fading = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    // Shows the press even when no enter event came first.
    _pointerInside = true;
    RefreshState(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated on interactability, so a press can't outlive its release.
    _pointerDown = false;
    RefreshState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    RefreshState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    RefreshState(false);
}

} // namespace Orvane
