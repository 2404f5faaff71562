/*
 * Connects a component to its game object and to the engine's task scheduler. Name and transform
 * come from the owning object, tasks go to the current engine, and switching the enabled flag runs
 * the hooks through the object. Starting or stopping tasks through a component needs a running
 * engine; destruction does not.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Orvane {

// The engine's lists hold raw pointers, so they must let go of this component before its memory
// does.
Component::~Component() {
    if (Engine* e = Engine::Instance()) {
        e->Tasks().StopForDestroy(this);
        e->ForgetComponent(this);
    }
}

Transform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string empty;
    return _gameObject ? _gameObject->Name() : empty;
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

// On an inactive or dying object only the flag changes and no hook runs.
void Component::Enabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || IsDestroyPending()) return;
    if (enabled) _gameObject->ActivateComponent(this);
    else _gameObject->DeactivateComponent(this);
}

TaskHandle Component::StartTask(Task task) { return Engine::Instance()->Tasks().Start(this, std::move(task)); }

TaskHandle Component::StartTask(Task task, Component* owner) {
    return Engine::Instance()->Tasks().Start(this, std::move(task), owner);
}

void TaskSlot::Start(Component* host, Task task, Component* owner) {
    // A slot holds one task, so starting again ends the previous one first.
    Stop();
    _handle = Engine::Instance()->Tasks().Start(host, std::move(task), owner);
}

void TaskSlot::Stop() {
    if (!_handle.IsRunning()) return;
    if (Engine* e = Engine::Instance()) e->Tasks().Stop(_handle);
    _handle.Reset();
}

void Component::StopTask(TaskHandle& handle) {
    Engine::Instance()->Tasks().Stop(handle);
    handle.Reset();
}

void Component::StopAllTasks() { Engine::Instance()->Tasks().StopAll(this); }

int Component::RunningTaskCount() const { return static_cast<int>(_tasks.size()); }

} // namespace Orvane
