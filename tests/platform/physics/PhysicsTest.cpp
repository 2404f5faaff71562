/*
 * Places box colliders in a running engine, steps frames and checks which trigger enters, ray hits
 * and point hits come out. Enters are found in fixed steps, so a test moves its objects, steps,
 * and then reads the tags its TriggerLog collected. Ray and point queries are called directly and
 * return their result at once. The last test compares the engine's enters with a plain check of
 * every pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace Orvane {

namespace {
constexpr int kPickLayer = Layers::FirstUserLayer;  // any layer above the engine's own

// Keeps one entry for each enter, duplicates included, so Count can tell a single enter from a
// repeated one. Objects are told apart by tag, not by name.
class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { tags.push_back(other.GetGameObject()->Tag()); }
    int Count(const std::string& tag) const { return static_cast<int>(std::count(tags.begin(), tags.end(), tag)); }
    std::vector<std::string> tags;
};

// Moves like the runners do: by setting the transform's position every frame.
class Mover : public Component {
public:
    Vector3 velocity{0, 0, 5};
    // Uses a fixed 1/60 s and not the real frame time: at velocity 5 a frame moves the object by
    // about 0.083.
    void Update() override { GetTransform()->Position(GetTransform()->Position() + velocity * (1.0f / 60)); }
};

class PhysicsTest : public Testing::EngineTest {
protected:
    // Makes a trigger box whose tag is also its name; the tag is what a TriggerLog on the other
    // object records.
    GameObject* Volume(const std::string& tag, Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create(tag);
        go->Tag(tag);
        go->GetTransform()->Position(center);
        auto* box = go->AddComponent<BoxCollider>();
        box->Size(size);
        box->IsTrigger(true);
        return go;
    }
    // The collider is left solid; a test that needs a trigger runner switches it with IsTrigger.
    GameObject* Runner(Vector3 at) {
        GameObject* go = GameObject::Create("runner");
        go->Tag("Player");
        go->GetTransform()->Position(at);
        go->AddComponent<BoxCollider>()->Size({0.5f, 1.8f, 0.5f});
        return go;
    }
};

} // namespace

TEST_F(PhysicsTest, RunnerMovingThroughTheFieldGetsOneEnter) {
    // The field covers z from 0 to 10. The runner is 0.5 deep, so it touches from z = -0.25 and is
    // clear again after 10.25; ending beyond 12 proves it went all the way through.
    GameObject* field = Volume("Field", {0, 0, 5}, {20, 2, 10});
    auto* fieldLog = field->AddComponent<TriggerLog>();
    GameObject* runner = Runner({0, 0, -3});
    auto* log = runner->AddComponent<TriggerLog>();
    runner->AddComponent<Mover>();
    StepSeconds(4);  // z from -3 to 17: in, across and out again
    EXPECT_GT(runner->GetTransform()->Position().z, 12);
    EXPECT_EQ(log->Count("Field"), 1);
    EXPECT_EQ(fieldLog->Count("Player"), 1);
}

TEST_F(PhysicsTest, RunnerTweenedThroughFieldAndGoalGetsOneEnterOfEach) {
    Volume("Field", {0, 0, 5}, {20, 2, 10});
    // Covers z from 11 to 13. The runner leaves the field at 10.25 and first touches the goal at
    // 10.75, so the two enters are separate events.
    Volume("Goal", {0, 0, 12}, {20, 2, 2});
    GameObject* runner = Runner({0, 0, -3});
    auto* log = runner->AddComponent<TriggerLog>();
    runner->GetComponent<BoxCollider>()->IsTrigger(true);  // runners' colliders are triggers while they run
    Tween::MoveZ(runner->GetTransform(), 20, 3).SetEase(Ease::Linear);
    StepSeconds(3.5);
    EXPECT_EQ(log->Count("Field"), 1);
    EXPECT_EQ(log->Count("Goal"), 1);
}

TEST_F(PhysicsTest, LeavingAndReenteringEntersAgain) {
    Volume("Goal", {0, 0, 0}, {2, 2, 2});
    GameObject* runner = Runner({0, 0, -3});
    auto* log = runner->AddComponent<TriggerLog>();
    StepFrames(2);
    runner->GetTransform()->Position({0, 0, 0});
    StepFrames(5);
    EXPECT_EQ(log->Count("Goal"), 1);
    runner->GetTransform()->Position({0, 0, -3});
    // These frames let the physics see the runner outside. Without them both positions inside the
    // goal would look like one unbroken overlap, and no second enter would come.
    StepFrames(5);
    runner->GetTransform()->Position({0, 0, 0.5f});
    StepFrames(5);
    EXPECT_EQ(log->Count("Goal"), 2);
}

TEST_F(PhysicsTest, ColliderSwitchedToTriggerStillEntersTriggersButTwoSolidsDoNot) {
    Volume("Field", {0, 0, 0}, {4, 4, 4});
    GameObject* wall = GameObject::Create("wall");
    wall->GetTransform()->Position({10, 0, 0});
    wall->AddComponent<BoxCollider>()->Size({4, 4, 4});
    GameObject* runner = Runner({0, 0, -5});
    auto* box = runner->GetComponent<BoxCollider>();
    box->IsTrigger(true);
    auto* log = runner->AddComponent<TriggerLog>();
    runner->GetTransform()->Position({0, 0, 0});
    StepFrames(2);
    EXPECT_EQ(log->Count("Field"), 1);
    box->IsTrigger(false);
    runner->GetTransform()->Position({10, 0, 0});  // into the solid wall
    StepFrames(2);
    // Counts all entries and not one tag, because the wall was never given a tag. The single entry
    // is the earlier one from the field.
    EXPECT_EQ(log->tags.size(), 1u);
}

TEST_F(PhysicsTest, TriggersAreDetectedOnlyInFixedStepsAndNotWhileHidden) {
    Volume("Field", {0, 0, 0}, {4, 4, 4});
    GameObject* runner = Runner({0, 0, 0});
    auto* log = runner->AddComponent<TriggerLog>();
    runner->SetActive(false);
    // The runner already stands inside the field, so only its being inactive keeps the log empty.
    StepFrames(3);
    EXPECT_TRUE(log->tags.empty());
    runner->SetActive(true);
    // A frame with too little time for a fixed step detects nothing yet.
    StepFrames(1, 0.001);
    EXPECT_TRUE(log->tags.empty());
    StepFrames(2);
    EXPECT_EQ(log->Count("Field"), 1);
}

TEST_F(PhysicsTest, HandlerDestroyingTheOtherObjectIsSafe) {
    GameObject* field = Volume("Field", {0, 0, 0}, {4, 4, 4});
    class Killer : public Component {
    public:
        void OnTriggerEnter(Collider& other) override { Destroy(other.GetGameObject()); }
    };
    field->AddComponent<Killer>();
    GameObject* runner = Runner({0, 0, 0});
    // The raw pointer must not be used once the handler has destroyed the runner; the Ref turns
    // false instead and can still be tested.
    Ref<GameObject> ref(runner);
    StepFrames(3);
    EXPECT_FALSE(ref);
}

TEST_F(PhysicsTest, RayCastsIgnoreOtherLayersAndStopAtTheMaximumDistance) {
    GameObject* near = GameObject::Create("near");
    near->GetTransform()->Position({0, 0, 5});
    near->AddComponent<BoxCollider>();
    GameObject* far = GameObject::Create("far");
    far->GetTransform()->Position({0, 0, 20});
    far->Layer(kPickLayer);
    far->AddComponent<BoxCollider>()->Size({2, 2, 2});
    StepFrames(1);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Layers::Mask(kPickLayer)));
    EXPECT_EQ(hit.collider->GetGameObject(), far);
    // The far box is 2 deep around z = 20, so its front face is at 19, and the normal points back
    // at the ray's origin.
    EXPECT_NEAR(hit.distance, 19, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    // Without a mask the nearer box at z = 5 wins, though it is not on the pick layer.
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    // The face at 19 lies beyond the limit of 10.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 10, Layers::Mask(kPickLayer)));
    far->SetActive(false);
    // No frame is stepped in between: a deactivated object drops out of ray casts right away.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100, Layers::Mask(kPickLayer)));
}

TEST_F(PhysicsTest, RayCastHitsARotatedScaledBox) {
    GameObject* box = GameObject::Create("box");
    box->GetTransform()->Position({0, 0, 10});
    box->GetTransform()->EulerAngles({0, 45, 0});
    box->GetTransform()->LocalScale({2, 2, 2});
    box->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
    // Scaled by 2, the box has sides of 2 and a half diagonal of about 1.414. Turned by 45
    // degrees, its nearest edge is at 10 - 1.414, about 8.586.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);  // the box's corner points at us
    // The turned box reaches only to x = 1.414, so a ray at x = 3 passes it.
    EXPECT_FALSE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit, 100));
}

TEST_F(PhysicsTest, PointTestsFindOnlyTwoDimensionalCollidersOfTheLayer) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform()->Position({1, 1, 0});
    a->AddComponent<BoxCollider2D>()->Size({2, 2});
    GameObject* b = GameObject::Create("b");
    b->GetTransform()->Position({1, 1, 0});
    b->Layer(kPickLayer);
    auto* bc = b->AddComponent<BoxCollider2D>();
    bc->Size({1, 1});
    // Box b covers 0.5 to 1.5 on both axes and a covers 0 to 2. The point 1.2 lies in both, and
    // the mask picks b; 1.8 lies in a alone.
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 1.2f}, Layers::Mask(kPickLayer)), bc);
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 1.8f}, Layers::Mask(kPickLayer)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 1.8f})->GetGameObject(), a);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

} // namespace Orvane

namespace Orvane {
namespace {

TEST_F(PhysicsTest, IgnoredLayersNeverEnterEachOther) {
    GameObject* field = Volume("Field", {0, 0, 5}, {20, 2, 10});
    field->AddComponent<TriggerLog>();
    GameObject* a = Volume("A", {0, 0, 5}, {1, 2, 1});
    GameObject* b = Volume("B", {0.2f, 0, 5}, {1, 2, 1});
    a->Layer(11);
    b->Layer(11);
    auto* logA = a->AddComponent<TriggerLog>();
    // The centres are 0.2 apart and the boxes 1 wide, so they overlap from the start and only this
    // setting keeps them from entering.
    Physics::IgnoreLayerCollision(11, 11);
    StepFrames(3);
    EXPECT_EQ(logA->Count("B"), 0) << "two triggers on an ignored layer pair";
    EXPECT_EQ(logA->Count("Field"), 1) << "other layers still meet";
    // Nothing moves after this, so the enter that follows comes from the pair being allowed again,
    // not from a new overlap.
    Physics::IgnoreLayerCollision(11, 11, false);
    StepFrames(3);
    EXPECT_EQ(logA->Count("B"), 1);
}
} // namespace
} // namespace Orvane

namespace Orvane {
namespace {
// Boxes that overtake each other between steps (the sweep's order changes) and a layer that ignores itself:
// every pair that comes to overlap enters once, exactly as comparing every pair would say.
TEST_F(PhysicsTest, CrowdShufflingBetweenStepsEntersExactlyThePairsThatCameToOverlap) {
    constexpr int kCount = 14;
    Physics::IgnoreLayerCollision(11, 11);
    std::vector<GameObject*> boxes;
    std::vector<TriggerLog*> logs;
    for (int i = 0; i < kCount; ++i) {
        // The boxes start 3 apart and 1 wide, far from the area used below, so no pair overlaps
        // before the first round.
        boxes.push_back(Volume(std::to_string(i), {100.0f + i * 3, 0, 0}, {1, 1, 1}));
        // Odd boxes share the layer that ignores itself: two odd ones never enter, while an odd
        // and an even one do.
        if (i % 2) boxes.back()->Layer(11);
        logs.push_back(boxes.back()->AddComponent<TriggerLog>());
    }
    StepFrames(2);
    uint32_t seed = 7;
    // A generator with a fixed seed, so each run shuffles alike. The uint32_t wraps by design, and
    // the shift drops the lowest bits, which vary least in this kind of generator.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8 & 0xffff; };
    std::vector<Vector3> at(kCount);
    std::vector<std::vector<bool>> overlapped(kCount, std::vector<bool>(kCount, false));
    std::vector<std::vector<int>> expected(kCount, std::vector<int>(kCount, 0));
    for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < kCount; ++i) {
            // On a 7 cm grid: no two unit boxes ever just touch (a gap or an overlap of 2 cm at least).
            at[i] = {0.07f * (next() % 86), 0, 0.07f * (next() % 29)};
            boxes[i]->GetTransform()->Position(at[i]);
        }
        for (int i = 0; i < kCount; ++i)
            for (int j = 0; j < kCount; ++j) {
                bool both11 = i % 2 && j % 2;
                // Unit boxes overlap when their centres are less than 1 apart on both x and z; y
                // is always 0. On the grid 14 steps give 0.98, an overlap, and 15 give 1.05, a
                // gap.
                bool now = i != j && !both11 && std::fabs(at[i].x - at[j].x) < 1 && std::fabs(at[i].z - at[j].z) < 1;
                // Counts only the change from apart to overlapping, so a pair that stays together
                // over several rounds adds nothing. Both (i, j) and (j, i) are counted, as each
                // box has its own log.
                if (now && !overlapped[i][j]) ++expected[i][j];
                overlapped[i][j] = now;
            }
        // Each round needs its own fixed step, or a meeting that lasts one round would go unseen.
        StepFrames(2);
    }
    int enters = 0;
    for (int i = 0; i < kCount; ++i)
        for (int j = 0; j < kCount; ++j) {
            EXPECT_EQ(logs[i]->Count(std::to_string(j)), expected[i][j]) << i << " meets " << j;
            enters += expected[i][j];
        }
    EXPECT_GT(enters, 40) << "the fixture must make the boxes meet often";
    // Lets the layer meet itself again, so the setting does not reach into other tests.
    Physics::IgnoreLayerCollision(11, 11, false);
}
} // namespace
} // namespace Orvane
