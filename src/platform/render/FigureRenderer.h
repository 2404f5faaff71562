#pragma once
// Draws a figure built of rigid parts (the mesh renderers below its object, shown or hidden) as one
// instance of one mesh that holds every part, posed per instance from the parts' world matrices: a crowd
// of figures with the same parts and material is one draw, and one more for its outlines. The parts keep
// their renderers, which still say each part's tint, outline and whether it shows; the figure is culled
// as a whole by its bounding sphere.
#include <algorithm>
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

    // Every part's mesh in one, each vertex tagged with its part (the index into Parts()).
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    int PartCount() const { return static_cast<int>(_parts.size()); }
    // The part's renderer, or nullptr once it is gone.
    MeshRenderer* Part(int i) const { return _parts[static_cast<size_t>(i)]; }
    // From the parts' renderers.
    void PartGone(MeshRenderer* part) { std::replace(_parts.begin(), _parts.end(), part, static_cast<MeshRenderer*>(nullptr)); }
    void PartChanged() { _stale = true; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<FigureRenderer*>& All();

private:
    void Release();
    std::vector<MeshRenderer*> _parts;
    bool _stale = false;
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    Vector3 _center{};
    float _radius = 1;
};

} // namespace Orvane
