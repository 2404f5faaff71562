#pragma once
// Position, rotation and scale relative to the parent; owns the child objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Orvane {

class GameObject;

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 LocalPosition() const { return _localPosition; }
    void LocalPosition(Vector3 p) { _localPosition = p; MarkDirty(); }
    Quaternion LocalRotation() const { return _localRotation; }
    void LocalRotation(Quaternion q) { _localRotation = q; MarkDirty(); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void LocalEulerAngles(Vector3 e) { LocalRotation(Quaternion::Euler(e)); }
    Vector3 LocalScale() const { return _localScale; }
    void LocalScale(Vector3 s) { _localScale = s; MarkDirty(); }

    Vector3 Position() const;
    void Position(Vector3 p);
    Quaternion Rotation() const;
    void Rotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void EulerAngles(Vector3 e) { Rotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }

    void Translate(Vector3 d) { Position(Position() + d); }
    void Rotate(Vector3 euler) { LocalRotation(_localRotation * Quaternion::Euler(euler)); }
    void LookAt(Vector3 target, Vector3 up = Vector3::Up()) {
        Rotation(Quaternion::LookRotation(target - Position(), up));
    }

    Transform* Parent() const { return _parent; }
    // Moves this object under `parent` (null: a root of its scene). Keeps the world pose when asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, or by a path "a/b/c".
    Transform* Find(const std::string& path) const;
    Transform* Root();
    bool IsChildOf(const Transform* other) const;

    // Bumped whenever this transform's own pose changes.
    uint64_t Version() const { return _version; }
    // Set when a transform somewhere below this one changed its own pose or parent (not when it only
    // followed this one); cleared by whoever watches it: a figure poses its parts again only then.
    bool ChildPoseChanged() const { return _childPoseChanged; }
    void ClearChildPoseChanged() { _childPoseChanged = false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void MarkDirty(bool own = true);
    void TellAncestors();
    std::unique_ptr<GameObject> DetachFromOwner();

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    mutable Matrix4x4 _world;
    mutable bool _dirty = true;
    bool _childPoseChanged = true;
    uint64_t _version = 1;
};

} // namespace Orvane
