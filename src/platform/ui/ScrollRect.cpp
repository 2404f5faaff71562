/*
 * Scrolls a content rectangle within a viewport by writing its anchored position. UpdateBounds
 * measures both rectangles in viewport space, and it has to run before CalculateOffset, which
 * reads only those cached bounds. A drag places the content relative to where the drag began,
 * while LateUpdate turns that movement into velocity. After release, LateUpdate springs, glides or
 * clamps the content, then raises the change event if position or bounds differ from the values
 * saved by UpdatePrevData.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

namespace {
// Turns an overshoot into a damped one with the same sign that approaches but doesn't reach
// viewSize. With over 100 and viewSize 200, the result is (1 - 1/1.275) * 200, about 43.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// Critically damped spring towards `target` (the usual game-maths smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of exp(-x), so the step stays stable for large dt.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Reaching past the target ends the motion there with zero velocity. The division needs a
    // nonzero dt, which LateUpdate checks before calling.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

// Returns a reference so that callers can assign to one component inside a per-axis loop.
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
} // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetGameObject()->GetComponent<RectTransform>();
}

// Makes the next LateUpdate only record a baseline, so enabling raises no change event and no
// velocity comes from an old position.
void ScrollRect::OnEnable() { _hasPrev = false; }

// Ends a drag without raising the end event; a later OnEndDrag then returns early.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    if (!view) return;
    _viewBounds = view->GetRect();
    if (!content) {
        _contentBounds = {};
        return;
    }
    Vector3 c[4];
    content->GetWorldCorners(c);
    // Starts inverted, so x0 > x1 afterwards means that no corner could be converted.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : c) {
        Vector2 l;
        if (!view->ScreenPointToLocal({w.x, w.y}, l)) continue;
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    if (x0 > x1) {
        _contentBounds = {};
        return;
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Vector2 piv = content->Pivot();
    // A view 200 wide with content 120 wide and pivot 0.5 gives ex = 80: the left edge moves 40
    // left and the width becomes 200. Later code can thus rely on content being at least as large
    // as the view.
    float ex = _viewBounds.width - b.width;
    if (ex > 0) {
        b.x -= ex * piv.x;
        b.width = _viewBounds.width;
    }
    float ey = _viewBounds.height - b.height;
    if (ey > 0) {
        b.y -= ey * piv.y;
        b.height = _viewBounds.height;
    }
    _contentBounds = b;
}

Rect ScrollRect::ContentBounds() const {
    UpdateBounds();
    return _contentBounds;
}
Rect ScrollRect::ViewBounds() const {
    UpdateBounds();
    return _viewBounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == Orvane::MovementType::Unrestricted) return offset;
    const Rect& c = _contentBounds;
    const Rect& v = _viewBounds;
    if (_horizontal) {
        float mn = c.x + delta.x, mx = c.XMax() + delta.x;
        if (mn > v.x) offset.x = v.x - mn;
        else if (mx < v.XMax()) offset.x = v.XMax() - mx;
    }
    if (_vertical) {
        float mn = c.y + delta.y, mx = c.YMax() + delta.y;
        // The top edge is tested first, so it wins if both ends show a gap; horizontally the left
        // edge wins.
        if (mx < v.YMax()) offset.y = v.YMax() - mx;
        else if (mn > v.y) offset.y = v.y - mn;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Vector2 cur = content->AnchoredPosition();
    // A locked axis keeps its current coordinate, whatever the caller computed.
    if (!_horizontal) p.x = cur.x;
    if (!_vertical) p.y = cur.y;
    if (p == cur) return;
    content->AnchoredPosition(p);
    // The move made the cached bounds stale, and LateUpdate compares them right after this call.
    UpdateBounds();
}

// Pressing on gliding content stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !_content) return;
    UpdateBounds();
    Viewport()->ScreenPointToLocal(e.position, _pointerStartLocal);
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
    _onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled() || !_content) return;
    Vector2 local;
    if (!Viewport()->ScreenPointToLocal(e.position, local)) return;
    UpdateBounds();
    // Measured from the drag's start rather than the last event, so clamping and damping don't
    // accumulate.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The cached bounds describe the current position, so the delta is taken from there and not
    // from the drag's start.
    Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == Orvane::MovementType::Elastic) {
        // The full offset has already put the content back at its limit; subtracting the damped
        // part lets it stick out again. An offset of -100 in a view of 200 leaves about 43 of
        // overshoot.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
    _onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (!_dragging) return;
    _dragging = false;
    _onEndDrag.Invoke(e);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // Both SmoothDamp and the drag velocity divide by dt, so a zero-length frame skips the motion.
    if (dt > 0) {
        if (!_dragging && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
            Vector2 position = content->AnchoredPosition();
            for (int a = 0; a < 2; ++a) {
                // An axis past its end springs back even with inertia off, and its glide is
                // replaced by the spring's velocity.
                if (_movementType == Orvane::MovementType::Elastic && Axis(offset, a) != 0) {
                    float speed = Axis(_velocity, a);
                    float cur = Axis(content->AnchoredPosition(), a);
                    Axis(position, a) = SmoothDamp(cur, cur + Axis(offset, a), speed, _elasticity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    Axis(_velocity, a) = speed;
                } else if (_inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // a speed of 1000 drops to 135 after one second however it is divided.
                    Axis(_velocity, a) *= std::pow(_decelerationRate, dt);
                    // Exponential decay wouldn't reach zero, so speeds below one unit per second
                    // are cut off.
                    if (std::fabs(Axis(_velocity, a)) < 1) Axis(_velocity, a) = 0;
                    Axis(position, a) += Axis(_velocity, a) * dt;
                } else {
                    Axis(_velocity, a) = 0;
                }
            }
            if (_movementType == Orvane::MovementType::Clamped) {
                // Checks the position about to be set, so the content doesn't pass its end even
                // for one frame.
                offset = CalculateOffset(position - content->AnchoredPosition());
                position += offset;
                // Gliding into a hard end stops there.
                if (offset.x != 0) _velocity.x = 0;
                if (offset.y != 0) _velocity.y = 0;
            }
            if (!_horizontal) _velocity.x = 0;
            if (!_vertical) _velocity.y = 0;
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia && _hasPrev) {
            Vector2 nv = (content->AnchoredPosition() - _prevPosition) / dt;
            // Blends towards the measured speed to smooth out jitter; a frame of 0.02 s takes in
            // 20% of the difference.
            _velocity = _velocity + (nv - _velocity) * Mathf::Clamp01(dt * 10);
        }
    }
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        !(content->AnchoredPosition() == _prevPosition)) {
        bool notify = _hasPrev;
        // Saved before the event is raised, so a listener that moves the content causes another
        // notification on the next frame.
        UpdatePrevData();
        if (notify) _onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = _content ? _content->AnchoredPosition() : Vector2{};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    UpdateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float cmin = a == 0 ? _contentBounds.x : _contentBounds.y;
        float vmin = a == 0 ? _viewBounds.x : _viewBounds.y;
        float csize = a == 0 ? _contentBounds.width : _contentBounds.height;
        float vsize = a == 0 ? _viewBounds.width : _viewBounds.height;
        // Nothing is hidden on this axis, so the division is avoided and the result is 0 or 1.
        // Otherwise a content minimum of -150 with 300 hidden and a view minimum of 0 gives 0.5.
        if (csize <= vsize + 0.001f) Axis(out, a) = vmin > cmin + 0.001f ? 1.0f : 0.0f;
        else Axis(out, a) = (vmin - cmin) / (csize - vsize);
    }
    return out;
}

void ScrollRect::NormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    float csize = axis == 0 ? _contentBounds.width : _contentBounds.height;
    float vsize = axis == 0 ? _viewBounds.width : _viewBounds.height;
    float cmin = axis == 0 ? _contentBounds.x : _contentBounds.y;
    float vmin = axis == 0 ? _viewBounds.x : _viewBounds.y;
    float hidden = csize - vsize;
    // Inverse of NormalizedPosition: value 0.5 with 300 hidden puts the content's minimum 150
    // before the view's. The value isn't clamped.
    float wantMin = vmin - value * hidden;
    Vector2 ap = content->AnchoredPosition();
    float delta = wantMin - cmin;
    if (std::fabs(delta) <= 0.001f) return;
    Axis(ap, axis) += delta;
    // Bypasses SetContentAnchoredPosition, so a locked axis can still be positioned from code.
    content->AnchoredPosition(ap);
    Axis(_velocity, axis) = 0;
    UpdateBounds();
}

} // namespace Orvane
