#pragma once
// Box colliders: solid or trigger. A collider whose box enters a trigger's box during a fixed step
// makes the engine call OnTriggerEnter on the components of both objects, once per entry.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Orvane {

struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vector3 min{}, max{};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
};

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    // Switching takes effect at the next fixed step; contacts already inside stay inside.
    void IsTrigger(bool trigger) { _isTrigger = trigger; }

    // The box around the collider in world space.
    virtual Bounds WorldBounds() const = 0;
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

private:
    bool _isTrigger = false;
    bool _registered = false;
};

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void Center(Vector3 c) { _center = c; }
    Vector3 Size() const { return _size; }
    void Size(Vector3 s) { _size = s; }

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    Vector3 _center{};
    Vector3 _size{1, 1, 1};
};

// A rectangle in the world's x/y plane for 2D point tests.
class BoxCollider2D : public Component {
public:
    Vector2 Offset() const { return _offset; }
    void Offset(Vector2 o) { _offset = o; }
    Vector2 Size() const { return _size; }
    void Size(Vector2 s) { _size = s; }
    bool OverlapPoint(Vector2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    ~BoxCollider2D() override;

private:
    Vector2 _offset{};
    Vector2 _size{1, 1};
    bool _registered = false;
};

} // namespace Orvane
