/*
 * Raises the click, down and up events; clicks from the pointer and from code share Press, which
 * ignores a disabled or non-interactable button.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"

namespace Orvane {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    _onDown.Invoke(e);
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    _onUp.Invoke(e);
}

} // namespace Orvane
