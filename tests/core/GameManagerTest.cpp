/*
 * Runs the game core frame by frame to check what it promises the objects attached to it.
 * GameManager::Instance() brings up the core, after which managers are walked on each frame, pause
 * listeners are told of changes, and the network state is polled. The remaining tests cover
 * delayed calls, objects that persist across scene loads, and the sibling component lookup.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CommonBehaviour.h"
#include "core/GameManager.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Log.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

class Core : public Testing::EngineTest {};

// Constructing one is enough to have it called each frame; the tests never register it by hand.
struct CountingManager : BaseManager, ManagerUpdate, ManagerLateUpdate {
    int updates = 0, lates = 0;
    std::function<void()> onUpdate;
    void OnManagerUpdate() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void OnManagerLateUpdate() override { ++lates; }
};

TEST_F(Core, SecondCoreDestroysItselfAndTheFirstKeepsItsState) {
    GameManager* gm = GameManager::Instance();
    CountingManager m;
    // The paused state is the mark to look for: a second copy that took over or reset the core
    // would lose it.
    gm->Pause(false);
    GameObject* other = GameObject::Create("another");
    other->AddComponent<GameManager>();
    StepFrames(1);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(GameObject::Find("another"), nullptr);
    EXPECT_TRUE(gm->IsPause());
    EXPECT_EQ(gm->UpdateCount(), 2u) << "reachability and the counting manager";
    gm->UnPause();
}

struct Listener : IPause, IUnPause {
    int pauses = 0, resumes = 0;
    void Pause() override { ++pauses; }
    void UnPause() override { ++resumes; }
};

TEST_F(Core, PauseTwiceNotifiesOnceAndUnPauseRestoresTimeScale) {
    GameManager* gm = GameManager::Instance();
    Listener l;
    gm->AddPauseResumeInterface(&l);
    // Added twice on purpose: one pause must still give one call.
    gm->AddPauseResumeInterface(&l);
    gm->Pause(true);
    // Already paused, so this neither notifies again nor clears the tutorial flag set by the first
    // call.
    gm->Pause(false);
    EXPECT_TRUE(gm->IsTutorialPause());
    EXPECT_EQ(l.pauses, 1);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    gm->UnPause();
    EXPECT_FALSE(gm->IsPause());
    EXPECT_FALSE(gm->IsTutorialPause());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(l.resumes, 1);
    gm->RemovePauseResumeInterface(&l);
    gm->Pause(false);
    EXPECT_EQ(l.pauses, 1);
    gm->UnPause();
}

TEST_F(Core, ReachabilityChangeIsReportedOnceOnTheFirstFrame) {
    Reachability::SetOverride(Reachability::ViaLocalAreaNetwork);
    GameManager::Instance();
    std::vector<int> seen;
    GameManager::NetworkState()->StateChangeCallback += [&](int v) { seen.push_back(v); };
    // The override is in place, but the state is still offline because it is read during a frame.
    EXPECT_FALSE(GameManager::NetworkState()->IsOnLine());
    StepFrames(5);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_TRUE(GameManager::NetworkState()->IsOnLine());
    Reachability::SetOverride(Reachability::NotReachable);
    StepFrames(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

TEST_F(Core, ManagerAddedDuringTheWalkIsCalledInTheSamePass) {
    GameManager::Instance();
    CountingManager first;
    std::unique_ptr<CountingManager> late;
    first.onUpdate = [&] {
        // Builds a manager while the list is being walked, so the walk must allow the list to grow
        // under it and reach the new entry.
        if (!late) late = std::make_unique<CountingManager>();
    };
    StepFrames(1);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->updates, 1);
    EXPECT_EQ(first.lates, 1);
    late.reset();  // a destroyed manager leaves the lists
    StepFrames(1);
    EXPECT_EQ(first.updates, 2);
}

struct Behaviour : CommonBehaviour {};

TEST_F(Core, InvokeIsCancelledByStopAllTasksAndStopAllIsLogged) {
    auto* b = GameObject::Create("Hero")->AddComponent<Behaviour>();
    int ran = 0;
    b->Invoke([&] { ++ran; }, 0.5f);
    StepFrames(10);
    Log::StartCapture();
    b->StopAllTasks();
    EXPECT_TRUE(Log::CapturedContains("Stop All Hero"));
    StepFrames(60);
    EXPECT_EQ(ran, 0);
    // Shows that 30 frames are enough for a 0.5 s call, so the 60 above would have exposed one
    // that survived.
    b->Invoke([&] { ++ran; }, 0.5f);
    StepFrames(30);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(b->ToString(), "[Behaviour] Hero");
}

struct Single : DontDestroyOnLoadObject<Single> {};

TEST_F(Core, DontDestroyOnLoadObjectKeepsTheFirstAndSurvivesLoads) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent->GetTransform());
    Single* first = a->AddComponent<Single>();
    EXPECT_EQ(Single::Instance(), first);
    // A child would be destroyed with its parent by the scene load below, so the object must
    // become a root.
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr) << "detached";
    GameObject::Create("b")->AddComponent<Single>();
    EXPECT_EQ(Single::Instance(), first);
    SceneManager::Register("Empty", [](Scene&) {});
    SceneManager::LoadScene("Empty");
    StepFrames(2);
    EXPECT_EQ(Single::Instance(), first);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
}

struct Cached : CommonBehaviour {};
TEST_F(Core, ComponentCacheFindsSiblingsAndDoesNotCacheMisses) {
    GameObject* g = GameObject::Create("g");
    auto* c = g->AddComponent<Cached>();
    // Asked before the sibling exists: a remembered null would make the second lookup fail.
    EXPECT_EQ(c->GetComponentCache<Behaviour>(), nullptr);
    auto* b = g->AddComponent<Behaviour>();
    EXPECT_EQ(c->GetComponentCache<Behaviour>(), b);
}

} // namespace
} // namespace Orvane
