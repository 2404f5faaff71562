#pragma once
// Scripted components and their life cycle hooks, called by the engine in this order:
// Awake, OnEnable, Start (before the first Update), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tasks/Task.h"

namespace Orvane {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    // Enabled components of active objects get their frame calls and OnEnable/OnDisable.
    bool Enabled() const { return _enabled; }
    void Enabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the engine the component needs no ticking of that kind.
    virtual void FixedUpdate() { _tickMask &= ~TickFixed; }
    virtual void Update() { _tickMask &= ~TickUpdate; }
    virtual void LateUpdate() { _tickMask &= ~TickLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Step-wise tasks hosted by this component. They end when the host is hidden or destroyed.
    TaskHandle StartTask(Task task);
    // Runs `owner`'s member coroutine here: it ends when this host is hidden or destroyed, or when
    // `owner` is destroyed.
    TaskHandle StartTask(Task task, Component* owner);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();
    int RunningTaskCount() const;

    enum : uint8_t { TickFixed = 1, TickUpdate = 2, TickLate = 4 };

private:
    friend class GameObject;
    friend class Engine;
    friend class TaskScheduler;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable delivered and OnDisable not yet
    uint8_t _tickMask = TickFixed | TickUpdate | TickLate;
    int32_t _tickIndex[3] = {-1, -1, -1};  // positions in the engine's fixed, update and late lists
    int32_t _startIndex = -1;
    std::vector<struct TaskCore*> _tasks;       // hosted here
    std::vector<struct TaskCore*> _ownedTasks;  // this one's coroutines hosted elsewhere
};

} // namespace Orvane
