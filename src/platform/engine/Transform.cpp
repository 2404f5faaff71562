/*
 * Keeps a tree of poses in which a transform stores its pose relative to its parent and works out
 * its world matrix only when it is read. A change marks the transform and those below it dirty,
 * and the next read rebuilds the matrices from the top down. The tree is also the ownership: the
 * parent, or the scene for a root, holds the object, so moving it hands its unique_ptr from one
 * list to another.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Orvane {

Transform::~Transform() { _children.clear(); }

void Transform::MarkDirty(bool own) {
    // Counting and reporting come before the early return, so a change to a transform that is
    // still dirty is not lost.
    ++_version;
    if (own) TellAncestors();
    if (_dirty) return;  // a dirty transform's children are dirty already
    _dirty = true;
    for (auto& c : _children) c->_transform->MarkDirty(false);
}

// Stops at the first that knows already: whoever clears the flag clears it from the top down.
void Transform::TellAncestors() {
    for (Transform* p = _parent; p && !p->_childPoseChanged; p = p->_parent) p->_childPoseChanged = true;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The parent is brought up to date first, so a clean transform has clean ancestors, which
        // the early return in MarkDirty relies on.
        _world = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _world;
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

void Transform::Position(Vector3 p) { LocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::Rotation(Quaternion q) { LocalRotation(_parent ? _parent->Rotation().Inverse() * q : q); }

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
    return s;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? _children[index]->_transform : nullptr;
}

// Finds the owner through _parent, so it must run before _parent changes. The pointer is moved out
// before its slot is erased, which keeps the object alive; null means the owner did not hold it.
std::unique_ptr<GameObject> Transform::DetachFromOwner() {
    auto& owner = _parent ? _parent->_children : GetGameObject()->_scene->_roots;
    for (auto it = owner.begin(); it != owner.end(); ++it)
        if (it->get() == GetGameObject()) {
            std::unique_ptr<GameObject> up = std::move(*it);
            owner.erase(it);
            return up;
        }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Moving under a descendant would make the tree own itself in a ring, so it is refused.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose has to be read while the old parent chain is still in place.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    TellAncestors();  // the old ones: something left them
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    GameObject* go = self.get();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(self));
        if (parent->GetGameObject()->_scene != go->_scene) go->SetSceneRecursive(parent->GetGameObject()->_scene);
    } else {
        go->_scene->_roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        _localPosition = parent ? parent->InverseTransformPoint(wp) : wp;
        _localRotation = parent ? parent->Rotation().Inverse() * wr : wr;
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // Divides per axis: a world scale of 6 under a parent scale of 2 becomes 3. Where the
        // parent's scale is 0 the world value is kept, to avoid dividing by zero.
        _localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // A flag left set would make MarkDirty return early, before it reached the children.
    _dirty = false;
    MarkDirty();
    go->UpdateActiveInHierarchy(parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    const auto& owner = _parent ? _parent->_children : GetGameObject()->GetScene()->_roots;
    for (size_t i = 0; i < owner.size(); ++i)
        if (owner[i].get() == GetGameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& owner = _parent ? _parent->_children : GetGameObject()->_scene->_roots;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // With four siblings, 1 << 30 clamps to 3; three remain after the erase, so inserting at 3
    // lands at the end.
    index = std::clamp(index, 0, static_cast<int>(owner.size()) - 1);
    std::unique_ptr<GameObject> self = std::move(owner[cur]);
    owner.erase(owner.begin() + cur);
    owner.insert(owner.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Takes "a/b/c" one name at a time and follows only the first live match: if that "a" has no
    // "b", a second "a" is not tried.
    for (auto& c : _children)
        if (c->Name() == head && !c->IsDestroyPending())
            return slash == std::string::npos ? c->_transform : c->_transform->Find(path.substr(slash + 1));
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

} // namespace Orvane
