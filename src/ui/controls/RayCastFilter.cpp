#include "ui/controls/RayCastFilter.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

void RayCastFilter::Awake() {
    _rectTransform = GetGameObject()->GetComponent<RectTransform>();
    _collider2D = GetGameObject()->GetComponent<BoxCollider2D>();
}

bool RayCastFilter::IsRaycastLocationValid(Vector2 screenPosition, Component*) {
    // A collider added after creation counts too.
    if (!_collider2D) _collider2D = GetGameObject()->GetComponent<BoxCollider2D>();
    BoxCollider2D* box = _collider2D.Get();
    RectTransform* rt = _rectTransform.Get();
    if (!box || !rt) return true;
    Vector2 local;
    if (!rt->ScreenPointToLocal(screenPosition, local)) return false;
    // From around the pivot to around the rectangle's centre, where the collider's offset is measured.
    Vector2 size = rt->Size();
    Vector2 pivot = rt->Pivot();
    local = local + Vector2{(pivot.x - 0.5f) * size.x, (pivot.y - 0.5f) * size.y};
    Vector2 c = box->Offset(), s = box->Size();
    _colliderRect = Rect(c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y);
    return local.x >= _colliderRect.XMin() && local.x <= _colliderRect.XMax() &&
           local.y >= _colliderRect.YMin() && local.y <= _colliderRect.YMax();
}

} // namespace Orvane
