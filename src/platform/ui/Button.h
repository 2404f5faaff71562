#pragma once
// A clickable control: click, pointer down and pointer up events (Selectable gives the colours).
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Orvane {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised on a click of an interactable button.
    Event<>& OnClick() { return _onClick; }
    // Raised on every press and release that reaches the button (also when not interactable, so
    // callers that must always see a release can rely on it).
    Event<PointerEventData&>& OnDown() { return _onDown; }
    Event<PointerEventData&>& OnUp() { return _onUp; }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Clicks from code (a bot, the back key).
    void Press();

private:
    Event<> _onClick;
    Event<PointerEventData&> _onDown, _onUp;
};

} // namespace Orvane
