#include "platform/render/FigureRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Orvane {

namespace {
std::vector<FigureRenderer*>& Registry() {
    static std::vector<FigureRenderer*> all;
    return all;
}

// One merged mesh per list of part meshes, shared by every figure built of those parts.
struct Merged {
    std::vector<std::weak_ptr<Mesh>> parts;
    std::vector<uint64_t> versions;
    std::weak_ptr<Mesh> mesh;
};

std::shared_ptr<Mesh> MergedFor(const std::vector<std::shared_ptr<Mesh>>& parts) {
    static std::vector<Merged> cache;
    std::erase_if(cache, [](const Merged& m) { return m.mesh.expired(); });
    for (const Merged& m : cache) {
        if (m.parts.size() != parts.size()) continue;
        bool same = true;
        for (size_t i = 0; same && i < parts.size(); ++i)
            same = m.parts[i].lock() == parts[i] && m.versions[i] == parts[i]->Version();
        if (!same) continue;
        if (auto mesh = m.mesh.lock()) return mesh;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Figure";
    // Each part's outline normals come from its own mesh: parts overlap in their local frames.
    std::vector<Vector3> smooth;
    Merged entry;
    for (size_t k = 0; k < parts.size(); ++k) {
        const Mesh& p = *parts[k];
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const size_t n = p.positions.size();
        mesh->positions.insert(mesh->positions.end(), p.positions.begin(), p.positions.end());
        for (size_t i = 0; i < n; ++i) {
            mesh->normals.push_back(i < p.normals.size() ? p.normals[i] : Vector3::Up());
            mesh->uvs.push_back(i < p.uvs.size() ? p.uvs[i] : Vector2{});
            mesh->colors.push_back(i < p.colors.size() ? p.colors[i] : Color32{255, 255, 255, 255});
        }
        const auto& s = p.SmoothNormals();
        smooth.insert(smooth.end(), s.begin(), s.end());
        mesh->parts.insert(mesh->parts.end(), n, static_cast<uint8_t>(k));
        for (uint32_t i : p.indices) mesh->indices.push_back(base + i);
        entry.parts.push_back(parts[k]);
        entry.versions.push_back(p.Version());
    }
    mesh->SmoothNormals(std::move(smooth));
    entry.mesh = mesh;
    cache.push_back(std::move(entry));
    return mesh;
}
} // namespace

FigureRenderer::~FigureRenderer() {
    std::erase(Registry(), this);
    Release();
}

void FigureRenderer::Release() {
    for (MeshRenderer* r : _parts)
        if (r) r->Figure(nullptr);
    _parts.clear();
    _mesh.reset();
    _material.reset();
    _stale = false;
}

void FigureRenderer::Adopt() {
    Release();
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (MeshRenderer* r : GetGameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        if (!r->GetMesh() || !r->GetMaterial() || r->Figure()) continue;
        if (!_material) _material = r->GetMaterial();
        if (r->GetMaterial() != _material || _parts.size() == kMaxParts) continue;
        _parts.push_back(r);
        meshes.push_back(r->GetMesh());
        r->Figure(this);
    }
    if (!meshes.empty()) _mesh = MergedFor(meshes);
}

void FigureRenderer::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void FigureRenderer::OnDisable() {
    auto& r = Registry();
    auto it = std::find(r.rbegin(), r.rend(), this);
    if (it != r.rend()) r.erase(std::next(it).base());
}

const std::vector<FigureRenderer*>& FigureRenderer::All() { return Registry(); }

} // namespace Orvane
