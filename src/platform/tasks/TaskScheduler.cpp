/*
 * Runs coroutine tasks step by step on the frame loop. Start registers a task's core in the slot
 * table, the task list and its host's list, then resumes it up to its first wait. Each co_await
 * goes through an await_transform that records in the core what the task waits for; RunPhase later
 * resumes the tasks that Ready lets through. Finished and stopped tasks end in Destroy, which
 * unlinks the core and frees the frame. List entries are only nulled there, and Compact closes the
 * gaps once no phase is running.
 */
#include "platform/tasks/TaskScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SlotMap.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
// One table for the whole process, so a TaskHandle can be resolved without knowing its scheduler.
SlotMap<TaskCore*>& Slots() {
    static SlotMap<TaskCore*> map;
    return map;
}
// Lets a clock that lands just short of the deadline through rounding still count: a wait until
// 1.5 is over at 1.49999995.
constexpr double kTimeEpsilon = 1e-7;

TaskScheduler& Scheduler() { return Engine::Instance()->Tasks(); }
} // namespace

bool TaskHandle::IsRunning() const { return TaskScheduler::Resolve(*this) != nullptr; }

TaskCore* TaskScheduler::Resolve(TaskHandle h) {
    TaskCore* const* core = Slots().Find({h._slot, h._generation});
    return core ? *core : nullptr;
}

TaskScheduler::~TaskScheduler() { StopEverything(); }

// The core lives in the promise, inside the coroutine frame, so the pointers stored here are valid
// only until Destroy frees that frame.
TaskCore* TaskScheduler::Register(Component* host, coro::coroutine_handle<Task::promise_type> h, Component* owner) {
    TaskCore* core = &h.promise().core;
    core->handle = h;
    core->host = host;
    // An owner equal to the host is not recorded, as the host's own list already covers the task.
    if (owner && owner != host) {
        core->owner = owner;
        owner->_ownedTasks.push_back(core);
    }
    SlotKey key = Slots().Acquire();
    core->slot = key.slot;
    core->generation = key.generation;
    Slots()[key.slot] = core;
    // Destroy finds the list entry through this index, so it must always match the position in
    // _tasks.
    core->index = _tasks.size();
    core->registered = true;
    _tasks.push_back(core);
    ++_count;
    if (host) {
        // A component's later tasks (a nested wait, a second move) then fit in its first allocation.
        if (host->_tasks.capacity() < 4) host->_tasks.reserve(4);
        host->_tasks.push_back(core);
    }
    return core;
}

// Runs the task at once, up to its first wait, before returning. When the start is refused, the
// Task parameter still holds the frame and destroys it unrun.
TaskHandle TaskScheduler::Start(Component* host, Task task, Component* owner) {
    if (!task.Valid()) return {};
    if (host && !host->GetGameObject()->ActiveInHierarchy()) {
        Log::Warning("Task couldn't be started because the object '" + host->Name() + "' is inactive");
        return {};
    }
    if (owner && owner->IsDestroyPending()) return {};
    TaskCore* core = Register(host, task.Release(), owner);
    // Copied before Resume, because a task that finishes in its first run takes core with it. The
    // lookup below then fails and the caller gets an empty handle.
    TaskHandle handle(core->slot, core->generation);
    Resume(core);
    return Resolve(handle) ? handle : TaskHandle{};
}

bool TaskScheduler::StartChild(TaskCore* parent, Task child) {
    if (!child.Valid()) return false;
    // The nested task shares the parent's host but gets no owner of its own.
    TaskCore* core = Register(parent->host, child.Release());
    core->parent = parent;
    TaskHandle handle(core->slot, core->generation);
    Resume(core);
    // The result goes back through await_suspend: false lets the parent continue straight away,
    // true leaves it suspended. The link to the child is made only now, so a child that finishes
    // in its first run does not make Finish resume a parent that is still executing.
    if (!Resolve(handle)) return false;  // finished (or stopped) at once: the parent goes on
    parent->child = core;
    parent->wait = WaitKind::Child;
    return true;
}

void TaskScheduler::Resume(TaskCore* t) {
    t->executing = true;
    t->wait = WaitKind::None;
    // The final suspend point always suspends, so the frame is still there to be read when a
    // finished coroutine returns here.
    t->handle.resume();
    t->executing = false;
    AfterResume(t);
}

// Looks from t down through its nested tasks. A frame may be destroyed only while it is suspended,
// so callers ask this first.
bool TaskScheduler::ChainExecuting(const TaskCore* t) {
    for (; t; t = t->child)
        if (t->executing) return true;
    return false;
}

void TaskScheduler::AfterResume(TaskCore* t) {
    if (t->finished) {
        Finish(t);
        return;
    }
    // Picks the outermost ancestor asked to stop, since destroying it takes its nested tasks
    // along. If A awaits B, B awaits C, and A is stopped while C runs, the walk from C ends with A
    // as top.
    TaskCore* top = nullptr;
    for (TaskCore* a = t; a; a = a->parent)
        if (a->stopRequested) top = a;
    if (top && !ChainExecuting(top) && (!top->parent || !top->parent->executing)) Destroy(top);
}

void TaskScheduler::Finish(TaskCore* t) {
    TaskCore* parent = t->parent;
    // Worked out before Destroy frees t. It holds only for a parent suspended on this very child.
    bool resumeParent = parent && parent->child == t && parent->wait == WaitKind::Child;
    if (parent && parent->child == t) parent->child = nullptr;
    Destroy(t);
    // The parent goes on within the same call, not in the next frame.
    if (resumeParent && !parent->stopRequested) Resume(parent);
    else if (resumeParent) AfterResume(parent);
}

void TaskScheduler::Destroy(TaskCore* t) {
    // Makes a second call on the same task harmless while its frame is being torn down.
    if (!t->registered) return;
    t->registered = false;
    // Both links are cut first, so the child's own Destroy does not reach back into t.
    if (t->child) {
        TaskCore* c = t->child;
        t->child = nullptr;
        c->parent = nullptr;
        Destroy(c);
    }
    if (t->parent && t->parent->child == t) t->parent->child = nullptr;
    // The slot, list and component entries go before the frame does, so code run by the frame's
    // destructors already sees this task's handle as not running.
    Slots()[t->slot] = nullptr;
    Slots().Release(t->slot);
    // Nulled rather than erased, because RunPhase may be walking the list by index.
    _tasks[t->index] = nullptr;
    _dirty = true;
    --_count;
    if (t->host) {
        auto& v = t->host->_tasks;
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
    if (t->owner) {
        auto& v = t->owner->_ownedTasks;
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
    // The frame's locals are destroyed here, so scope guards of the task run now.
    t->handle.destroy();
    // The core is gone with the frame, so t must not be used from here on.
    if (_phaseDepth == 0) Compact();
}

void TaskScheduler::Stop(TaskHandle handle) {
    TaskCore* t = Resolve(handle);
    if (!t || t->stopRequested) return;
    // A task (or its nested chain) that is running right now ends when it next waits.
    t->stopRequested = true;
    if (ChainExecuting(t) || (t->parent && t->parent->executing)) return;
    // A nested task stopped on its own lets its parent go on, as if it had finished.
    TaskCore* parent = t->parent;
    bool resumeParent = parent && parent->wait == WaitKind::Child && parent->child == t;
    Destroy(t);
    if (resumeParent) {
        // Unlike after a normal finish, the parent waits for a later frame: with the child stopped
        // in frame 100, Ready lets the parent run in the Update phase of frame 101.
        parent->wait = WaitKind::None;
        parent->waitFrame = Time::FrameCount();
    }
}

void TaskScheduler::StopAll(Component* host) {
    if (!host) return;
    // Handles, not pointers: stopping a task also frees its nested tasks, and destructors may start or
    // stop others.
    std::vector<TaskHandle> handles;
    handles.reserve(host->_tasks.size());
    for (TaskCore* t : host->_tasks) handles.push_back(TaskHandle(t->slot, t->generation));
    // Each handle is looked up afresh, so one whose task has ended in the meantime does nothing.
    for (TaskHandle h : handles) Stop(h);
}

void TaskScheduler::StopForDestroy(Component* c) {
    if (!c) return;
    StopAll(c);
    // The owner goes away now: a task that is running at this moment (and so ends at its next wait)
    // must not reach back into it.
    std::vector<TaskHandle> handles;
    handles.reserve(c->_ownedTasks.size());
    for (TaskCore* t : c->_ownedTasks) {
        // Without an owner, Destroy leaves _ownedTasks alone, which is why the list is cleared by
        // hand below.
        t->owner = nullptr;
        handles.push_back(TaskHandle(t->slot, t->generation));
    }
    c->_ownedTasks.clear();
    for (TaskHandle h : handles) Stop(h);
}

void TaskScheduler::StopEverything() {
    for (size_t i = 0; i < _tasks.size(); ++i)
        if (TaskCore* t = _tasks[i]; t && !t->parent) {
            t->stopRequested = true;
            if (!ChainExecuting(t)) Destroy(t);
        }
    Compact();
}

void TaskScheduler::SetWait(TaskCore* t, WaitKind kind) {
    t->wait = kind;
    switch (kind) {
    // A wait begun in frame 100's Update ends in that frame's EndOfFrame phase; one begun during
    // EndOfFrame itself is moved to frame 101.
    case WaitKind::EndOfFrame: t->waitFrame = Time::FrameCount() + (_inEndOfFrame ? 1 : 0); break;
    case WaitKind::FixedUpdate: t->waitFrame = _fixedSteps; break;
    default: t->waitFrame = Time::FrameCount(); break;
    }
}

// Says whether t may resume in this phase. The frame and step tests are strict for most waits, so
// a wait does not end in the frame or fixed step it began in.
bool TaskScheduler::Ready(TaskCore* t, Phase phase) const {
    if (t->stopRequested) return false;
    int64_t frame = Time::FrameCount();
    switch (t->wait) {
    case WaitKind::None: return phase == Phase::Update && frame > t->waitFrame;
    case WaitKind::NextFrame: return phase == Phase::Update && frame > t->waitFrame;
    case WaitKind::Seconds:
        return phase == Phase::Update && Time::TimeAsDouble() + kTimeEpsilon >= t->waitUntilTime;
    case WaitKind::Realtime:
        return phase == Phase::Update && Time::RealtimeSinceStartupAsDouble() + kTimeEpsilon >= t->waitUntilTime;
    // The predicate stands last, so it is called only in Update and not in the frame the wait
    // began.
    case WaitKind::Until: return phase == Phase::Update && frame > t->waitFrame && t->predicate();
    case WaitKind::While: return phase == Phase::Update && frame > t->waitFrame && !t->predicate();
    // Finishing and being stopped both count, since either way the handle no longer resolves.
    case WaitKind::Other: return phase == Phase::Update && !t->other.IsRunning();
    case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame && frame >= t->waitFrame;
    case WaitKind::FixedUpdate: return phase == Phase::FixedUpdate && _fixedSteps > t->waitFrame;
    // A parent waiting on a nested task is released by Finish or Stop, not by a phase.
    case WaitKind::Child:
    case WaitKind::Done: return false;
    }
    return false;
}

void TaskScheduler::RunPhase(Phase phase) {
    ++_phaseDepth;
    if (phase == Phase::EndOfFrame) _inEndOfFrame = true;
    // Tasks started during this pass are appended past n and wait for a later one. Entries are
    // fetched by index because such a start can reallocate the list.
    size_t n = _tasks.size();
    for (size_t i = 0; i < n; ++i) {
        TaskCore* t = _tasks[i];
        if (!t || t->executing || !Ready(t, phase)) continue;
        // Dropped before Resume, since the task may store a new predicate in its next wait.
        if (t->wait == WaitKind::Until || t->wait == WaitKind::While) t->predicate = nullptr;
        Resume(t);
    }
    if (phase == Phase::EndOfFrame) _inEndOfFrame = false;
    if (--_phaseDepth == 0) Compact();
}

// Moves the live tasks down in their existing order and renews each index: in [A, null, C], C goes
// from 2 to 1.
void TaskScheduler::Compact() {
    if (!_dirty) return;
    size_t w = 0;
    for (size_t r = 0; r < _tasks.size(); ++r)
        if (TaskCore* t = _tasks[r]) {
            t->index = w;
            _tasks[w++] = t;
        }
    _tasks.resize(w);
    _dirty = false;
}

// ---- awaiters ----

using Awaiter = Task::promise_type::Awaiter;

// The exception stops here. The coroutine then reaches its final suspend point as if it had
// returned, so a parent awaiting it goes on.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Task ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Task ended by an unknown exception");
    }
}

Awaiter Task::promise_type::await_transform(NextFrame) {
    Scheduler().SetWait(&core, WaitKind::NextFrame);
    return {&core};
}
Awaiter Task::promise_type::await_transform(WaitForEndOfFrame) {
    Scheduler().SetWait(&core, WaitKind::EndOfFrame);
    return {&core};
}
Awaiter Task::promise_type::await_transform(WaitForFixedUpdate) {
    Scheduler().SetWait(&core, WaitKind::FixedUpdate);
    return {&core};
}
Awaiter Task::promise_type::await_transform(WaitForSeconds w) {
    // A zero or negative wait still gives up one frame instead of running straight on.
    if (w.seconds <= 0) return await_transform(NextFrame{});
    Scheduler().SetWait(&core, WaitKind::Seconds);
    core.waitUntilTime = Time::TimeAsDouble() + w.seconds;
    return {&core};
}
Awaiter Task::promise_type::await_transform(const WaitForSeconds* w) {
    if (!w) return await_transform(NextFrame{});
    return await_transform(*w);
}
Awaiter Task::promise_type::await_transform(WaitForSecondsRealtime w) {
    if (w.seconds <= 0) return await_transform(NextFrame{});
    Scheduler().SetWait(&core, WaitKind::Realtime);
    core.waitUntilTime = Time::RealtimeSinceStartupAsDouble() + w.seconds;
    return {&core};
}
Awaiter Task::promise_type::await_transform(WaitUntil w) {
    Scheduler().SetWait(&core, WaitKind::Until);
    core.predicate = std::move(w.predicate);
    return {&core};
}
Awaiter Task::promise_type::await_transform(WaitWhile w) {
    Scheduler().SetWait(&core, WaitKind::While);
    core.predicate = std::move(w.predicate);
    return {&core};
}
Awaiter Task::promise_type::await_transform(TaskHandle other) {
    // An empty or ended handle also costs one frame.
    if (!other.IsRunning()) return await_transform(NextFrame{});
    Scheduler().SetWait(&core, WaitKind::Other);
    core.other = other;
    return {&core};
}

// Starting a nested task happens after the parent is suspended, so the child may run at once.
bool Task::promise_type::ChildAwaiter::await_suspend(coro::coroutine_handle<>) {
    return Scheduler().StartChild(core, std::move(*child));
}

// The parameters are kept in the coroutine frame, so action lives until the task ends. Stopping
// the task during the wait means action is not called.
Task InvokeAfter(float seconds, std::function<void()> action) {
    co_await WaitForSeconds(seconds);
    if (action) action();
}

} // namespace Orvane
