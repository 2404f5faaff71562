#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/tasks/FramePool.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

struct Host : Component {};

struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
};

class Tasks : public Testing::EngineTest {
protected:
    Host* NewHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

Task WaitThenMark(float s, bool* done) {
    co_await WaitForSeconds(s);
    *done = true;
}

TEST_F(Tasks, WaitForSecondsEndsAtItsBoundaryNotBefore) {
    bool done = false;
    NewHost()->StartTask(WaitThenMark(0.5f, &done));
    StepFrames(29);  // 0.483 s
    EXPECT_FALSE(done) << "just below the boundary";
    StepFrames(1);   // 0.500 s
    EXPECT_TRUE(done) << "at the boundary";
}

TEST_F(Tasks, WaitJustPastAFrameTakesTheNextFrame) {
    bool done = false;
    NewHost()->StartTask(WaitThenMark(0.51f, &done));
    StepFrames(30);
    EXPECT_FALSE(done);
    StepFrames(1);
    EXPECT_TRUE(done);
}

Task Realtime(bool* done) {
    co_await WaitForSecondsRealtime(0.5f);
    *done = true;
}

TEST_F(Tasks, TimeScaleZeroStopsScaledWaitsButNotRealtimeWaits) {
    bool scaled = false, real = false;
    Host* h = NewHost();
    h->StartTask(WaitThenMark(0.5f, &scaled));
    h->StartTask(Realtime(&real));
    Time::TimeScale(0);
    StepFrames(60);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::TimeScale(1);
    StepFrames(30);
    EXPECT_TRUE(scaled);
}

Task Sleeper(int* after, int* guards) {
    Guard g{guards};
    co_await WaitForSeconds(1.0f);
    ++*after;
}

TEST_F(Tasks, HidingTheHostEndsItsTasksAndSkipsCodeAfterTheWait) {
    int after = 0, guards = 0;
    Host* h = NewHost();
    TaskHandle t = h->StartTask(Sleeper(&after, &guards));
    EXPECT_TRUE(t.IsRunning());
    StepFrames(10);
    h->GetGameObject()->SetActive(false);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(guards, 1) << "the frame's locals are destroyed";
    h->GetGameObject()->SetActive(true);
    StepFrames(120);
    EXPECT_EQ(after, 0);
}

TEST_F(Tasks, DestroyingTheHostEndsItsTasks) {
    int after = 0, guards = 0;
    Host* h = NewHost();
    TaskHandle t = h->StartTask(Sleeper(&after, &guards));
    Destroy(h->GetGameObject());
    StepFrames(1);
    EXPECT_FALSE(t.IsRunning());
    StepFrames(120);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(guards, 1);
}

struct Restarter : Component {
    TaskHandle worker;
    std::vector<int> log;
    int generation = 0;
    Task Work(int gen) {
        for (;;) {
            log.push_back(gen);
            co_await NextFrame{};
        }
    }
    Task Boss() {
        co_await NextFrame{};
        StopTask(worker);                 // stop one task from another ...
        worker = StartTask(Work(++generation));  // ... and start a fresh one in its place
    }
};

TEST_F(Tasks, ATaskStopsAndRestartsAnother) {
    auto* r = GameObject::Create("r")->AddComponent<Restarter>();
    r->worker = r->StartTask(r->Work(0));
    r->StartTask(r->Boss());
    StepFrames(3);
    // Work(0) ran at start; in frame 1 it ran once more before Boss (start order), then Work(1) began.
    EXPECT_EQ(r->log, (std::vector<int>{0, 0, 1, 1, 1}));
}

Task Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await WaitForSeconds(0.1f);
    log->push_back("child end");
}
Task Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent end");
}

TEST_F(Tasks, NestedTaskResumesParentWhenItFinishes) {
    std::vector<std::string> log;
    NewHost()->StartTask(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    StepFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Task SelfStopper(Host* h, int* after) {
    co_await NextFrame{};
    h->StopAllTasks();
    ++*after;  // still runs: a task that stops itself ends at its next wait
    co_await NextFrame{};
    ++*after;
}

TEST_F(Tasks, TaskThatStopsItsOwnHostEndsAtItsNextWait) {
    int after = 0;
    Host* h = NewHost();
    h->StartTask(SelfStopper(h, &after));
    StepFrames(5);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(h->RunningTaskCount(), 0);
}

Task WaitOther(TaskHandle other, bool* done) {
    co_await other;
    *done = true;
}

TEST_F(Tasks, AwaitingAnotherTaskByHandleAndPredicates) {
    bool first = false, second = false, until = false;
    Host* h = NewHost();
    TaskHandle a = h->StartTask(WaitThenMark(0.2f, &first));
    h->StartTask(WaitOther(a, &second));
    int counter = 0;
    h->StartTask([](int* c, bool* u) -> Task {
        co_await WaitUntil([c] { return *c >= 3; });
        *u = true;
    }(&counter, &until));
    StepFrames(2);
    counter = 3;
    EXPECT_FALSE(until);
    StepFrames(1);
    EXPECT_TRUE(until);
    StepFrames(12);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

Task EndOfFrameMark(std::vector<int>* log) {
    co_await WaitForEndOfFrame{};
    log->push_back(static_cast<int>(Time::FrameCount()));
    co_await WaitForEndOfFrame{};
    log->push_back(static_cast<int>(Time::FrameCount()));
}

TEST_F(Tasks, EndOfFrameWaitsResumeOncePerFrame) {
    std::vector<int> log;
    StepFrames(1);
    NewHost()->StartTask(EndOfFrameMark(&log));
    StepFrames(2);
    EXPECT_EQ(log, (std::vector<int>{2, 3}));
}

TEST_F(Tasks, StartingOnAnInactiveHostDoesNothing) {
    bool done = false;
    Host* h = NewHost();
    h->GetGameObject()->SetActive(false);
    TaskHandle t = h->StartTask(WaitThenMark(0.1f, &done));
    EXPECT_FALSE(t.IsRunning());
    StepFrames(20);
    EXPECT_FALSE(done);
}

TEST_F(Tasks, FixedStepRunsFiftyTimesASecondAndClampsLongFrames) {
    struct Fixed : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    StepFrames(60);
    EXPECT_NEAR(f->n, 50, 1);
    f->n = 0;
    StepFrames(1, 5.0);  // a 5 s hitch is clamped to a third of a second
    EXPECT_LE(f->n, 17);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-4);
}

} // namespace
} // namespace Orvane

namespace Orvane {
namespace {
Task LongChild() { co_await WaitForSeconds(10.0f); }
Task ParentOfLongChild() { co_await LongChild(); }

TEST_F(Tasks, StoppingAllTasksOfAHostWithANestedTaskFreesBothOnce) {
    Host* h = NewHost();
    h->StartTask(ParentOfLongChild());
    EXPECT_EQ(h->RunningTaskCount(), 2) << "the parent and its nested task";
    h->StopAllTasks();  // the parent's stop frees the nested task that the list also names
    EXPECT_EQ(h->RunningTaskCount(), 0);
    h->StartTask(ParentOfLongChild());
    Destroy(h->GetGameObject());
    StepFrames(1);
}
} // namespace
} // namespace Orvane

namespace Orvane {
namespace {

// Task frames come back by size: a freed frame serves the next task of its size, larger sizes and
// other sizes get their own. (Under AddressSanitizer every frame goes to the heap, so the sanitizer
// sees each one freed; the pool is then a pass-through.)
// A runner whose member coroutine another object hosts (as a HUD hosts the player's movement).
struct Runner : Component {
    int steps = 0;
    bool afterWait = false;
    Task Walk(float wait) {
        for (;;) {
            co_await WaitForSeconds(wait);
            ++steps;  // reads `this`: must never run once the runner is gone
            afterWait = true;
        }
    }
};

TEST_F(Tasks, DestroyingTheOwnerOfAHostedCoroutineEndsItBeforeItResumes) {
    Host* hud = NewHost("hud");
    std::vector<Runner*> runners;
    for (int i = 0; i < 8; ++i) runners.push_back(GameObject::Create("runner")->AddComponent<Runner>());
    for (Runner* r : runners) hud->StartTask(r->Walk(0.25f), r);
    StepFrames(20);
    for (Runner* r : runners) EXPECT_EQ(r->steps, 1);
    ASSERT_EQ(hud->RunningTaskCount(), 8);
    // Half of them go while their walks wait; the host keeps the others.
    for (size_t i = 0; i < runners.size(); i += 2) Destroy(runners[i]->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(hud->RunningTaskCount(), 4);
    StepFrames(30);
    for (size_t i = 1; i < runners.size(); i += 2) EXPECT_EQ(runners[i]->steps, 3);
    // The host going ends the rest; their owners stay.
    Destroy(hud->GetGameObject());
    StepFrames(30);
    for (size_t i = 1; i < runners.size(); i += 2) EXPECT_EQ(runners[i]->steps, 3);
}

TEST_F(Tasks, AnOwnerAlreadyBeingDestroyedStartsNothing) {
    Host* hud = NewHost("hud");
    Runner* r = GameObject::Create("runner")->AddComponent<Runner>();
    Destroy(r->GetGameObject());
    EXPECT_FALSE(hud->StartTask(r->Walk(0.1f), r).IsRunning());
    StepFrames(2);
    EXPECT_EQ(hud->RunningTaskCount(), 0);
}

Task Count(int* n, int* ended) {
    Guard g{ended};
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

struct SlotHost : Component {
    TaskSlot slot;
};

TEST_F(Tasks, ATaskSlotStopsItsTaskWhenRestartedStoppedOrDestroyed) {
    SlotHost* h = GameObject::Create("slot")->AddComponent<SlotHost>();
    int a = 0, b = 0, ended = 0;
    h->slot.Start(h, Count(&a, &ended));
    StepFrames(3);
    EXPECT_EQ(a, 4);
    h->slot.Start(h, Count(&b, &ended));  // the new one replaces the old
    EXPECT_EQ(ended, 1);
    StepFrames(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(h->RunningTaskCount(), 1);
    h->slot.Stop();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(h->slot.IsRunning());
    h->slot.Start(h, Count(&b, &ended));
    Destroy(h->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(ended, 3);
}

TEST_F(Tasks, AReleasedTaskRunsOnAndTheNextOfItsKindLeavesItAlone) {
    SlotHost* h = GameObject::Create("slot")->AddComponent<SlotHost>();
    int a = 0, b = 0, ended = 0;
    h->slot.Start(h, Count(&a, &ended));
    h->slot.Release();
    EXPECT_FALSE(h->slot.IsRunning());
    h->slot.Start(h, Count(&b, &ended));
    StepFrames(2);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    h->slot.Stop();  // only its own
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(h->RunningTaskCount(), 1);
    Destroy(h->GetGameObject());  // the host still ends the released one
    StepFrames(1);
    EXPECT_EQ(ended, 2);
}

TEST(TaskFramePoolTest, AFreedFrameServesTheNextOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "pooling is off under the address sanitizer";
#else
    void* a = TaskFramePool::Allocate(200);
    TaskFramePool::Release(a, 200);
    void* b = TaskFramePool::Allocate(250);  // the same 64-byte class (193..256 bytes)
    EXPECT_EQ(a, b);
    void* c = TaskFramePool::Allocate(200);
    EXPECT_NE(b, c);
    std::memset(b, 1, 250);
    std::memset(c, 2, 200);
    TaskFramePool::Release(b, 250);
    TaskFramePool::Release(c, 200);
    void* big = TaskFramePool::Allocate(64 * 1024);  // beyond the pooled sizes: straight from the heap
    std::memset(big, 3, 64 * 1024);
    TaskFramePool::Release(big, 64 * 1024);
#endif
}

} // namespace
} // namespace Orvane
