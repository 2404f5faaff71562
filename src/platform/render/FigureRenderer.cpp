/*
 * Turns the mesh renderers below a figure's object into merged meshes and a per-part pose buffer.
 * Adopt claims the renderers, groups them into parts and gets the merged meshes from a cache that
 * figures share. PoseAll walks the registry kept by OnEnable and OnDisable, updates each usable
 * figure's bounds and poses those a view can see. Posing has a fixed order: BuildRig lists the
 * transforms, Drawing picks the renderer shown for each part, and PoseParts writes the matrices.
 * Stale flags chain these steps, so a new rig forces a new drawing list, which forces a full pose.
 */
#include "platform/render/FigureRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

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
    // Weak, like the parts, so the cache keeps no mesh alive: a merged mesh lasts as long as some
    // figure holds it.
    std::weak_ptr<Mesh> mesh;
};

// The order of `parts` matters, since a vertex is tagged with its part's index: the same meshes in
// another order give another merged mesh.
std::shared_ptr<Mesh> MergedFor(const std::vector<std::shared_ptr<Mesh>>& parts) {
    static std::vector<Merged> cache;
    std::erase_if(cache, [](const Merged& m) { return m.mesh.expired(); });
    for (const Merged& m : cache) {
        if (m.parts.size() != parts.size()) continue;
        bool same = true;
        // A part that has died locks to null and so cannot match, even if a new mesh reuses its
        // address. The version check rejects a merge made before a part was edited in place.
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
        // Indices are local to each part, so they shift by the vertices already merged: after a
        // first part of 24 vertices, index 3 of the second becomes 27.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const size_t n = p.positions.size();
        mesh->positions.insert(mesh->positions.end(), p.positions.begin(), p.positions.end());
        for (size_t i = 0; i < n; ++i) {
            // Missing attributes get defaults, because the merged arrays must stay as long as the
            // positions or later parts would read their neighbours' values.
            mesh->normals.push_back(i < p.normals.size() ? p.normals[i] : Vector3::Up());
            mesh->uvs.push_back(i < p.uvs.size() ? p.uvs[i] : Vector2{});
            mesh->colors.push_back(i < p.colors.size() ? p.colors[i] : Color32{255, 255, 255, 255});
        }
        const auto& s = p.SmoothNormals();
        smooth.insert(smooth.end(), s.begin(), s.end());
        // The tag is one byte; Adopt stops at kMaxParts (255) parts, so the highest index is 254
        // and fits.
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
    // A figure destroyed while still listed would leave a dangling pointer for PoseAll; Release
    // then clears the pointers its renderers hold to it.
    std::erase(Registry(), this);
    Release();
}

// Gives the renderers back and drops all that was derived from them. _alternatives is kept on
// purpose: Adopt calls this first and still needs the holder.
void FigureRenderer::Release() {
    for (MeshRenderer* r : _parts)
        if (r) r->Figure(nullptr);
    _parts.clear();
    _partEnd.clear();
    _drawing.clear();
    _drawingStale = true;
    _rigStale = true;
    _nodes.clear();
    _local.clear();
    _world.clear();
    _rendererNode.clear();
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
        // The test comes before the multiplication, so the alternative's own placement stays out
        // of `local`. For a renderer one level below the alternative, `local` is just that
        // renderer's TRS; for one on the alternative itself it is the identity.
        if (p->Parent() == holder) return p;
        local = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * local;
    }
    return nullptr;
}

// Exact comparison, without tolerance: any change of a root matrix counts as a move, and shapes
// share a part only when their placement is identical.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::equal(a.m, a.m + 16, b.m); }

// How much a matrix stretches along its longest axis (for bounding spheres).
float MaxAxisScale(const Matrix4x4& m) {
    // The columns are the images of the three axes; comparing squared lengths leaves a single
    // square root for the end.
    float sx = Vector3(m.At(0, 0), m.At(1, 0), m.At(2, 0)).SqrMagnitude();
    float sy = Vector3(m.At(0, 1), m.At(1, 1), m.At(2, 1)).SqrMagnitude();
    float sz = Vector3(m.At(0, 2), m.At(1, 2), m.At(2, 2)).SqrMagnitude();
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}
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
        // Renderers that already belong to a figure are left alone, which is why Release must run
        // before the old parts can be taken again.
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
                // The condition above lets an alternative join a part only once. Two equal meshes
                // at one place inside the same alternative stay two parts, since a part draws only
                // one renderer.
                shared = &p;
                break;
            }
        if (!shared) {
            // Goes on instead of stopping: once the parts are full, a later renderer can still
            // join an existing shared part.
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
        // Running ends into the flat _parts list: parts with 1, 3 and 2 renderers give 1, 4, 6, so
        // part 1 covers entries 1 to 3.
        _partEnd.push_back(static_cast<uint32_t>(_parts.size()));
        const MeshRenderer& r = *p.renderers.front();
        meshes.push_back(r.GetMesh());
        // A part without a far mesh puts in its normal one, so part indices mean the same in both
        // merged meshes and one pose serves both.
        far.push_back(r.FarMesh() ? r.FarMesh() : r.GetMesh());
        anyFar = anyFar || r.FarMesh();
    }
    if (!meshes.empty()) _mesh = MergedFor(meshes);
    if (anyFar) _farMesh = MergedFor(far);
}

const std::vector<FigureRenderer::Drawn>& FigureRenderer::Drawing() {
    if (_rigStale) BuildRig();
    if (!_drawingStale && _drawingLayers == GameObject::LayerChanges()) return _drawing;
    _drawingStale = false;
    _drawingLayers = GameObject::LayerChanges();
    _drawing.assign(_partEnd.size(), Drawn{nullptr, 0});
    // -1 stands both for a hidden part and for a renderer on the figure's own object; the null
    // renderer in _drawing tells them apart.
    _drawnNode.assign(_partEnd.size(), -1);
    for (Node& n : _nodes) n.needed = false;
    _layerMask = 0;
    for (size_t k = 0; k < _partEnd.size(); ++k) {
        const size_t from = k == 0 ? 0 : _partEnd[k - 1];
        for (size_t j = from; j < _partEnd[k]; ++j) {
            MeshRenderer* r = _parts[j];
            if (!r || !r->IsActiveAndEnabled()) continue;
            _drawing[k] = {r, r->GetGameObject()->Layer()};
            _layerMask |= 1 << _drawing[k].layer;
            _drawnNode[k] = _rendererNode[j];
            // Marks the whole way up, as a node's world matrix is built from its parent's. The
            // walk ends at either negative parent value.
            for (int n = _rendererNode[j]; n >= 0; n = _nodes[static_cast<size_t>(n)].parent) _nodes[static_cast<size_t>(n)].needed = true;
            break;
        }
    }
    // Nodes that were not needed before hold old matrices.
    _posedOnce = false;
    // The buffer has to be zeroed and refilled too, or a part just hidden would keep its old
    // texels.
    _lookStale = true;
    return _drawing;
}

void FigureRenderer::BuildRig() {
    _rigStale = false;
    _drawingStale = true;
    _posedOnce = false;
    _nodes.clear();
    _local.clear();
    _world.clear();
    _rendererNode.assign(_parts.size(), -1);
    Transform* root = GetTransform();
    std::vector<Transform*> chain;
    for (size_t j = 0; j < _parts.size(); ++j) {
        if (!_parts[j]) continue;
        chain.clear();
        Transform* t = _parts[j]->GetTransform();
        for (; t && t != root; t = t->Parent()) chain.push_back(t);
        // Parents first; a part moved out from under the figure is posed from its own world matrix.
        int parent = t ? -1 : -2;
        // The chain was gathered from child to root, so it is read backwards. Each node thus lands
        // after its parent in _nodes, which lets PoseParts finish in one forward pass.
        for (size_t c = chain.size(); c-- > 0;) {
            int found = -1;
            // Parts under the same joint share its node, so its matrix is computed once per pose.
            for (size_t n = 0; n < _nodes.size() && found < 0; ++n)
                if (_nodes[n].transform == chain[c]) found = static_cast<int>(n);
            if (found < 0) {
                Node n;
                n.transform = chain[c];
                n.parent = parent;
                _nodes.push_back(n);
                _local.emplace_back();
                _world.emplace_back();
                found = static_cast<int>(_nodes.size()) - 1;
            }
            parent = found;
        }
        _rendererNode[j] = parent;
    }
}

void FigureRenderer::UpdateBounds(uint64_t stamp) {
    if (_boundsStamp == stamp) return;
    _boundsStamp = stamp;
    const Matrix4x4& root = GetTransform()->LocalToWorldMatrix();
    _worldCenter = root.MultiplyPoint(_center);
    // The largest axis scale keeps the sphere big enough under uneven scaling: radius 1.5 at scale
    // (1, 2, 1) becomes 3.
    _worldRadius = _radius * MaxAxisScale(root);
}

const std::vector<float>& FigureRenderer::Pose(uint64_t stamp) {
    if (_posedStamp == stamp) return _pose;
    _posedStamp = stamp;
    // A part found under another parent has the rig taken again, and the figure posed from scratch.
    for (int attempt = 0; attempt < 2 && !PoseParts(); ++attempt) {
    }
    return _pose;
}

namespace {
void RowsOf(const Matrix4x4& m, float* out) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) out[row * 4 + col] = m.At(row, col);
}
// a * b for two matrices whose last row is 0 0 0 1, summed in the order Matrix4x4's product sums: the
// same floats to the bit as the transforms' own world matrices.
void Product(const float* a, const float* b, float* out) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            s += a[row * 4] * b[col];
            s += a[row * 4 + 1] * b[4 + col];
            s += a[row * 4 + 2] * b[8 + col];
            // The term for b's unstored last row: only column 3 receives a's translation.
            s += a[row * 4 + 3] * (col == 3 ? 1.0f : 0.0f);
            out[row * 4 + col] = s;
        }
}
} // namespace

bool FigureRenderer::PoseParts() {
    // Must come before _posedOnce is read, because rebuilding the rig or the drawing list clears
    // it.
    const std::vector<Drawn>& drawing = Drawing();
    Transform* self = GetTransform();
    const Matrix4x4& root = self->LocalToWorldMatrix();
    const bool all = !_posedOnce;
    const bool rootMoved = all || !SameMatrix(root, _rootWorld);
    if (rootMoved) _rootWorld = root;
    float rootRows[12];
    RowsOf(_rootWorld, rootRows);
    // The parts' transforms are only looked at when one of them changed: a crowd figure mostly just moves.
    const bool partsChanged = all || self->ChildPoseChanged();
    self->ClearChildPoseChanged();
    for (size_t i = 0; i < _nodes.size(); ++i) {
        Node& n = _nodes[i];
        n.moved = false;
        if (!n.needed) continue;
        Transform* t = n.transform;
        if (n.parent == -2) {
            // The top of a chain outside the figure has no parent node to build on, so its world
            // matrix is taken afresh and it counts as moved in each pose.
            RowsOf(t->LocalToWorldMatrix(), _world[i].r);
            n.moved = true;
            continue;
        }
        const Node* parent = n.parent >= 0 ? &_nodes[static_cast<size_t>(n.parent)] : nullptr;
        const bool own = partsChanged && (all || t->Version() != n.version);
        if (partsChanged) t->ClearChildPoseChanged();
        if (own) {
            if (t->Parent() != (parent ? parent->transform : self)) {
                _rigStale = true;
                // The change flag was already cleared above, so the retry must look at each needed
                // node again.
                _posedOnce = false;
                return false;
            }
            n.version = t->Version();
            RowsOf(Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()), _local[i].r);
        }
        // Parents come first, so parent->moved already describes this pose, and a move spreads
        // down its branch while still branches keep their matrices.
        if (own || (parent ? parent->moved : rootMoved)) {
            Product(parent ? _world[static_cast<size_t>(n.parent)].r : rootRows, _local[i].r, _world[i].r);
            n.moved = true;
        }
    }
    _posedOnce = true;
    constexpr size_t kFloats = kTexels * 4;
    const bool look = _lookStale;
    if (look) {
        _lookStale = false;
        _anyOutline = false;
        _pose.assign(drawing.size() * kFloats, 0.0f);
    }
    for (size_t k = 0; k < drawing.size(); ++k) {
        MeshRenderer* r = drawing[k].renderer;
        if (!r) continue;
        const int node = _drawnNode[k];
        // With the look unchanged, a part whose node did not move keeps its 20 floats from the
        // last pose.
        if (!look && !rootMoved && (node < 0 || !_nodes[static_cast<size_t>(node)].moved)) continue;
        const float* rows = node >= 0 ? _world[static_cast<size_t>(node)].r : rootRows;
        float* dst = _pose.data() + k * kFloats;
        std::copy(rows, rows + 12, dst);
        if (!look) continue;
        const Color t = r->Tint();
        const float slot = r->OutlineEnabled() ? static_cast<float>(r->OutlineSlot()) : -1.0f;
        // Completes the part's 20 floats after the 12 matrix floats: tint at 12 to 15, shown at
        // 16, outline slot at 17, then two unused zeros.
        const float rest[8] = {t.r, t.g, t.b, t.a, 1, slot, 0, 0};
        std::copy(std::begin(rest), std::end(rest), dst + 12);
        _anyOutline = _anyOutline || r->OutlineEnabled();
    }
    return true;
}

uint64_t FigureRenderer::NewStamp() {
    static uint64_t stamp = 0;
    // The first stamp is 1, while a new figure's stamps are 0, so it never passes for already
    // posed.
    return ++stamp;
}

uint64_t FigureRenderer::PoseAll(const IViewVolumes* views) {
    const uint64_t stamp = NewStamp();
    for (FigureRenderer* f : Registry()) {
        // Comes before the mesh and material checks, since adopting again may replace both.
        f->Refresh();
        GameObject* go = f->GetGameObject();
        if (!f->GetMesh() || !f->GetMaterial() || !go) continue;
        f->UpdateBounds(stamp);
        // Brings _layerMask up to date for the test below, even for a figure that ends up not
        // being posed.
        f->Drawing();
        bool seen = !views;
        // Stops when no higher layer is left: mask 5 tests layers 0 and 2 and ends at 3. With
        // nothing shown the mask is 0, and no view sees the figure.
        for (int layer = 0; !seen && layer < 32 && (f->_layerMask >> layer); ++layer)
            seen = (f->_layerMask >> layer & 1) && views->Sees(f->_worldCenter, f->_worldRadius, layer);
        if (seen) f->Pose(stamp);
    }
    return stamp;
}

void FigureRenderer::OnEnable() {
    auto& r = Registry();
    // The check keeps a figure from being listed twice; OnDisable removes only one entry.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void FigureRenderer::OnDisable() {
    auto& r = Registry();
    auto it = std::find(r.rbegin(), r.rend(), this);
    // A reverse iterator's base() points one element further on, so it is advanced first to erase
    // the entry that was found.
    if (it != r.rend()) r.erase(std::next(it).base());
}

const std::vector<FigureRenderer*>& FigureRenderer::All() { return Registry(); }

} // namespace Orvane
