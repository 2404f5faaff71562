#pragma once
// Draws a figure built of rigid parts (the mesh renderers below its object, shown or hidden) as one
// instance of one mesh that holds every part, posed per instance from the parts' world matrices: a crowd
// of figures with the same parts and material is one draw, and one more for its outlines. The parts keep
// their renderers, which still say each part's tint, outline and whether it shows; the figure is culled
// as a whole by its bounding sphere.
//
// Its pose for drawing is kept with it, contiguous: the transforms from its object down to the parts
// (parents first) with their local and world matrices, and per part the texels a figure group draws
// from. Posing walks that list once a frame and only redoes what moved.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ViewVolumes.h"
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

    // Per part kTexels texels (4 floats each): the world matrix's first three rows, the tint, then
    // shown (1/0) and the outline slot (-1: none); a hidden part is all zero.
    static constexpr int kTexels = 5;
    // The bounding sphere in the world, worked out once per `stamp`.
    void UpdateBounds(uint64_t stamp);
    Vector3 WorldCenter() const { return _worldCenter; }
    float WorldRadius() const { return _worldRadius; }
    // Poses the figure for drawing, unless it is posed for `stamp` already (nothing can have moved
    // since within one stamp); what did not move since the last pose is kept.
    const std::vector<float>& Pose(uint64_t stamp);
    // Of the last pose: whether a shown part is outlined, and the layers of the shown parts.
    bool AnyOutline() const { return _anyOutline; }
    int LayerMask() const { return _layerMask; }
    bool PosedFor(uint64_t stamp) const { return _posedStamp == stamp; }
    // A stamp no figure is posed for yet.
    static uint64_t NewStamp();
    // Once a frame after the simulation: every figure's bounds, and the pose of those `views` may see
    // (null: all). Returns the stamp they are posed for.
    static uint64_t PoseAll(const IViewVolumes* views);

    // From the parts' renderers.
    void PartGone(MeshRenderer* part) {
        std::replace(_parts.begin(), _parts.end(), part, static_cast<MeshRenderer*>(nullptr));
        _drawingStale = true;
        _rigStale = true;
    }
    void PartChanged() { _stale = true; }
    void PartShownOrHidden() { _drawingStale = true; }
    // A part's tint or outline changed.
    void PartLookChanged() { _lookStale = true; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<FigureRenderer*>& All();

private:
    void Release();
    void BuildRig();
    bool PoseParts();  // false: the rig changed shape, taken again for the next try
    // The transforms between the figure's object and its parts, parents before children.
    struct Node {
        Transform* transform = nullptr;
        uint64_t version = 0;   // the transform's Version() when its local matrix was taken
        int parent = -1;        // index into _nodes; -1: the figure's object; -2: not below it
        bool needed = false;    // on the way to a shown part
        bool moved = false;     // this pose
    };
    // The first three rows of a matrix whose last row is 0 0 0 1.
    struct Rows {
        float r[12];
    };
    std::vector<Node> _nodes;
    std::vector<Rows> _local, _world;  // by node
    std::vector<int> _rendererNode;  // by index into _parts: the node of its transform (-1: the object)
    std::vector<int> _drawnNode;     // by part: the node of the renderer drawing it
    std::vector<float> _pose;        // by part, kTexels * 4 floats
    Matrix4x4 _rootWorld;
    Vector3 _worldCenter{};
    float _worldRadius = 0;
    uint64_t _boundsStamp = 0, _posedStamp = 0;
    bool _rigStale = true, _lookStale = true, _posedOnce = false, _anyOutline = false;
    int _layerMask = 0;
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
