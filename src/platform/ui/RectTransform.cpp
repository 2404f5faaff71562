/*
 * Turns anchors, pivot, offset and size delta into a local rectangle and a transform position.
 * Reads go through Resolve(), which recomputes the chain from the root down to this object without
 * waiting for a layout pass. Writes go through Changed(), which resolves this object and pushes a
 * new rectangle to the children. Each rectangle is relative to its own pivot, so a pure move
 * leaves the children's layout alone.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace Orvane {

RectTransform* EnsureRectTransform(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

void RectTransform::AnchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    Changed();
}
void RectTransform::AnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    Changed();
}
void RectTransform::Pivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    Changed();
}
void RectTransform::AnchoredPosition(Vector2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Changed();
}
void RectTransform::SizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Changed();
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}
void RectTransform::OffsetMin(Vector2 v) {
    // Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size delta 100
    // and position 0, setting -30 gives d = 20, size delta 80 and position 10: the offsets are now
    // -30 and 50.
    Vector2 d = v - OffsetMin();
    _sizeDelta -= d;
    _anchoredPosition += Vector2::Scale(d, Vector2::One() - _pivot);
    Changed();
}
void RectTransform::OffsetMax(Vector2 v) {
    Vector2 d = v - OffsetMax();
    _sizeDelta += d;
    _anchoredPosition += Vector2::Scale(d, _pivot);
    Changed();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Changed();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform() ? GetTransform()->Parent() : nullptr;
    // Only the direct parent counts: if it has no RectTransform, this object is laid out as a
    // root.
    return p ? p->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::Apply(const Orvane::Rect& parent) const {
    Vector2 pmin{parent.x, parent.y};
    Vector2 psize = parent.Size();
    // Example on one axis: parent from -400, 800 wide, anchors 0 and 1, size delta -40, pivot 0.5,
    // no offset. The anchors land at -400 and 400, size is 760, position 0 and the rectangle
    // starts at -380.
    Vector2 aMin = pmin + Vector2::Scale(_anchorMin, psize);
    Vector2 aMax = pmin + Vector2::Scale(_anchorMax, psize);
    Vector2 size = (aMax - aMin) + _sizeDelta;
    Vector2 pos = aMin + Vector2::Scale(aMax - aMin, _pivot) + _anchoredPosition;
    Orvane::Rect r{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    bool sizeChanged = !(r == _rect);
    if (sizeChanged) {
        _rect = r;
        ++_layoutVersion;
    }
    Transform* t = GetTransform();
    Vector3 lp = t->LocalPosition();
    if (lp.x != pos.x || lp.y != pos.y) {
        t->LocalPosition({pos.x, pos.y, lp.z});
        ++_layoutVersion;
    }
    return sizeChanged;
}

void RectTransform::ApplyAsRoot() const {
    Orvane::Rect r{-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
    if (!(r == _rect)) {
        _rect = r;
        ++_layoutVersion;
    }
}

const Orvane::Rect& RectTransform::Resolve() const {
    if (RectTransform* p = ParentRect()) {
        // The parent is resolved first because Apply() reads its finished rectangle.
        Apply(p->Resolve());
    } else {
        // A canvas root follows the screen even before the first frame lays it out.
        if (_canvas) _canvas->SyncToScreen();
        ApplyAsRoot();
    }
    return _rect;
}

void RectTransform::ApplyChildren() const {
    Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        auto* c = t->GetChild(i)->GetGameObject()->GetComponent<RectTransform>();
        // A child whose rectangle stays equal ends the descent, since nothing its own children
        // depend on has changed.
        if (c && c->Apply(_rect)) c->ApplyChildren();
    }
}

void RectTransform::Changed() {
    ++_layoutVersion;
    // Copied before Resolve() overwrites it; comparing afterwards tells whether children must
    // follow.
    Orvane::Rect before = _rect;
    Resolve();
    if (!(before == _rect)) ApplyChildren();
}

Orvane::Rect RectTransform::GetRect() const { return Resolve(); }

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Orvane::Rect& r = Resolve();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.YMax(), 0};
    out[2] = {r.XMax(), r.YMax(), 0};
    out[3] = {r.XMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    // Read after the corners, whose Resolve() may have just moved the transforms.
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c.data());
    return c;
}

Orvane::Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* p = ParentRect();
    Vector2 psize = p ? p->GetRect().Size() : Vector2{};
    // Apply() adds the anchor span back, so it is taken off here. A parent 800 wide with anchors
    // 0.25 and 0.75 spans 400, and asking for 300 stores -100.
    float anchorSpan = (i == 0 ? (_anchorMax.x - _anchorMin.x) * psize.x : (_anchorMax.y - _anchorMin.y) * psize.y);
    Vector2 sd = _sizeDelta;
    (i == 0 ? sd.x : sd.y) = size - anchorSpan;
    SizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.0f : 0.0f;
    Vector2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta, ap = _anchoredPosition;
    (axis == 0 ? amin.x : amin.y) = a;
    (axis == 0 ? amax.x : amax.y) = a;
    (axis == 0 ? sd.x : sd.y) = size;
    // Both anchors sit on the chosen edge, so the position is the distance from it to the pivot.
    // Right edge, inset 10, size 100, pivot 0.5 gives -10 - 50 = -60.
    float piv = axis == 0 ? _pivot.x : _pivot.y;
    (axis == 0 ? ap.x : ap.y) = end ? -inset - size * (1 - piv) : inset + size * piv;
    Set(amin, amax, _pivot, ap, sd);
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Resolve();
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    // The interface only uses transforms in the screen plane: solve the 2D affine part.
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    // Screen pixels are compared directly with world x and y. A zero scale flattens the matrix and
    // leaves no inverse, hence the false return.
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float x = screen.x - m.At(0, 3), y = screen.y - m.At(1, 3);
    local = {(d * x - b * y) / det, (-c * x + a * y) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 l;
    if (!ScreenPointToLocal(screen, l)) return false;
    // ScreenPointToLocal() has already resolved the layout, so `_rect` is current. The edges count
    // as inside.
    const Orvane::Rect& r = _rect;
    return l.x >= r.x && l.x <= r.XMax() && l.y >= r.y && l.y <= r.YMax();
}

void RectTransform::OnDestroy() {
    // These are plain pointers to other components, such as the one Graphic::Awake() stores, and
    // are not deleted here.
    _graphic = nullptr;
    _canvas = nullptr;
    _group = nullptr;
    _mask = nullptr;
}

} // namespace Orvane
