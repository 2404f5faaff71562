#pragma once
// A scene object: a transform, components and (through the transform) children, all owned here.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Orvane {

class Scene;
class Transform;

class GameObject : public Object {
public:
    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void Name(const std::string& n) { _name = n; }
    const std::string& Tag() const { return _tag; }
    void Tag(const std::string& t) { _tag = t; }
    bool CompareTag(const std::string& t) const { return _tag == t; }
    int Layer() const { return _layer; }
    void Layer(int layer) {
        if (_layer == layer) return;
        _layer = layer;
        ++s_layerChanges;
    }
    // Counts layer changes anywhere, so that what is worked out from layers can tell when to look again.
    static uint64_t LayerChanges() { return s_layerChanges; }

    Transform* GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Changes whenever a component is added or removed: lets callers keep what they found out about the list.
    uint32_t ComponentsVersion() const { return _componentsVersion; }

    // Finds an active object by name ("a/b" walks a path from a root) in every loaded scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    friend class Component;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Recomputes ActiveInHierarchy below this object and sends OnEnable/OnDisable.
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* s);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    static inline uint64_t s_layerChanges = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;  // also the first entry of _components
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentsVersion = 0;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

} // namespace Orvane

#include "platform/engine/Transform.h"

namespace Orvane {
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < _transform->ChildCount(); ++i)
        if (T* t = _transform->GetChild(i)->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < _transform->ChildCount(); ++i)
        for (T* t : _transform->GetChild(i)->GetGameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->Parent())
        if (T* c = t->GetGameObject()->GetComponent<T>()) return c;
    return nullptr;
}
} // namespace Orvane
