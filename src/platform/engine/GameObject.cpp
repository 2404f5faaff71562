/*
 * Builds scene objects, drives their components through Awake, OnEnable and OnDisable, and
 * searches the loaded scenes. Create hands ownership to the parent or the active scene and returns
 * a plain pointer. Attach and UpdateActiveInHierarchy both go through ActivateComponent, whose
 * flags on the component keep Awake to one run and pair OnEnable with OnDisable. A change of
 * active state travels from SetActive down the transform tree; hooks may change that tree on the
 * way, so the state is read again after them. The searches pass over inactive objects.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineScenes.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Orvane {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

// The transform is entry 0, so popping from the back keeps it alive while the other components are
// destroyed. The loop also fixes the order, which a vector's own destruction does not promise.
GameObject::~GameObject() {
    // Children first, then our own components from the last added to the transform.
    if (_transform) _transform->_children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<GameObject> go(new GameObject(name));
    GameObject* raw = go.get();
    auto t = std::make_unique<Transform>();
    t->_gameObject = raw;
    raw->_transform = t.get();
    // Stored directly, not through Attach: the transform gets no Awake or OnEnable here, and it
    // must be entry 0 because UpdateActiveInHierarchy starts its walk at 1.
    raw->_components.push_back(std::move(t));
    if (parent) {
        raw->_scene = parent->GetGameObject()->_scene;
        // Under an inactive parent the child starts inactive, so components attached to it get no
        // Awake until the branch is switched on.
        raw->_activeInHierarchy = parent->GetGameObject()->_activeInHierarchy;
        raw->_transform->_parent = parent;
        parent->_children.push_back(std::move(go));
        parent->MarkDirty();
    } else {
        // A root is owned by the active scene, so one must exist before the first root is created.
        Scene* s = SceneManager::GetActiveScene();
        raw->_scene = s;
        s->_roots.push_back(std::move(go));
    }
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    ++_componentsVersion;
    if (_activeInHierarchy) ActivateComponent(raw);
}

// Awake runs once, even for a disabled component; OnEnable waits until both the component and its
// object are active.
void GameObject::ActivateComponent(Component* c) {
    if (c->IsDestroyPending()) return;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    // Tested after Awake, which may itself have disabled or destroyed the component or switched
    // the object off.
    if (!c->_enabled || !_activeInHierarchy || c->_enabledCalled || c->IsDestroyPending()) return;
    // Set before the hook, so a nested activation from inside OnEnable does not send it again.
    c->_enabledCalled = true;
    c->OnEnable();
    if (!c->_started) Engine::Instance()->QueueStart(c);
}

void GameObject::DeactivateComponent(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    c->OnDisable();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* p = _transform->Parent();
    UpdateActiveInHierarchy(p ? p->GetGameObject()->_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // With no change here, nothing below can change either: switching off a child of an inactive
    // parent only records _activeSelf.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    Engine* e = Engine::Instance();
    // Index walks: hooks may add components or children.
    for (size_t i = 1; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (now) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
            // Also reached when DeactivateComponent returned early because OnEnable had not been
            // sent.
            e->Tasks().StopAll(c);
        }
        if (_activeInHierarchy != now) return;  // a hook flipped us back; that call did the rest
    }
    for (int i = 0; i < _transform->ChildCount(); ++i)
        _transform->GetChild(i)->GetGameObject()->UpdateActiveInHierarchy(_activeInHierarchy);
}

void GameObject::SetSceneRecursive(Scene* s) {
    _scene = s;
    for (auto& child : _transform->_children) child->SetSceneRecursive(s);
}

namespace {
// Depth first, parent before children; an inactive object hides its whole branch.
GameObject* FindIn(GameObject* go, const std::string& name) {
    if (!go->ActiveInHierarchy() || go->IsDestroyPending()) return nullptr;
    if (go->Name() == name) return go;
    Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (GameObject* r = FindIn(t->GetChild(i)->GetGameObject(), name)) return r;
    return nullptr;
}
template <class F>
void Walk(GameObject* go, F&& f) {
    if (!go->ActiveInHierarchy() || go->IsDestroyPending()) return;
    f(go);
    Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) Walk(t->GetChild(i)->GetGameObject(), f);
}
} // namespace

GameObject* GameObject::Find(const std::string& name) {
    for (Scene* scene : SceneManager::AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (name.find('/') != std::string::npos) {
                // "a/b/c" selects roots named "a" and leaves "b/c" to Transform::Find.
                std::string first = name.substr(0, name.find('/'));
                if (root->Name() == first && root->ActiveInHierarchy()) {
                    Transform* t = root->GetTransform()->Find(name.substr(name.find('/') + 1));
                    if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
                }
                continue;
            }
            if (GameObject* r = FindIn(root, name)) return r;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : SceneManager::AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            Walk(root, [&](GameObject* g) {
                if (g->CompareTag(tag)) out.push_back(g);
            });
    return out;
}

} // namespace Orvane
