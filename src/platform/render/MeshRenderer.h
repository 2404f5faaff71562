#pragma once
// Draws a mesh with a material at its object's transform. Renderers sharing mesh and material are
// drawn together in one instanced draw; the outline highlight adds one more draw per such group.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Orvane {

class FigureRenderer;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : _mesh(std::move(mesh)), _material(std::move(material)) {}
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> m);
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> m);
    // Per-renderer colour multiplied into the material's (keeps instancing).
    Color Tint() const { return _tint; }
    void Tint(Color c);

    // Outline highlight: an inverted hull in one of three colour slots (RenderSettings::outlineColors).
    bool OutlineEnabled() const { return _outline; }
    void OutlineEnabled(bool on);
    int OutlineSlot() const { return _outlineSlot; }
    void OutlineSlot(int slot);

    // A coarser mesh for this part of a figure, drawn when the figure is far from the camera (none: the
    // same mesh at every distance).
    const std::shared_ptr<Mesh>& FarMesh() const { return _farMesh; }
    void FarMesh(std::shared_ptr<Mesh> m);

    // A part of a figure is drawn with it, not on its own (set by the FigureRenderer; null: alone).
    FigureRenderer* Figure() const { return _figure; }
    void Figure(FigureRenderer* figure);

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<MeshRenderer*>& All();

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Mesh> _farMesh;
    Color _tint = Color::White();
    bool _outline = false;
    int _outlineSlot = 0;
    FigureRenderer* _figure = nullptr;
};

} // namespace Orvane
