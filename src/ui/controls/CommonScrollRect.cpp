/*
 * Adds notifications and gesture routing to the drag handlers of ScrollRect. CommonScrollRect
 * handles each drag event itself, then runs the scene actions, then the code listeners.
 * CommonScrollRectEx picks the receiver when the drag begins and keeps it in routeToParent, so the
 * begin, move and end of one gesture reach the same views.
 */
#include "ui/controls/CommonScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

void CommonScrollRect::OnBeginDrag(PointerEventData& e) {
    // The base goes first, so listeners run after the view has handled the event.
    ScrollRect::OnBeginDrag(e);
    _onBeginDragCallback.Execute();
    _onBeginDragAction.Invoke(e);
}

void CommonScrollRect::OnDrag(PointerEventData& e) {
    ScrollRect::OnDrag(e);
    _onDragCallback.Execute();
    _onDragAction.Invoke(e);
}

void CommonScrollRect::OnEndDrag(PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    _onEndDragCallback.Execute();
    _onEndDragAction.Invoke(e);
}

// Offers the event to every ancestor up to the root, not just the nearest, and stops if a handler
// destroys this view.
template <class H, class F> void CommonScrollRectEx::DoForParents(F&& fn) {
    Ref<Component> alive(this);
    for (Transform* t = GetTransform()->Parent(); t && alive; t = t->Parent())
        ExecuteEvents::Execute<H>(t->GetGameObject(), fn);
}

void CommonScrollRectEx::OnInitializePotentialDrag(PointerEventData& e) {
    // The direction is not known yet, so both the ancestors and this view prepare for a drag.
    DoForParents<IInitializePotentialDragHandler>(
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    ScrollRect::OnInitializePotentialDrag(e);
}

void CommonScrollRectEx::OnBeginDrag(PointerEventData& e) {
    // The movement since the press decides whose gesture this is.
    Vector2 d = e.position - e.pressPosition;
    float dx = std::fabs(d.x), dy = std::fabs(d.y);
    // In a strip that scrolls only sideways, a move of (3, 10) goes to the parents and (10, 3)
    // stays here. An equal move stays too, as does any move when both axes scroll.
    routeToParent = (!Horizontal() && dx > dy) || (!Vertical() && dx < dy);
    if (routeToParent)
        DoForParents<IBeginDragHandler>([&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    else
        ScrollRect::OnBeginDrag(e);
    _onBeginDragAction.Invoke(e);
}

void CommonScrollRectEx::OnDrag(PointerEventData& e) {
    if (routeToParent)
        DoForParents<IDragHandler>([&](IDragHandler& h) { h.OnDrag(e); });
    else
        ScrollRect::OnDrag(e);
    _onDragAction.Invoke(e);
}

void CommonScrollRectEx::OnEndDrag(PointerEventData& e) {
    if (routeToParent)
        DoForParents<IEndDragHandler>([&](IEndDragHandler& h) { h.OnEndDrag(e); });
    else
        ScrollRect::OnEndDrag(e);
    _onEndDragAction.Invoke(e);
    // Cleared last, so end listeners can still read who owned the gesture.
    routeToParent = false;
}

} // namespace Orvane
