/*
 * Builds two small meshes from primitives, hangs them on a character as child objects and animates
 * them each frame. Attach does the one-time setup and stores the two transforms that Update then
 * moves. The meshes and the material are made on first use and shared by all markers, so only
 * transforms may differ between markers.
 */
#include "gameplay/PlayerMarker.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kRingRadius = 0.78f;
constexpr float kGemHeight = 2.45f;
const Color32 kGold{255, 206, 26, 255}, kEdge{255, 255, 255, 255};

Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 s = {1, 1, 1}) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), s); }

// A flat ring of short segments: a gold band with a white rim outside it.
std::shared_ptr<Mesh> RingMesh() {
    static std::shared_ptr<Mesh> mesh = [] {
        std::vector<Mesh::Part> p;
        constexpr int n = 28;
        for (int i = 0; i < n; ++i) {
            float a = 360.0f * i / n, rad = a * kPi / 180;
            Vector3 dir{std::sin(rad), 0, std::cos(rad)};
            // One segment's share of the circle is 2 * pi * 0.78 / 28 = 0.175; the extra 8% makes
            // it 0.189, so that neighbouring straight boxes overlap at the corners instead of
            // leaving gaps.
            float len = 2 * kPi * kRingRadius / n * 1.08f;
            p.push_back({Mesh::Box({len, 0.02f, 0.16f}, kGold), At(dir * kRingRadius + Vector3{0, 0.03f, 0}, {0, a, 0})});
            // The rim sits at radius 0.88, where the circle is longer, hence the further 10% on
            // its segments.
            p.push_back({Mesh::Box({len * 1.1f, 0.02f, 0.05f}, kEdge), At(dir * (kRingRadius + 0.1f) + Vector3{0, 0.03f, 0}, {0, a, 0})});
        }
        return Mesh::Merge(p, "PlayerRing");
    }();
    return mesh;
}

// A gem pointing down at the runner: two four-sided pyramids made from a coarse sphere.
std::shared_ptr<Mesh> GemMesh() {
    static std::shared_ptr<Mesh> mesh = [] {
        std::vector<Mesh::Part> p;
        p.push_back({Mesh::Sphere(0.2f, 2, 4, kGold), At({0, 0, 0}, {0, 45, 0}, {1, 1.7f, 1})});
        p.push_back({Mesh::Sphere(0.09f, 2, 4, kEdge), At({0, 0.12f, 0.1f}, {0, 45, 0}, {1, 1.5f, 1})});
        return Mesh::Merge(p, "PlayerGem");
    }();
    return mesh;
}

std::shared_ptr<Material> MarkerMaterial() {
    static auto mat = [] {
        auto m = Material::Create("PlayerMarker", Color::White());
        // Set on the one material that ring and gem share, so a change here shows on both.
        m->unlit = true;
        return m;
    }();
    return mat;
}
} // namespace

PlayerMarker* PlayerMarker::Attach(GameObject* character) {
    if (!character) return nullptr;
    // Returning the first marker keeps a second call from adding another ring and gem.
    if (auto* existing = character->GetComponent<PlayerMarker>()) return existing;
    auto* m = character->AddComponent<PlayerMarker>();
    GameObject* ring = GameObject::Create("MarkerRing", character->GetTransform());
    ring->AddComponent<MeshRenderer>(RingMesh(), MarkerMaterial());
    GameObject* gem = GameObject::Create("MarkerGem", character->GetTransform());
    gem->GetTransform()->LocalPosition({0, kGemHeight, 0});
    gem->AddComponent<MeshRenderer>(GemMesh(), MarkerMaterial());
    m->_ring = ring->GetTransform();
    m->_gem = gem->GetTransform();
    return m;
}

void PlayerMarker::Update() {
    // A slow breathing of the ring and a bob of the gem: motion the eye finds in a still crowd.
    float t = Time::UnscaledTime();
    if (Transform* r = _ring.Get()) {
        // Scale runs from 0.92 to 1.08, 0.9 times a second; y stays 1, so the ring widens without
        // getting thicker.
        float s = 1 + 0.08f * std::sin(t * 2 * kPi * 0.9f);
        r->LocalScale({s, 1, s});
    }
    if (Transform* g = _gem.Get()) {
        // Taken from the clock and not added up, so the height stays between 2.33 and 2.57 and
        // cannot drift; the gem turns once in four seconds.
        g->LocalPosition({0, kGemHeight + 0.12f * std::sin(t * 2 * kPi * 1.2f), 0});
        g->LocalEulerAngles({0, t * 90.0f, 0});
    }
}

} // namespace Orvane
