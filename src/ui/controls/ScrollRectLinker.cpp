/*
 * Slides the linked view along with drags on another scroll view and settles it on a page when the
 * drag ends. Start hooks the three drag events. OnBeginDrag stores the start position and time,
 * against which OnDrag and OnEndDrag measure the whole drag so far, and OnEndDrag picks the page
 * and leaves the remaining way to a tween in MoveTo.
 */
#include "ui/controls/ScrollRectLinker.h"

#include <cmath>

#include "core/GameContext.h"
#include "core/IScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/CommonScrollRect.h"

namespace Orvane {

void ScrollRectLinker::Start() {
    if (!scrollRect) scrollRect = GetGameObject()->GetComponent<CommonScrollRect>();
    CommonScrollRect* s = scrollRect.Get();
    // The linked view must be set before Start, or no drag is followed. The last check keeps a
    // repeated Start from adding the handlers twice.
    if (!s || !_linkScrollRect || _subscribed) return;
    _subscribed = s;
    _beginId = s->_onBeginDragAction.Add([this](PointerEventData& e) { OnBeginDrag(e); });
    _dragId = s->_onDragAction.Add([this](PointerEventData& e) { OnDrag(e); });
    _endId = s->_onEndDragAction.Add([this](PointerEventData& e) { OnEndDrag(e); });
}

void ScrollRectLinker::Unsubscribe() {
    // The ids belong to the view they were added to, which scrollRect may no longer name if it was
    // changed after Start.
    if (CommonScrollRect* s = _subscribed.Get()) {
        s->_onBeginDragAction.Remove(_beginId);
        s->_onDragAction.Remove(_dragId);
        s->_onEndDragAction.Remove(_endId);
    }
    _subscribed = nullptr;
}

void ScrollRectLinker::OnDestroy() {
    Unsubscribe();
    if (_movePos.IsActive()) _movePos.Kill();
}

float ScrollRectLinker::DragAngle(Vector2 d) const {
    // Signed x: a drag away from the other page points the wrong way and never passes the limit.
    float a = std::ceil(std::fabs(std::atan2(d.y, d.x) * 180.0f / 3.14159265f));
    // A drag of (-100, 10) has an angle of 174.3, rounded up to 175. On the shop page that becomes
    // 5, nearly level towards the main page; on the main page it stays 175 and is refused.
    return _locType == MainScrollLoc::Shop ? 180.0f - a : a;
}

void ScrollRectLinker::OnBeginDrag(PointerEventData& e) {
    _beginPos = e.position;
    _beginTime = Time::RealtimeSinceStartup();
    // A finger on the pages takes over from a page move still running.
    if (_movePos.IsActive()) _movePos.Kill();
}

void ScrollRectLinker::OnDrag(PointerEventData& e) {
    ScrollRect* link = _linkScrollRect.Get();
    if (!link) return;
    Vector2 d = e.position - _beginPos;
    float dx = std::fabs(d.x);
    if (dx <= _limitdx) return;
    if (DragAngle(d) > _limitAngle) return;
    float w = static_cast<float>(GameContext::Current().Screen().Width());
    if (w <= 0) return;
    // On a screen 1000 wide, a drag of 300 puts the view at 0.7 from the main page and at 0.3 from
    // the shop page.
    float share = dx / w;
    if (clamp) share = Mathf::Clamp01(share);
    if (_locType == MainScrollLoc::Main)
        link->HorizontalNormalizedPosition(1 - share);
    else if (_locType == MainScrollLoc::Shop)
        link->HorizontalNormalizedPosition(share);
}

void ScrollRectLinker::OnEndDrag(PointerEventData& e) {
    if (!_linkScrollRect) return;
    if (_locType != MainScrollLoc::Main && _locType != MainScrollLoc::Shop) return;
    Vector2 d = e.position - _beginPos;
    float dx = std::fabs(d.x);
    float angle = DragAngle(d);
    float w = static_cast<float>(GameContext::Current().Screen().Width());
    // A flick may be far shorter than a long drag but must be quick and keep to its own angle
    // limit. A long drag has no time limit: with a share of 0.4 it needs 400 pixels on a screen
    // 1000 wide.
    bool flick = dx >= _limitdx && Time::RealtimeSinceStartup() - _beginTime <= _scrollingcheckTime &&
                 angle <= _limitTimeAngle;
    // A long drag turns the page however level it stays: asking for some vertical movement too
    // would send back the plainest page turn of all.
    bool longDrag = dx >= _scrollingcheckDistance * w && angle <= _limitAngle;
    _switching = flick || longDrag;
    bool main = _locType == MainScrollLoc::Main;
    // Switching from main goes to 0 and from shop to 1. Otherwise the view returns to its own
    // page, undoing what OnDrag moved.
    MoveTo(_switching ? (main ? 0.0f : 1.0f) : (main ? 1.0f : 0.0f));
}

void ScrollRectLinker::MoveTo(float x) {
    ScrollRect* link = _linkScrollRect.Get();
    if (!link) return;
    // Two moves running at once would both write the same scroll position.
    if (_movePos.IsActive()) _movePos.Kill();
    _movePos =
        Tween::FloatTween(
            link, [](Object* o) { return static_cast<ScrollRect*>(o)->HorizontalNormalizedPosition(); },
            [](Object* o, float v) { static_cast<ScrollRect*>(o)->HorizontalNormalizedPosition(v); }, x,
            kPageMoveTime)
            .SetEase(_scrollEaseType);
}

} // namespace Orvane
