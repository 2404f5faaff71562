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
    _partEnd.clear();
    _drawing.clear();
    _drawingStale = true;
    _mesh.reset();
    _farMesh.reset();
    _material.reset();
    _stale = false;
}

namespace {
// The alternative (an object right below `holder`) that `t` belongs to, and where `t` sits in its frame.
Transform* AlternativeOf(Transform* t, Transform* holder, Matrix4x4& local) {
    local = Matrix4x4::Identity();
    if (!holder) return nullptr;
    for (Transform* p = t; p; p = p->Parent()) {
        if (p->Parent() == holder) return p;
        local = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * local;
    }
    return nullptr;
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::equal(a.m, a.m + 16, b.m); }
} // namespace

void FigureRenderer::Adopt() {
    Release();
    struct Part {
        std::vector<MeshRenderer*> renderers;
        std::vector<Transform*> alternatives;  // empty: not shared
        Matrix4x4 local;
    };
    std::vector<Part> parts;
    for (MeshRenderer* r : GetGameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        if (!r->GetMesh() || !r->GetMaterial() || r->Figure()) continue;
        if (!_material) _material = r->GetMaterial();
        if (r->GetMaterial() != _material) continue;
        Matrix4x4 local;
        Transform* alt = AlternativeOf(r->GetTransform(), _alternatives, local);
        Part* shared = nullptr;
        // Another alternative's renderer of the same mesh at the same place draws the same shape.
        for (Part& p : parts)
            if (alt && !p.alternatives.empty() && p.renderers.front()->GetMesh() == r->GetMesh() && SameMatrix(p.local, local) &&
                std::find(p.alternatives.begin(), p.alternatives.end(), alt) == p.alternatives.end()) {
                shared = &p;
                break;
            }
        if (!shared) {
            if (parts.size() == kMaxParts) continue;
            parts.push_back({{}, {}, local});
            shared = &parts.back();
        }
        shared->renderers.push_back(r);
        if (alt) shared->alternatives.push_back(alt);
        r->Figure(this);
    }
    std::vector<std::shared_ptr<Mesh>> meshes, far;
    bool anyFar = false;
    for (const Part& p : parts) {
        _parts.insert(_parts.end(), p.renderers.begin(), p.renderers.end());
        _partEnd.push_back(static_cast<uint32_t>(_parts.size()));
        const MeshRenderer& r = *p.renderers.front();
        meshes.push_back(r.GetMesh());
        far.push_back(r.FarMesh() ? r.FarMesh() : r.GetMesh());
        anyFar = anyFar || r.FarMesh();
    }
    if (!meshes.empty()) _mesh = MergedFor(meshes);
    if (anyFar) _farMesh = MergedFor(far);
}

const std::vector<FigureRenderer::Drawn>& FigureRenderer::Drawing() {
    if (!_drawingStale && _drawingLayers == GameObject::LayerChanges()) return _drawing;
    _drawingStale = false;
    _drawingLayers = GameObject::LayerChanges();
    _drawing.assign(_partEnd.size(), Drawn{nullptr, 0});
    for (size_t k = 0; k < _partEnd.size(); ++k)
        for (MeshRenderer* r : Part(static_cast<int>(k)))
            if (r && r->IsActiveAndEnabled()) {
                _drawing[k] = {r, r->GetGameObject()->Layer()};
                break;
            }
    return _drawing;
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
