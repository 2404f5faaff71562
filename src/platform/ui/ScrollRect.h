#pragma once
// A scroll view: a content rectangle dragged inside a viewport, along one or both axes, bounded
// softly (Elastic), hard (Clamped) or not at all (Unrestricted), gliding on with inertia after a
// release. The viewport clips its content when it carries a RectMask2D (the builder adds one).
//
// The content is expected to be a child of the viewport (the usual set-up); positions and
// velocities are in the viewport's local units.
#include "platform/engine/Event.h"
#include "platform/ui/EventData.h"

namespace Orvane {

class RectTransform;

enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    RectTransform* Content() const { return _content.Get(); }
    void Content(RectTransform* rt) { _content = rt; }
    // The visible area; the scroll view's own rectangle when unset.
    RectTransform* Viewport() const;
    void Viewport(RectTransform* rt) { _viewport = rt; }

    bool Horizontal() const { return _horizontal; }
    void Horizontal(bool v) { _horizontal = v; }
    bool Vertical() const { return _vertical; }
    void Vertical(bool v) { _vertical = v; }
    Orvane::MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(Orvane::MovementType m) { _movementType = m; }
    // Seconds the content takes to spring back when pulled past its ends (Elastic).
    float Elasticity() const { return _elasticity; }
    void Elasticity(float v) { _elasticity = v; }
    bool Inertia() const { return _inertia; }
    void Inertia(bool v) { _inertia = v; }
    // Fraction of the velocity left after one second of gliding.
    float DecelerationRate() const { return _decelerationRate; }
    void DecelerationRate(float v) { _decelerationRate = v; }

    Vector2 Velocity() const { return _velocity; }
    void Velocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // 0..1 on each axis: x 0 = left end shown, y 0 = bottom end shown (1 = top).
    Vector2 NormalizedPosition() const;
    void NormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void HorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void VerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    Event<Vector2>& OnValueChanged() { return _onValueChanged; }
    // Raised after the scroll view handled the matching drag event.
    Event<PointerEventData&>& OnBeginDragEvent() { return _onBeginDrag; }
    Event<PointerEventData&>& OnDragEvent() { return _onDrag; }
    Event<PointerEventData&>& OnEndDragEvent() { return _onEndDrag; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Content and viewport bounds in viewport space (refreshed on demand).
    Rect ContentBounds() const;
    Rect ViewBounds() const;

private:
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalized(float v, int axis);
    void UpdatePrevData();

    Ref<RectTransform> _content, _viewport;
    bool _horizontal = true, _vertical = true;
    Orvane::MovementType _movementType = Orvane::MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal, _contentStartPosition;
    mutable Rect _contentBounds, _viewBounds;
    Rect _prevContentBounds, _prevViewBounds;
    Vector2 _prevPosition;
    bool _hasPrev = false;

    Event<Vector2> _onValueChanged;
    Event<PointerEventData&> _onBeginDrag, _onDrag, _onEndDrag;
};

} // namespace Orvane
