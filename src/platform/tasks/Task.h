#pragma once
// Step-wise tasks: C++20 coroutines hosted by a component and resumed by the engine's frame loop.
//
//   Task Round() { co_await WaitForSeconds(1.5f); ... }
//   TaskHandle h = StartTask(Round());
//
// Stopping a task destroys its coroutine frame: code after the co_await it sleeps in never runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/tasks/Coroutine.h"
#include "platform/tasks/FramePool.h"

namespace Orvane {

class Component;
class Task;
struct TaskCore;

// Awaitables. WaitForSeconds uses scaled game time; the others are what their names say.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

// A weak handle to a started task; stale handles read as not running.
class TaskHandle {
public:
    TaskHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const TaskHandle&) const = default;
    void Reset() { _slot = _generation = 0; }

private:
    friend class TaskScheduler;
    friend struct TaskCore;
    TaskHandle(uint32_t slot, uint32_t gen) : _slot(slot), _generation(gen) {}
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

enum class WaitKind : uint8_t {
    None,         // runnable in the next task phase
    NextFrame,
    Seconds,
    Realtime,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Child,        // a nested task started by co_await
    Other,        // another task, by handle
    Done,
};

struct TaskCore {
    coro::coroutine_handle<> handle;
    Component* host = nullptr;
    Component* owner = nullptr;  // whose member coroutine runs, when not the host's
    TaskCore* parent = nullptr;  // set while this task runs as a nested task of `parent`
    TaskCore* child = nullptr;
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    double waitUntilTime = 0;
    std::function<bool()> predicate;
    TaskHandle other;
    uint32_t slot = 0;
    uint32_t generation = 0;
    size_t index = 0;  // position in the scheduler's list
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
    bool registered = false;
};

class Task {
public:
    struct promise_type {
        TaskCore core;
        static void* operator new(std::size_t bytes) { return TaskFramePool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { TaskFramePool::Release(frame, bytes); }
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            core.finished = true;
            core.wait = WaitKind::Done;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            TaskCore* core;
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForEndOfFrame);
        Awaiter await_transform(WaitForFixedUpdate);
        Awaiter await_transform(WaitForSeconds w);
        // A cached wait; null waits for the next frame.
        Awaiter await_transform(const WaitForSeconds* w);
        // An optional wait; none waits for the next frame.
        Awaiter await_transform(std::optional<WaitForSeconds> w) {
            return w ? await_transform(*w) : await_transform(NextFrame{});
        }
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        struct ChildAwaiter {
            TaskCore* core;
            Task* child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(coro::coroutine_handle<>);
            void await_resume() const noexcept {}
        };
        // Runs `child` as a nested task; the parent goes on when it finishes.
        ChildAwaiter await_transform(Task&& child) { return {&core, &child}; }
        Awaiter await_transform(TaskHandle other);
    };

    Task() = default;
    Task(Task&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Task() {
        if (_handle) _handle.destroy();
    }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    friend class TaskScheduler;
    explicit Task(coro::coroutine_handle<promise_type> h) : _handle(h) {}
    coro::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }
    coro::coroutine_handle<promise_type> _handle;
};

// A task kept in a member of its host: starting another through it stops the one before, and the
// task stops when the member goes (with its host) or is stopped through it.
//
//   TaskSlot _move;   ...   _move.Start(this, Move());
class TaskSlot {
public:
    TaskSlot() = default;
    ~TaskSlot() { Stop(); }
    TaskSlot(const TaskSlot&) = delete;
    TaskSlot& operator=(const TaskSlot&) = delete;

    // Stops the task held so far, then starts `task` hosted by `host`. With `owner`, the task runs
    // another object's member coroutine and also ends when that object is destroyed.
    void Start(Component* host, Task task, Component* owner = nullptr);
    void Stop();
    // Lets the task run on without the slot: it no longer counts as this slot's (a task past the
    // point where a new one of its kind should replace it).
    void Release() { _handle.Reset(); }
    bool IsRunning() const { return _handle.IsRunning(); }
    explicit operator bool() const { return IsRunning(); }
    TaskHandle Handle() const { return _handle; }

private:
    TaskHandle _handle;
};

// Wraps a callable into a task: `StartTask(MakeTask([]{ ... }))` is rarely needed but handy in tests.
Task InvokeAfter(float seconds, std::function<void()> action);

} // namespace Orvane
