#pragma once
// Scroll views that tell others about their drags. CommonScrollRect runs scene actions and code
// callbacks after handling each drag event; CommonScrollRectEx, nested in another scroll view,
// hands a gesture along the axis it cannot scroll to the enclosing views (a horizontal strip
// inside a vertical list).
#include "platform/engine/Event.h"
#include "platform/ui/ScrollRect.h"
#include "util/actions/EventDelegateList.h"

namespace Orvane {

class CommonScrollRect : public ScrollRect {
public:
    EventDelegateList _onBeginDragCallback;
    EventDelegateList _onDragCallback;
    EventDelegateList _onEndDragCallback;
    Event<PointerEventData&> _onBeginDragAction;
    Event<PointerEventData&> _onDragAction;
    Event<PointerEventData&> _onEndDragAction;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
};

class CommonScrollRectEx : public ScrollRect {
public:
    // The current gesture belongs to an enclosing scroll view.
    bool routeToParent = false;
    Event<PointerEventData&> _onBeginDragAction;
    Event<PointerEventData&> _onDragAction;
    Event<PointerEventData&> _onEndDragAction;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    template <class H, class F> void DoForParents(F&& fn);
};

} // namespace Orvane
