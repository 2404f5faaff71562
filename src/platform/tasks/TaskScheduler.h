#pragma once
// Runs every step-wise task of the engine, in the order they were started.
#include <cstdint>
#include <vector>

#include "platform/tasks/Task.h"

namespace Orvane {

class TaskScheduler {
public:
    enum class Phase { Update, FixedUpdate, EndOfFrame };

    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs `task` on `host` up to its first wait; returns an empty handle if it finished at once.
    // With `owner` (another component whose member coroutine `task` is) the task also ends when the
    // owner is destroyed, so it never resumes with a dangling `this`.
    TaskHandle Start(Component* host, Task task, Component* owner = nullptr);
    void Stop(TaskHandle handle);
    // Every task `host` hosts (it is hidden or destroyed).
    void StopAll(Component* host);
    // `c` is being destroyed: its own tasks and those that run its member coroutines elsewhere.
    void StopForDestroy(Component* c);
    void StopEverything();
    // Resumes every task whose wait ends in this phase.
    void RunPhase(Phase phase);
    size_t Count() const { return _count; }
    // Counts fixed steps so that a fixed-step wait always ends at the next one.
    void BeginFixedStep() { ++_fixedSteps; }

    static TaskCore* Resolve(TaskHandle h);

    // Used by the awaiters.
    void SetWait(TaskCore* core, WaitKind kind);
    bool StartChild(TaskCore* parent, Task child);

private:
    TaskCore* Register(Component* host, coro::coroutine_handle<Task::promise_type> h, Component* owner = nullptr);
    void Resume(TaskCore* t);
    void AfterResume(TaskCore* t);
    void Finish(TaskCore* t);
    void Destroy(TaskCore* t);
    bool Ready(TaskCore* t, Phase phase) const;
    static bool ChainExecuting(const TaskCore* t);
    void Compact();

    std::vector<TaskCore*> _tasks;
    size_t _count = 0;
    int _phaseDepth = 0;
    bool _dirty = false;
    bool _inEndOfFrame = false;
    int64_t _fixedSteps = 0;
};

} // namespace Orvane
