#pragma once
// Draws a figure built of rigid parts (the mesh renderers below its object, shown or hidden) as one
// instance of one mesh that holds every part, posed per instance from the parts' world matrices: a crowd
// of figures with the same parts and material is one draw, and one more for its outlines. The parts keep
// their renderers, which still say each part's tint, outline and whether it shows; the figure is culled
// as a whole by its bounding sphere.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Orvane {

class FigureRenderer : public Component {
public:
    ~FigureRenderer() override;

    // Takes over the renderers below the object (hidden ones too) that share the first one's material;
    // call once the figure is assembled. Taking over again first gives the old parts back.
    void Adopt();
    // The objects right below `holder` are alternatives, at most one shown at a time (the heads a figure
    // may wear): their renderers with the same mesh at the same place below them are one part of the
    // figure, drawn by whichever is shown, so that the figure's mesh holds each such shape once and the
    // hidden alternatives cost no vertices. Call before Adopt().
    void Alternatives(Transform* holder) { _alternatives = holder; }
    // Takes the parts over again when one of them was given another mesh or material since. (A part's
    // mesh edited in place needs Adopt() again.)
    void Refresh() {
        if (_stale) Adopt();
    }
    static constexpr size_t kMaxParts = 255;
    // The sphere holding the figure in any pose, centre relative to the object (world units).
    void Bounds(Vector3 center, float radius) {
        _center = center;
        _radius = radius;
    }
    Vector3 BoundsCenter() const { return _center; }
    float BoundsRadius() const { return _radius; }

    // Beyond this distance from the camera (world units) the figure is drawn with its parts' far meshes.
    void FarDistance(float d) { _farDistance = d; }
    float FarDistance() const { return _farDistance; }

    // Every part's mesh in one, each vertex tagged with its part (the index into Parts()).
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    // The same with the parts' far meshes (null when no part has one).
    const std::shared_ptr<Mesh>& GetFarMesh() const { return _farMesh; }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    int PartCount() const { return static_cast<int>(_partEnd.size()); }
    // The renderers that may draw part i (the first shown one does; a renderer gone is nullptr).
    struct Renderers {
        MeshRenderer* const* first;
        MeshRenderer* const* last;
        MeshRenderer* const* begin() const { return first; }
        MeshRenderer* const* end() const { return last; }
    };
    Renderers Part(int i) const {
        const size_t from = i == 0 ? 0 : _partEnd[static_cast<size_t>(i) - 1];
        return {_parts.data() + from, _parts.data() + _partEnd[static_cast<size_t>(i)]};
    }
    // The renderer drawing each part now (nullptr: hidden) and its object's layer, worked out again only
    // after one was shown or hidden or a layer changed: a crowd's figures mostly keep what they show.
    struct Drawn {
        MeshRenderer* renderer;
        int layer;
    };
    const std::vector<Drawn>& Drawing();
    // From the parts' renderers.
    void PartGone(MeshRenderer* part) {
        std::replace(_parts.begin(), _parts.end(), part, static_cast<MeshRenderer*>(nullptr));
        _drawingStale = true;
    }
    void PartChanged() { _stale = true; }
    void PartShownOrHidden() { _drawingStale = true; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<FigureRenderer*>& All();

private:
    void Release();
    std::vector<MeshRenderer*> _parts;   // by part: the renderers of part i end at _partEnd[i]
    std::vector<uint32_t> _partEnd;
    std::vector<Drawn> _drawing;
    bool _drawingStale = true;
    uint64_t _drawingLayers = 0;  // GameObject::LayerChanges() when worked out
    Transform* _alternatives = nullptr;
    bool _stale = false;
    std::shared_ptr<Mesh> _mesh, _farMesh;
    std::shared_ptr<Material> _material;
    float _farDistance = std::numeric_limits<float>::infinity();
    Vector3 _center{};
    float _radius = 1;
};

} // namespace Orvane
