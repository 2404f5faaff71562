#pragma once
// Trigger detection in the fixed step, and ray and point queries restricted to layers.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider.h"

namespace Orvane {

namespace Physics {
// Nearest collider hit within `maxDistance` on the layers of `layerMask` (Layers::Mask(n) bits).
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = Layers::Everything,
             bool hitTriggers = true);
// Every collider whose box overlaps the given world box.
std::vector<Collider*> OverlapBox(const Bounds& box, int layerMask = Layers::Everything);
// Colliders on these two layers never touch (no trigger entries between them).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
} // namespace Physics

namespace Physics2D {
// The first enabled 2D collider on the mask's layers containing the point, or null.
BoxCollider2D* OverlapPoint(Vector2 point, int layerMask = Layers::Everything);
} // namespace Physics2D

class PhysicsSystem final : public EngineSubsystem {
public:
    static PhysicsSystem& Current();
    static PhysicsSystem* Existing();
    int Order() const override { return 0; }
    void OnFixedStep() override;

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add2D(BoxCollider2D* c);
    void Remove2D(BoxCollider2D* c);
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    const std::vector<BoxCollider2D*>& Colliders2D() const { return _colliders2D; }
    // Pairs inside each other at the last step (a trigger involved).
    size_t ContactCount() const { return _contacts.size(); }

private:
    // One per registered collider, kept from step to step in the sweep's order along x, so the next
    // step's sort only has to move the few that overtook a neighbour.
    struct Entry {
        Bounds b;
        Collider* c;
        GameObject* go;
        int64_t id;
        int layer;
        bool live;     // enabled and not being destroyed at this step
        bool trigger;
    };
    // Ordered by the two instance ids; the colliders ride along so new pairs need no lookup.
    struct Pair {
        int64_t first, second;
        Collider *a, *b;
        bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
        bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
    };
    std::vector<Collider*> _colliders;
    std::vector<BoxCollider2D*> _colliders2D;
    std::vector<Entry> _entries;
    // Per layer, the entries whose x range may still reach the sweep's position.
    std::vector<uint32_t> _active[32];
    std::vector<Pair> _contacts, _next;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> _enters;
};

} // namespace Orvane
