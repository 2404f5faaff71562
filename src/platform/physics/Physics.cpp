/*
 * Keeps the set of enabled colliders, reports trigger entries once per fixed step and answers ray,
 * box and point queries. Colliders add themselves to the current system when enabled and leave it
 * when disabled or destroyed. A step snapshots each collider, sorts the snapshots along x, sweeps
 * them for overlapping pairs and compares those with the previous step's pairs; handlers run last,
 * when the contact list is already up to date. Queries read the collider lists and current
 * transforms directly, so they do not wait for a step.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvane {

namespace {
// Owned here, while the engine is handed a raw pointer. g_engine records which engine the system
// was made for.
std::unique_ptr<PhysicsSystem> g_system;
Engine* g_engine = nullptr;

bool OnLayer(const Component* c, int mask) {
    // The range check keeps the shift valid. Layer 3 matches a mask with bit value 8.
    int layer = c->GetGameObject()->Layer();
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// Handlers can destroy the other collider, so `keep` is tested again before each component is
// called.
void SendEnter(GameObject* go, Collider* other) {
    Ref<Collider> keep(other);
    // By index: a handler may add components.
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (!keep) return;
        if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        c->OnTriggerEnter(*other);
    }
}
} // namespace

// ----- colliders -----

void Collider::OnEnable() {
    if (_registered) return;
    PhysicsSystem::Current().Add(this);
    _registered = true;
}

void Collider::OnDisable() {
    if (!_registered) return;
    // Existing(), not Current(): leaving must not create a new system while the engine shuts down.
    if (PhysicsSystem* s = PhysicsSystem::Existing()) s->Remove(this);
    _registered = false;
}

// Covers destruction without a prior disable; after one, _registered is false and this does
// nothing.
Collider::~Collider() { OnDisable(); }

// Gives the axis-aligned box around the possibly rotated one. A unit cube turned 45 degrees about
// y gets half extents of about 0.707 in x and z, and 0.5 in y.
Bounds BoxCollider::WorldBounds() const {
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    Vector3 h = _size * 0.5f;
    Vector3 c = m.MultiplyPoint3x4(_center);
    // Half extents of the transformed box: |M| times the local half extents.
    Vector3 e{std::fabs(m.At(0, 0)) * h.x + std::fabs(m.At(0, 1)) * h.y + std::fabs(m.At(0, 2)) * h.z,
              std::fabs(m.At(1, 0)) * h.x + std::fabs(m.At(1, 1)) * h.y + std::fabs(m.At(1, 2)) * h.z,
              std::fabs(m.At(2, 0)) * h.x + std::fabs(m.At(2, 1)) * h.y + std::fabs(m.At(2, 2)) * h.z};
    return {c - e, c + e};
}

// Slab test in local space, where the box is axis-aligned. The local direction is deliberately not
// normalized, so t stays a world distance: with scale 2 and a ray from z = -5 along +z, local
// origin -2.5 and direction 0.5 reach the face at -0.5 when t = 4.
bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4x4 inv = GetTransform()->WorldToLocalMatrix();
    Vector3 o = inv.MultiplyPoint3x4(ray.origin);
    Vector3 d = inv.MultiplyVector(ray.direction);
    Vector3 lo = _center - _size * 0.5f, hi = _center + _size * 0.5f;
    float tMin = -1e30f, tMax = 1e30f;
    int axis = -1;
    float sign = 0;
    for (int k = 0; k < 3; ++k) {
        // Parallel to this pair of faces: dividing would be meaningless, so the origin is either
        // between them or the ray misses.
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        float t1 = (lo[k] - o[k]) / d[k], t2 = (hi[k] - o[k]) / d[k];
        // Entering through the low face means an outward normal of -1; a swap means the ray came
        // in through the high face.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = k;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        // The latest entry lies beyond the earliest exit, so the ray is never inside all three
        // slabs at once.
        if (tMin > tMax) return false;
    }
    // A ray starting inside the box does not hit it.
    if (axis < 0 || tMin < 0 || tMin > maxDistance) return false;
    Vector3 n{};
    n[axis] = sign;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tMin;
    hit.point = ray.GetPoint(tMin);
    hit.normal = GetTransform()->TransformDirection(n).Normalized();
    return true;
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    Transform* t = GetTransform();
    // Borrowing the object's own z keeps the depth of an unrotated object out of the test.
    Vector3 local = t->InverseTransformPoint({p.x, p.y, t->Position().z});
    return std::fabs(local.x - _offset.x) <= _size.x * 0.5f && std::fabs(local.y - _offset.y) <= _size.y * 0.5f;
}

void BoxCollider2D::OnEnable() {
    if (_registered) return;
    PhysicsSystem::Current().Add2D(this);
    _registered = true;
}

void BoxCollider2D::OnDisable() {
    if (!_registered) return;
    if (PhysicsSystem* s = PhysicsSystem::Existing()) s->Remove2D(this);
    _registered = false;
}

BoxCollider2D::~BoxCollider2D() { OnDisable(); }

// ----- the system -----

PhysicsSystem* PhysicsSystem::Existing() {
    Engine* e = Engine::Instance();
    // The lookup in the engine matters as well as the pointer comparison, since a later engine
    // could occupy the same address.
    if (g_system && e && g_engine == e && e->FindSubsystem<PhysicsSystem>() == g_system.get()) return g_system.get();
    return nullptr;
}

// Replaces a system left from an earlier engine; its registrations are not carried over.
PhysicsSystem& PhysicsSystem::Current() {
    if (PhysicsSystem* s = Existing()) return *s;
    g_system = std::make_unique<PhysicsSystem>();
    g_engine = Engine::Instance();
    if (g_engine) g_engine->AddSubsystem(g_system.get());
    return *g_system;
}

// The new entry's empty box is a placeholder that the next step fills in before sorting.
void PhysicsSystem::Add(Collider* c) {
    _colliders.push_back(c);
    _entries.push_back({{}, c, nullptr, 0, 0, false, false});
}

// _contacts may still hold the collider's pairs until the next step. They are compared by id only,
// and their pointers are not followed.
void PhysicsSystem::Remove(Collider* c) {
    std::erase(_colliders, c);
    std::erase_if(_entries, [c](const Entry& e) { return e.c == c; });
}
void PhysicsSystem::Add2D(BoxCollider2D* c) { _colliders2D.push_back(c); }
void PhysicsSystem::Remove2D(BoxCollider2D* c) { std::erase(_colliders2D, c); }

namespace {
// Bit b of word a means the pair is ignored. Both directions are stored, so the sweep needs to
// read only one word.
uint32_t g_ignoreLayers[32] = {};
} // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        g_ignoreLayers[a] |= 1u << b;
        g_ignoreLayers[b] |= 1u << a;
    } else {
        g_ignoreLayers[a] &= ~(1u << b);
        g_ignoreLayers[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return a >= 0 && a <= 31 && b >= 0 && b <= 31 && (g_ignoreLayers[a] >> b & 1u);
}

void PhysicsSystem::OnFixedStep() {
    // Room for a few contacts per collider up front: a crowd crossing the lines must not grow these mid-round.
    size_t room = _colliders.size() * 4 + 16;
    if (_next.capacity() < room) {
        _next.reserve(room);
        _contacts.reserve(room);
        _enters.reserve(room);
        for (auto& a : _active) a.reserve(_colliders.size() + 16);
    }
    // Sorting and sweeping read these copies only. Entries that are not live keep their old box
    // and place in the order, and the sweep skips them.
    for (Entry& e : _entries) {
        Collider* c = e.c;
        e.live = !c->IsDestroyPending() && c->IsActiveAndEnabled();
        if (!e.live) continue;
        e.b = c->WorldBounds();
        e.go = c->GetGameObject();
        e.id = c->GetInstanceID();
        e.layer = e.go->Layer();
        e.trigger = c->IsTrigger();
    }
    // Insertion sort by the boxes' left edges: last step's order is nearly right.
    for (size_t i = 1; i < _entries.size(); ++i) {
        if (!(_entries[i].b.min.x < _entries[i - 1].b.min.x)) continue;
        Entry e = _entries[i];
        size_t j = i;
        // With left edges 1, 4, 2, the 4 moves up one place and 2 lands at index 1.
        for (; j > 0 && e.b.min.x < _entries[j - 1].b.min.x; --j) _entries[j] = _entries[j - 1];
        _entries[j] = e;
    }
    // Sweep along x with one list per layer of the boxes still open: an entry is only compared with the
    // open boxes of the layers it may touch (the crowd never scans the crowd).
    _next.clear();
    // Bit n is set exactly while _active[n] holds entries.
    uint32_t openLayers = 0;
    for (auto& a : _active) a.clear();
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& a = _entries[i];
        if (!a.live) continue;
        // Masking keeps the index within the 32 lists.
        const int la = a.layer & 31;
        uint32_t layers = openLayers & ~g_ignoreLayers[la];
        while (layers) {
            const int lb = std::countr_zero(layers);
            // Clears the lowest set bit: 1100 in binary becomes 1000.
            layers &= layers - 1;
            std::vector<uint32_t>& open = _active[lb];
            for (size_t k = 0; k < open.size();) {
                const Entry& b = _entries[open[k]];
                if (b.b.max.x < a.b.min.x) {  // closed for good: every later entry starts further right
                    // The last index fills the gap and k stays put, so the moved one is examined
                    // next.
                    open[k] = open.back();
                    open.pop_back();
                    continue;
                }
                ++k;
                if (!a.trigger && !b.trigger) continue;
                if (a.go == b.go) continue;
                if (!a.b.Intersects(b.b)) continue;
                // Smaller id first, so ids 7 and 3 give (3, 7) whichever box is further left, and
                // the pair matches last step's.
                if (a.id < b.id) _next.push_back({a.id, b.id, a.c, b.c});
                else _next.push_back({b.id, a.id, b.c, a.c});
            }
            if (open.empty()) openLayers &= ~(1u << lb);
        }
        // Added only after the comparisons, so an entry never meets itself and each pair is found
        // once.
        _active[la].push_back(i);
        openLayers |= 1u << la;
    }
    // The merge below needs both lists sorted; _contacts was sorted as last step's _next.
    std::sort(_next.begin(), _next.end());
    // New pairs are entries; pairs that vanished have left and may enter again later.
    _enters.clear();
    // Walks both lists together. Old pairs (1,2), (3,4) against new (1,2), (2,5) yield one entry,
    // (2,5).
    size_t k = 0;
    for (const Pair& p : _next) {
        while (k < _contacts.size() && _contacts[k] < p) ++k;
        if (k < _contacts.size() && _contacts[k] == p) continue;
        _enters.emplace_back(p.a, p.b);
    }
    // Swapped before handlers run, and both buffers keep their capacity.
    _contacts.swap(_next);
    for (auto& [ra, rb] : _enters) {
        // Earlier handlers may have destroyed either collider, hence the fresh lookup here and
        // again between the two sends.
        Collider* a = ra.Get();
        Collider* b = rb.Get();
        if (!a || !b) continue;
        SendEnter(a->GetGameObject(), b);
        if ((a = ra.Get()) && (b = rb.Get())) SendEnter(b->GetGameObject(), a);
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    PhysicsSystem* s = PhysicsSystem::Existing();
    if (!s) return false;
    bool found = false;
    RaycastHit h;
    for (Collider* c : s->Colliders()) {
        if (c->IsDestroyPending() || !c->IsActiveAndEnabled() || !OnLayer(c, layerMask)) continue;
        if (!hitTriggers && c->IsTrigger()) continue;
        // Each hit shortens the search: after one at 8, a box at 5 replaces it and one at 6 is
        // then rejected. `hit` stays untouched if nothing is found.
        if (c->Raycast(ray, found ? hit.distance : maxDistance, h)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

// Compares world-aligned boxes, so a rotated collider can be listed when only its enclosing box
// touches. Triggers are included.
std::vector<Collider*> Physics::OverlapBox(const Bounds& box, int layerMask) {
    std::vector<Collider*> out;
    PhysicsSystem* s = PhysicsSystem::Existing();
    if (!s) return out;
    for (Collider* c : s->Colliders())
        if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && OnLayer(c, layerMask) && c->WorldBounds().Intersects(box))
            out.push_back(c);
    return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsSystem* s = PhysicsSystem::Existing();
    if (!s) return nullptr;
    // Registration order decides between overlapping colliders, not depth.
    for (BoxCollider2D* c : s->Colliders2D())
        if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && OnLayer(c, layerMask) && c->OverlapPoint(point)) return c;
    return nullptr;
}

} // namespace Orvane
