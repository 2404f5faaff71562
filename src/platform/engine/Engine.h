#pragma once
// One engine instance: the frame loop, the clock, the task scheduler, the scenes and the subsystems.
//
// Frame order of Tick: input -> pending Start calls -> fixed steps (FixedUpdate, physics, fixed-step tasks)
// -> Update -> tasks -> after-update subsystems (animation, tweens) -> LateUpdate -> render
// -> end-of-frame tasks -> deferred destroys -> scene switches.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/OneOfEach.h"
#include "platform/engine/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Time.h"

namespace Orvane {

class Component;
class GameObject;
class Object;

// A device or service plugged into the frame loop. Lower `Order()` runs first within a phase.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    virtual int Order() const { return 0; }
    virtual void OnInput() {}
    virtual void OnFixedStep() {}
    virtual void OnAfterUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // Called before an object is deleted, so registries can forget it.
    virtual void OnObjectDestroyed(Object* obj) {}
};

struct EngineConfig {
    bool virtualClock = true;   // frame times come from the caller (headless, tests)
    double fixedDt = 1.0 / 60;  // default frame time of the virtual clock
    uint32_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance() { return s_instance; }
    // The engine of this run; throws std::logic_error naming `who` when none runs.
    static Engine& Running(const char* who);
    // Unique per engine in the process: services that outlive an engine compare this, not addresses
    // (a new engine may be allocated where the last one was).
    uint64_t Serial() const { return _serial; }

    // Advances one frame by `dt` seconds of wall time (the virtual or measured frame time).
    void Tick(double dt);
    // One frame of the virtual clock.
    void Tick() { Tick(_config.fixedDt); }

    const EngineConfig& Config() const { return _config; }
    TimeState& Clock() { return _time; }
    TaskScheduler& Tasks() { return *_tasks; }

    // The engine's one T (what the device services keep: input, reachability, the SDKs), made on
    // first use and destroyed with the engine after its scenes and tasks, so a new engine starts clean.
    template <class T>
    T& Own() {
        return _owned.Get<T>();
    }
    // The T made so far, or null (for a device object that may outlive what it was given).
    template <class T>
    T* FindOwned() const {
        return _owned.Find<T>();
    }

    void AddSubsystem(EngineSubsystem* s);
    void RemoveSubsystem(EngineSubsystem* s);
    // The first subsystem of type T (that `match` accepts), also one added during this walk.
    template <class T, class M>
    T* FindSubsystem(M&& match) const {
        for (const auto* list : {&_subsystems, &_addedSubsystems})
            for (auto* s : *list)
                if (auto* t = dynamic_cast<T*>(s); t && match(t)) return t;
        return nullptr;
    }
    template <class T>
    T* FindSubsystem() const {
        return FindSubsystem<T>([](T*) { return true; });
    }

    // Deletion at the end of the frame (immediately when not inside a frame and asked to).
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);

    // Application-wide events the platform layer raises.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void Quit(int exitCode = 0);
    // Destroys every scene's objects now (hooks included); subsystems may go after this.
    void UnloadAllScenes();
    bool QuitRequested() const { return _quitRequested; }
    int ExitCode() const { return _exitCode; }
    bool InFrame() const { return _inFrame; }

    // Internal: used by GameObject and Component.
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void ForgetComponent(Component* c);
    void NotifyDestroyed(Object* obj);
    struct SceneState;
    SceneState& Scenes() { return *_scenes; }
    // Destroys every root of `scene` now (hooks included); FreeScene then drops the empty scene.
    void UnloadScene(Scene* scene);
    void FreeScene(Scene* scene);
    Scene* ActivateScene(const std::string& name, LoadSceneMode mode);

private:
    void RunStarts();
    void WalkTick(std::vector<Component*>& list, uint8_t bit);
    void ProcessDestroys();
    void DestroyNow(Object* obj);
    void CompactTickLists();
    template <class F>
    void EachSubsystem(F&& f);

    static Engine* s_instance;
    uint64_t _serial;
    EngineConfig _config;
    TimeState _time;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<SceneState> _scenes;
    std::vector<EngineSubsystem*> _subsystems;
    std::vector<EngineSubsystem*> _addedSubsystems;  // while walking them
    int _subsystemWalks = 0;
    OneOfEach _owned;
    std::vector<Component*> _fixedList, _updateList, _lateList, _startQueue;
    bool _tickListsDirty = false;
    struct PendingDestroy {
        Object* obj;
        uint32_t slot, generation;
        double at;
    };
    std::vector<PendingDestroy> _destroyQueue;
    bool _inFrame = false;
    bool _quitRequested = false;
    int _exitCode = 0;
};

// Short forms of the engine calls game code uses most.
void Destroy(Object* obj, float delay = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);

} // namespace Orvane
