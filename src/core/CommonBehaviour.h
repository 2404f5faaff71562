#pragma once
// Base class of the game's own components, and of the ones that exist once and survive scene loads.
#include <any>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvane {

class CommonBehaviour : public Component {
public:
    void SetEnabled(bool enabled) { Enabled(enabled); }
    bool IsEnabled() const { return Enabled(); }

    // First cached sibling component of type T; looked up and cached on a miss (misses are not cached).
    template <class T>
    T* GetComponentCache() {
        for (Component* c : mComponents)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        T* found = GetComponent<T>();
        if (found) mComponents.push_back(found);
        return found;
    }

    // Logs "Stop All <name>", then stops every task hosted here.
    void StopAllTasks();
    // Runs `action` after `delay` seconds of scaled game time, hosted here.
    TaskHandle Invoke(std::function<void()> action, float delay);

    // Component log calls: accepted and silent by design.
    template <class... A>
    void logf(const A&...) const {}
    template <class... A>
    void log(const A&...) const {}
    template <class... A>
    void logError(const A&...) const {}
    template <class... A>
    void logWarning(const A&...) const {}
    template <class... A>
    void logException(const A&...) const {}
    template <class... A>
    void logs(const A&...) const {}
    void printStack() const {}
    void printStack(const std::string&) const {}

    // "[" + class name + "] " + object name.
    std::string ToString() const;

protected:
    std::vector<Component*> mComponents;
};

// The class name of a component without namespace, for logs.
std::string TypeNameOf(const Component& c);

template <class T>
class DontDestroyOnLoadObject : public CommonBehaviour {
public:
    static T* Instance() { return InstanceSlot().Get(); }

    void Awake() override { OnCreate(); }

protected:
    // Returns false when this copy destroyed itself because another one exists.
    virtual bool OnCreate() {
        T* current = InstanceSlot().Get();
        if (current && current != static_cast<Component*>(this)) {
            // Gone at once for every practical purpose: hidden now, deleted at the end of the frame.
            GetGameObject()->SetActive(false);
            Destroy(GetGameObject());
            return false;
        }
        InstanceSlot() = GetGameObject()->template GetComponent<T>();
        if (GetTransform()->Parent()) GetTransform()->SetParent(nullptr);
        DontDestroyOnLoad(GetGameObject());
        return true;
    }

private:
    // The live copy, kept by the run's game context.
    static Ref<T>& InstanceSlot() { return GameContext::Current().Own<Ref<T>>(); }
};

} // namespace Orvane
