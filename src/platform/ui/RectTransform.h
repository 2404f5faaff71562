#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle.
//
// How it relates to the Transform: every GameObject keeps its plain Transform; a RectTransform is
// an extra component on the same object that *drives* the Transform's local x and y. The rectangle
// is computed from the parent's rectangle (anchors, size delta, pivot, anchored position) and the
// Transform's local position is set to the pivot point in the parent's space; the rectangle itself
// is expressed around that pivot (GetRect() is local to the Transform). Rotation, scale and local z
// stay the Transform's own, so a popup that scales its panel from 0 to 1 tweens the Transform and
// the rectangle layout is untouched. World corners go through the Transform's world matrix.
//
// A canvas root's rectangle is the screen divided by the canvas scale factor and its Transform maps
// canvas units to screen pixels, so for screen-space canvases world space is screen pixels (origin
// bottom-left, y up).
//
// Layout is kept current eagerly: setters re-place this object and, when its size or pivot changed,
// its descendants; getters re-resolve the chain to the canvas so a freshly re-parented object reads
// right; and the interface system walks every canvas top-down once per frame.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Orvane {

class Graphic;
class Canvas;
class CanvasGroup;
class RectMask2D;
class Selectable;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 AnchorMin() const { return _anchorMin; }
    void AnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void AnchorMax(Vector2 v);
    Vector2 Pivot() const { return _pivot; }
    void Pivot(Vector2 v);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void AnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void OffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void OffsetMax(Vector2 v);
    // Sets anchors, offsets and pivot in one go (keeps layout work to one pass).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

    // The rectangle in local space (around the pivot).
    Orvane::Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    std::array<Vector3, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners: the screen rectangle for screen-space canvases.
    Orvane::Rect WorldRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Screen (world) point into this rectangle's local space; false when the matrix is degenerate.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    RectTransform* ParentRect() const;
    // Bumped whenever the rectangle or the placement changes; lets graphics rebuild only on change.
    uint64_t LayoutVersion() const { return _layoutVersion; }

    // The rectangle as of the last layout (no re-resolving): for the per-frame pass.
    const Orvane::Rect& CachedRect() const { return _rect; }
    // Re-resolves the layout of this object from the canvas down to it.
    void ForceUpdate() const { Resolve(); }

    // Sibling interface components found on this object (kept by those components).
    Graphic* GetGraphic() const { return _graphic; }
    Canvas* GetCanvasComponent() const { return _canvas; }
    CanvasGroup* GetCanvasGroup() const { return _group; }
    RectMask2D* GetMask() const { return _mask; }

    // The interface system's top-down pass: lays this object out in `parentRect` (the parent's
    // local rectangle). Returns true when the size or pivot changed.
    bool Apply(const Orvane::Rect& parentRect) const;
    // For canvas roots: the rectangle is sized by the canvas, not by a parent.
    void ApplyAsRoot() const;

    void OnDestroy() override;

private:
    friend class Graphic;
    friend class Canvas;
    friend class CanvasGroup;
    friend class RectMask2D;
    void Changed();
    const Orvane::Rect& Resolve() const;
    void ApplyChildren() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100, 100};

    mutable Orvane::Rect _rect{-50, -50, 100, 100};
    mutable uint64_t _layoutVersion = 1;

    Graphic* _graphic = nullptr;
    Canvas* _canvas = nullptr;
    CanvasGroup* _group = nullptr;
    RectMask2D* _mask = nullptr;
};

// Finds or adds the RectTransform of an object.
RectTransform* EnsureRectTransform(GameObject* go);

} // namespace Orvane
