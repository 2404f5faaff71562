/*
 * Pins down when component hooks run and when objects really disappear, along with transforms,
 * lookup, scene switches and templates. Recorder components append "tag:Hook" to the shared
 * g_calls list, and tests compare the whole list, so a missing, extra or misplaced call fails.
 * StepFrames drives the engine: creating and enabling take effect at once, while Start,
 * destruction and scene switches wait for a frame. Tests often clear g_calls midway so that the
 * next comparison covers just the step at hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ":Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
    void Start() override { g_calls.push_back(tag + ":Start"); }
    void Update() override { g_calls.push_back(tag + ":Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
};

class Lifecycle : public Testing::EngineTest {
protected:
    // g_calls outlives each test, so entries from an earlier one would otherwise spoil the first
    // comparison.
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    // Awake and OnEnable have already run inside AddComponent, before any frame; Start has not.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    g_calls.clear();
    Destroy(go);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"})) << "a pending object is not ticked";
}

// Creates its child in its first Update only, so the log holds the calls of a single Recorder.
struct Spawner : Component {
    int frames = 0;
    void Update() override {
        if (++frames == 1) GameObject::Create("child")->AddComponent<Recorder>("b");
    }
};

TEST_F(Lifecycle, ObjectCreatedDuringUpdateJoinsNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Awake", "b:OnEnable"})) << "no late update before Start";
    g_calls.clear();
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Start", "b:Update", "b:LateUpdate"}));
}

// Holds the victim by Ref, which reads null once the object is deleted, so later updates do not
// destroy it again.
struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
        if (victim) Destroy(victim.Get());
    }
};

TEST_F(Lifecycle, DestroyedDuringUpdateIsSkippedAndDeletedAtEndOfFrame) {
    GameObject* k = GameObject::Create("k");
    GameObject* v = GameObject::Create("v");
    Killer* killer = k->AddComponent<Killer>();
    v->AddComponent<Recorder>("v");
    killer->victim = v;
    Ref<GameObject> ref(v);
    // Drops v:Awake and v:OnEnable, logged while the objects were set up.
    g_calls.clear();
    // v:Start is still logged, so Start ran before the killer's Update marked the victim; the
    // victim's own Update never runs.
    StepFrames(1);
    // The victim updates after the killer in the same frame: it is already pending and skipped.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"v:Start", "v:OnDisable", "v:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("v"), nullptr);
}

TEST_F(Lifecycle, RefReadsNullAfterDestructionEvenWhenSlotIsReused) {
    GameObject* a = GameObject::Create("a");
    Recorder* r = a->AddComponent<Recorder>();
    Ref<GameObject> ra(a);
    Ref<Recorder> rr(r);
    Destroy(a);
    EXPECT_TRUE(ra) << "still alive until the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rr);
    // If the new object lands in the old slot, the old Ref must still read null rather than point
    // at the newcomer.
    GameObject* b = GameObject::Create("b");  // likely reuses the freed slot
    EXPECT_FALSE(ra);
    EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(Lifecycle, HidingPropagatesToChildrenAndAwakeWaitsForActivation) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->GetTransform());
    child->AddComponent<Recorder>("c");
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Hiding the parent leaves the child's own flag set; that flag lets the child come back when
    // the parent is shown again.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnDisable"}));

    GameObject* late = GameObject::Create("late", parent->GetTransform());
    late->AddComponent<Recorder>("late");
    EXPECT_EQ(g_calls.size(), 1u) << "no Awake on an inactive object";
    g_calls.clear();
    parent->SetActive(true);
    // The existing child only gets OnEnable, because its Awake ran long ago; the late one gets its
    // postponed Awake first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnEnable", "late:Awake", "late:OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentIsNotTicked) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    StepFrames(1);
    g_calls.clear();
    r->Enabled(false);
    StepFrames(2);
    // Two frames add no Update or LateUpdate; the sole entry comes from switching the component
    // off.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:OnDisable"}));
}

TEST_F(Lifecycle, TransformsComposeAndReparentKeepsWorldPose) {
    GameObject* p = GameObject::Create("p");
    p->GetTransform()->LocalPosition({10, 0, 0});
    p->GetTransform()->LocalEulerAngles({0, 90, 0});
    GameObject* c = GameObject::Create("c", p->GetTransform());
    c->GetTransform()->LocalPosition({0, 0, 1});
    // The 90 degree turn about y takes the local offset (0, 0, 1) to (1, 0, 0); adding the
    // parent's (10, 0, 0) gives (11, 0, 0).
    Vector3 w = c->GetTransform()->Position();
    EXPECT_NEAR(w.x, 11, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // Detaching must rewrite the local position, since the parent's offset and turn no longer
    // apply.
    c->GetTransform()->SetParent(nullptr);
    Vector3 w2 = c->GetTransform()->Position();
    EXPECT_NEAR(w2.x, 11, 1e-4);
    EXPECT_EQ(c->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(p->GetTransform()->ChildCount(), 0);
}

TEST_F(Lifecycle, EulerRoundTripsAndFindWorksByNameTagAndPath) {
    // The angles stay well away from a 90 degree pitch, where several Euler triples describe the
    // same rotation and the round trip could give another one.
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Vector3 e = q.EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);

    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", mid->GetTransform());
    leaf->Tag("Goal");
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(GameObject::FindWithTag("Goal"), leaf);
    mid->SetActive(false);
    // The leaf's own flag is still set, but Find passes over objects hidden by a parent.
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
}

TEST_F(Lifecycle, SceneSwitchKeepsDontDestroyOnLoadObjects) {
    int built = 0;
    // The builder runs when the scene is switched to, not when it is registered; `built` counts
    // those runs.
    SceneManager::Register("One", [&](Scene&) {
        ++built;
        GameObject::Create("inOne")->AddComponent<Recorder>("one");
    });
    SceneManager::Register("Two", [&](Scene&) { GameObject::Create("inTwo"); });
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("One");
    EXPECT_EQ(built, 0) << "switches at the end of the frame";
    StepFrames(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
    ASSERT_NE(GameObject::Find("inOne"), nullptr);
    g_calls.clear();
    auto op = SceneManager::LoadSceneAsync("Two");
    // While activation is held back, progress stays at 0.9 and the old scene keeps ticking.
    op->AllowSceneActivation(false);
    StepFrames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->AllowSceneActivation(true);
    StepFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(GameObject::Find("inOne"), nullptr);
    EXPECT_NE(GameObject::Find("inTwo"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    // inOne was created at the end of the earlier frame, so its Start falls here. Four update
    // pairs follow, three held frames plus the switching one, and then the old scene is torn down.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one:Start", "one:Update", "one:LateUpdate", "one:Update", "one:LateUpdate",
                                                 "one:Update", "one:LateUpdate", "one:Update", "one:LateUpdate",
                                                 "one:OnDisable", "one:OnDestroy"}));
}

TEST_F(Lifecycle, TemplatesBuildFreshCopies) {
    // The builder is called anew for each Instantiate, so the copies share no objects.
    Templates::Register("Prefabs/Thing", [](Transform* parent) {
        GameObject* g = GameObject::Create("Thing", parent);
        GameObject::Create("Part", g->GetTransform());
        return g;
    });
    GameObject* holder = GameObject::Create("holder");
    GameObject* a = Instantiate("Prefabs/Thing", holder->GetTransform());
    GameObject* b = Instantiate("Prefabs/Thing", holder->GetTransform());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 2);
    EXPECT_NE(a->GetTransform()->Find("Part"), nullptr);
    // An unregistered name gives null rather than an error.
    EXPECT_EQ(Instantiate("Prefabs/Missing"), nullptr);
}

} // namespace
} // namespace Orvane
