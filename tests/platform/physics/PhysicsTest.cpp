#include <gtest/gtest.h>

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
    void Update() override { GetTransform()->Position(GetTransform()->Position() + velocity * (1.0f / 60)); }
};

class PhysicsTest : public Testing::EngineTest {
protected:
    GameObject* Volume(const std::string& tag, Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create(tag);
        go->Tag(tag);
        go->GetTransform()->Position(center);
        auto* box = go->AddComponent<BoxCollider>();
        box->Size(size);
        box->IsTrigger(true);
        return go;
    }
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
    EXPECT_EQ(log->tags.size(), 1u);
}

TEST_F(PhysicsTest, TriggersAreDetectedOnlyInFixedStepsAndNotWhileHidden) {
    Volume("Field", {0, 0, 0}, {4, 4, 4});
    GameObject* runner = Runner({0, 0, 0});
    auto* log = runner->AddComponent<TriggerLog>();
    runner->SetActive(false);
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
    Ref<GameObject> ref(runner);
    StepFrames(3);
    EXPECT_FALSE(ref);
}

TEST_F(PhysicsTest, RayCastsIgnoreOtherLayersAndStopAtTheMaximumDistance) {
    ASSERT_EQ(Layers::NameToLayer("InputObject"), Layers::InputObject);
    GameObject* near = GameObject::Create("near");
    near->GetTransform()->Position({0, 0, 5});
    near->AddComponent<BoxCollider>();
    GameObject* far = GameObject::Create("far");
    far->GetTransform()->Position({0, 0, 20});
    far->Layer(Layers::InputObject);
    far->AddComponent<BoxCollider>()->Size({2, 2, 2});
    StepFrames(1);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Layers::Mask(Layers::InputObject)));
    EXPECT_EQ(hit.collider->GetGameObject(), far);
    EXPECT_NEAR(hit.distance, 19, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 10, Layers::Mask(Layers::InputObject)));
    far->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100, Layers::Mask(Layers::InputObject)));
}

TEST_F(PhysicsTest, RayCastHitsARotatedScaledBox) {
    GameObject* box = GameObject::Create("box");
    box->GetTransform()->Position({0, 0, 10});
    box->GetTransform()->EulerAngles({0, 45, 0});
    box->GetTransform()->LocalScale({2, 2, 2});
    box->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);  // the box's corner points at us
    EXPECT_FALSE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit, 100));
}

TEST_F(PhysicsTest, PointTestsFindOnlyTwoDimensionalCollidersOfTheLayer) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform()->Position({1, 1, 0});
    a->AddComponent<BoxCollider2D>()->Size({2, 2});
    GameObject* b = GameObject::Create("b");
    b->GetTransform()->Position({1, 1, 0});
    b->Layer(Layers::InputObject);
    auto* bc = b->AddComponent<BoxCollider2D>();
    bc->Size({1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 1.2f}, Layers::Mask(Layers::InputObject)), bc);
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 1.8f}, Layers::Mask(Layers::InputObject)), nullptr);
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
    Physics::IgnoreLayerCollision(11, 11);
    StepFrames(3);
    EXPECT_EQ(logA->Count("B"), 0) << "two triggers on an ignored layer pair";
    EXPECT_EQ(logA->Count("Field"), 1) << "other layers still meet";
    Physics::IgnoreLayerCollision(11, 11, false);
    StepFrames(3);
    EXPECT_EQ(logA->Count("B"), 1);
}
} // namespace
} // namespace Orvane
