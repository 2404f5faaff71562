#pragma once
// Limits pointer hits on a rectangle to the box of a 2D collider on the same object (a big picture
// that only reacts where its visible part is).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace Orvane {

class BoxCollider2D;
class RectTransform;

class RayCastFilter : public Component, public ICanvasRaycastFilter {
public:
    void Awake() override;
    bool IsRaycastLocationValid(Vector2 screenPosition, Component* raycastEventCamera) override;

    Ref<RectTransform> _rectTransform;
    Ref<BoxCollider2D> _collider2D;

private:
    Rect _colliderRect;
};

} // namespace Orvane
