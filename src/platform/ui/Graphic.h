#pragma once
// Anything the canvas draws: a colour, a raycast-target flag and a mesh of quads in local space.
//
// The mesh is rebuilt only when the graphic says so (colour, sprite, text...) or its rectangle
// changed; drawing multiplies in the tint (driven by controls' colour transitions) and the alpha of
// the canvas groups above, neither of which rebuilds anything.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDraw.h"

namespace Orvane {

class RectTransform;
class Canvas;

// A component on the same object that rewrites the mesh after the graphic built it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIQuad>& quads) = 0;
};

// A component on the same object that can turn down pointer hits inside the rectangle.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPosition, Component* eventCamera) = 0;
};

class Graphic : public Component {
public:
    Orvane::Color Color() const { return _color; }
    void Color(Orvane::Color c);
    // Shorthand for the colour's alpha (fades tween this).
    float Alpha() const { return _color.a; }
    void Alpha(float a);
    bool RaycastTarget() const { return _raycastTarget; }
    void RaycastTarget(bool v) { _raycastTarget = v; }

    // Multiplied in at draw time; colour transitions of controls drive it.
    Orvane::Color TintColor() const { return _tint; }
    void TintColor(Orvane::Color c) { _tint = c; }

    RectTransform* GetRectTransform() const { return _rect.Get(); }
    Canvas* GetCanvas() const;
    virtual TextureId MainTexture() const { return 0; }

    // Rebuild the mesh at the next draw.
    void SetVerticesDirty() { _dirty = true; }
    // The mesh in local space, rebuilt when needed.
    const std::vector<UIQuad>& Mesh();
    // A local rectangle the mesh surely stays within (lets the draw pass skip hidden graphics
    // without building them); `unbounded` when it cannot say.
    virtual Orvane::Rect MeshBounds(const Orvane::Rect& r, bool& unbounded) const {
        unbounded = false;
        return r;
    }
    // Index of this graphic in the last frame's draw order (-1 if not drawn).
    int Depth() const { return _depth; }

    // Whether a screen point hits this graphic (rectangle plus raycast filters on the object).
    virtual bool Raycast(Vector2 screenPoint, Component* eventCamera);

    ~Graphic() override;
    void Awake() override;
    void OnDestroy() override;

    // Internal: set by the draw pass.
    void SetDepth(int d) { _depth = d; }

protected:
    // Fills `quads` for the rectangle `r` (local space). The base draws the rectangle untextured.
    virtual void PopulateMesh(const Orvane::Rect& r, std::vector<UIQuad>& quads);
    Color32 VertexColor() const { return Color32::From(_color); }
    // Asked before each draw: true forces a rebuild (e.g. the canvas scale changed under a text).
    virtual bool NeedsRebuild() { return false; }

private:
    Orvane::Color _color = Orvane::Color::White();
    Orvane::Color _tint = Orvane::Color::White();
    bool _raycastTarget = true;
    bool _dirty = true;
    int _depth = -1;
    Ref<RectTransform> _rect;  // a handle: the rectangle may be removed before us
    Orvane::Rect _meshRect;
    std::vector<UIQuad> _mesh;
};

} // namespace Orvane
