/*
 * Drives Animator frame by frame through small controllers and clips built in code, and checks
 * state changes, clip time, poses, events, root motion and culling. A clip's tracks address child
 * objects by path, a controller ties clips to states and triggers, and the animator advances when
 * the fixture steps frames of 1/60 s. Most tests read the result from the arm's rotation or from a
 * component that counts events. The order is to make the model, add receivers, give the
 * controller, then step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace Orvane {

namespace {

// The arm turns evenly from 0 to 90 degrees about z over the clip, so its angle tells the clip
// time: halfway through is 45 degrees.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    c->AddTrack("Body/Arm", CurveChannel::Rotation, {{0, {0, 0, 0}}, {length, {0, 0, 90}}});
    c->Finish();
    return c;
}

// Idle by default; "Run", "Idle" and "Die" from any state; Die goes on to Dead when it ends.
std::shared_ptr<AnimatorController> RunnerController(float dieLength = 1.5f) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "runner";
    c->AddState("Idle", Clip("idle", 1, true), 1, true);
    c->AddState("Run", Clip("run", 0.5f, true), 1, true);
    c->AddState("Die", Clip("die", dieLength, false), 1, false);
    c->AddState("Dead", nullptr);
    c->AddTransition("Any", "Run", "Run");
    c->AddTransition("Any", "Idle", "Idle");
    c->AddTransition("Any", "Die", "Die");
    // This transition has no trigger. The last argument is the normalized time at which it is
    // taken, so Die must play to its end, 1.0, before Dead follows.
    c->AddTransition("Die", "Dead", "", 1.0f);
    return c;
}

// Keeps footsteps apart from other events, so a test can count two kinds on one clip, or notice an
// event it did not expect.
class StepCounter : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName == "FootStep") ++steps;
        else ++other;
    }
    int steps = 0, other = 0;
};

class AnimatorTest : public Testing::EngineTest {
protected:
    // The child names must spell the path Body/Arm used by the clips, counted from the object that
    // carries the Animator. A second call points arm at the newer model, so the earlier model's
    // arm can no longer be read through it.
    Animator* MakeModel() {
        GameObject* root = GameObject::Create("model");
        GameObject* body = GameObject::Create("Body", root->GetTransform());
        arm = GameObject::Create("Arm", body->GetTransform())->GetTransform();
        return root->AddComponent<Animator>();
    }
    // A half-second running loop with a footstep at its middle.
    static std::shared_ptr<AnimatorController> FootstepLoop() {
        auto clip = Clip("run", 0.5f, true);
        // An event added after Clip has finished the clip needs another Finish, so the call is
        // repeated on the next line.
        const_cast<AnimationClip&>(*clip).AddEvent(0.25f, "FootStep");
        const_cast<AnimationClip&>(*clip).Finish();
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Run", clip, 1, true);
        return c;
    }
    Transform* arm = nullptr;
};

} // namespace

TEST_F(AnimatorTest, TriggerMovesToItsStateOnTheNextUpdate) {
    Animator* a = MakeModel();
    a->Controller(RunnerController());
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetTrigger("Run");
    StepFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    EXPECT_FALSE(a->IsTriggerSet("Run"));  // used up
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, UnknownTriggerIsIgnoredWithAWarning) {
    Animator* a = MakeModel();
    a->Controller(RunnerController());
    Log::StartCapture();
    a->SetTrigger("idle");  // names are case-sensitive
    StepFrames(1);
    // The state would be Idle whether the trigger was refused or wrongly matched to Idle, so the
    // log line below is what proves the refusal.
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_TRUE(Log::CapturedContains("no trigger idle"));
}

TEST_F(AnimatorTest, NormalizedTimeReachesOneAtTheEndOfANonLoopingClipAtSpeed1_5) {
    Animator* a = MakeModel();
    a->Controller(RunnerController(1.5f));
    a->Speed(1.5f);
    a->SetTrigger("Die");
    StepFrames(1);  // enters Die this frame and plays the frame's time
    ASSERT_EQ(a->CurrentStateName(), "Die");
    // 1.5 s of clip at speed 1.5 is one second: 60 frames of 1/60 s in all.
    StepFrames(58);
    // 59 frames have been played, 59/60 s at speed 1.5, or 1.475 s of the 1.5 s clip: a normalized
    // time of about 0.983. One more frame completes it.
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(a->CurrentStateName(), "Die");
    StepFrames(1);
    // Summed float frame times fall a hair short of 1.5: it still counts as the end.
    float n = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GE(n, 1.0f);
    EXPECT_NEAR(arm->LocalEulerAngles().z, 90, 0.01f);
    // The end is reached in one frame and the transition is seen in the next, so a caller polling
    // normalizedTime gets a frame in which it reads 1 while Die is still current.
    StepFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Dead");  // the exit-time transition followed
}

TEST_F(AnimatorTest, NormalizedTimeOfALoopingClipKeepsCounting) {
    Animator* a = MakeModel();
    a->Controller(RunnerController());
    StepSeconds(2.5);
    // The whole part counts finished passes and the fraction is the place in the current one: 2.5
    // means two passes and a half, hence the arm at 45 degrees.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 0.02f);
    EXPECT_NEAR(arm->LocalEulerAngles().z, 45, 1.0f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    Animator* a = MakeModel();
    // The counter has to exist before the controller is given, because the event at time 0 fires
    // inside that call, before a frame is stepped.
    auto* counter = a->GetGameObject()->AddComponent<StepCounter>();
    auto clip = Clip("run", 0.5f, true);
    const_cast<AnimationClip&>(*clip).AddEvent(0.25f, "FootStep");
    const_cast<AnimationClip&>(*clip).AddEvent(0.0f, "Start");
    const_cast<AnimationClip&>(*clip).Finish();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", clip, 1, true);
    a->Controller(c);
    EXPECT_EQ(counter->other, 1);  // the event at 0 fires on entry
    // 14 frames are about 0.233 s, just short of the footstep at 0.25 s, so the next frame is the
    // one that must fire it.
    StepFrames(14);
    EXPECT_EQ(counter->steps, 0);
    StepFrames(1);  // 15 frames: 0.25 s
    EXPECT_EQ(counter->steps, 1);
    StepFrames(99);  // 1.9 s: four passes begun, four steps
    EXPECT_EQ(counter->steps, 4);
    EXPECT_EQ(counter->other, 4);
    std::vector<std::string> heard;
    a->AnimationEvents.Add([&](const AnimationEvent& e) { heard.push_back(e.functionName); });
    StepSeconds(0.5);  // one more pass, wherever its boundary falls
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Start"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "FootStep"), 1);
}

TEST_F(AnimatorTest, EventsOfANonLoopingClipFireOnceAndNotWhileHoldingTheEnd) {
    Animator* a = MakeModel();
    auto* counter = a->GetGameObject()->AddComponent<StepCounter>();
    auto clip = Clip("open", 1, false);
    // The event sits exactly on the clip's last moment. Three seconds leave about two in which the
    // time rests on 1.0, and the event must not repeat there.
    clip->AddEvent(1.0f, "CloseParticle");
    clip->Finish();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Open", clip, 1, false);
    a->Controller(c);
    StepSeconds(3);
    EXPECT_EQ(counter->other, 1);
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItsDefaultStateAndForgetsTriggers) {
    Animator* a = MakeModel();
    a->Controller(RunnerController());
    a->SetTrigger("Run");
    StepFrames(10);
    ASSERT_EQ(a->CurrentStateName(), "Run");
    auto female = std::make_shared<AnimatorController>();
    auto pose = std::make_shared<AnimationClip>();
    pose->AddTrack("Body/Arm", CurveChannel::Rotation, {{0, {0, 0, 30}}, {1, {0, 0, 30}}});
    pose->Finish();
    female->AddState("Stand", pose, 1, true);
    female->AddState("Run", Clip("run", 0.5f, true), 1, true);
    female->AddTransition("Any", "Run", "Run");
    // The new controller also has a Run trigger, so one that survived the swap would move it to
    // Run in the next frame. Staying in Stand shows that it was cleared.
    a->SetTrigger("Run");
    a->Controller(female);
    StepFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Stand");
    EXPECT_NEAR(arm->LocalEulerAngles().z, 30, 0.01f);
    a->SetTrigger("Run");
    StepFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, AnimatorSpeedZeroHoldsThePose) {
    Animator* a = MakeModel();
    a->Controller(RunnerController());
    // A quarter of the one-second idle clip puts the arm near 22.5 degrees, so holding the pose
    // can be told from falling back to the start.
    StepFrames(15);
    a->Speed(0);
    float z = arm->LocalEulerAngles().z;
    StepFrames(30);
    EXPECT_FLOAT_EQ(arm->LocalEulerAngles().z, z);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenOn) {
    auto walk = std::make_shared<AnimationClip>();
    // An empty path means the animator's own object. The clip moves it one unit in a pass, and the
    // distance must add up over the loops: 2.5 passes give 2.5, where plain sampling would jump
    // back and give 0.5.
    walk->AddTrack("", CurveChannel::Position, {{0, {0, 0, 0}}, {1, {0, 0, 1}}});
    walk->loop = true;
    walk->Finish();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", walk, 1, true);
    Animator* on = MakeModel();
    Animator* off = MakeModel();
    on->ApplyRootMotion(true);
    on->Controller(c);
    off->Controller(c);
    StepSeconds(2.5);
    EXPECT_NEAR(on->GetTransform()->LocalPosition().z, 2.5f, 0.05f);
    EXPECT_FLOAT_EQ(off->GetTransform()->LocalPosition().z, 0);
}

TEST_F(AnimatorTest, SmoothInterpolationPassesThroughEveryKey) {
    auto clip = std::make_shared<AnimationClip>();
    clip->AddTrack("Body/Arm", CurveChannel::Position, {{0, {0, 0, 0}}, {0.5f, {1, 2, 0}}, {1, {0, 0, 0}}},
                   Interpolation::Smooth);
    clip->Finish();
    uint32_t hint = 0;
    const PartTrack& t = clip->tracks[0];
    EXPECT_EQ(t.SampleVector(0.5f, hint), (Vector3{1, 2, 0}));
    EXPECT_EQ(t.SampleVector(1.0f, hint), (Vector3{0, 0, 0}));
    // The straight line between the first two keys gives y = 1 here, so a larger value shows the
    // curve. The hint still comes from the sample at 1.0, so going back in time with it must work
    // too.
    Vector3 q = t.SampleVector(0.25f, hint);
    EXPECT_GT(q.y, 1.0f);  // rounder than the straight line
    EXPECT_LT(q.y, 2.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorStopsAndDestroyedOneIsForgotten) {
    Animator* a = MakeModel();
    a->Controller(RunnerController());
    StepFrames(5);
    a->Enabled(false);
    float z = arm->LocalEulerAngles().z;
    StepFrames(10);
    EXPECT_FLOAT_EQ(arm->LocalEulerAngles().z, z);
    a->Enabled(true);
    StepFrames(10);
    EXPECT_NE(arm->LocalEulerAngles().z, z);
    Destroy(a->GetGameObject());
    // Destruction is deferred, so some frames have to pass before the system can be expected to
    // hold no animator.
    StepFrames(3);
    EXPECT_EQ(AnimationSystem::Current().Count(), 0u);
}

TEST_F(AnimatorTest, ControllersAndClipsLoadFromData) {
    auto j = nlohmann::json::parse(R"({
        "name": "run", "length": 0.6, "loop": true,
        "tracks": [{"path": "Body/Arm", "channel": "rotation", "interpolation": "smooth",
                    "keys": [[0, 0, 0, -30], [0.3, 0, 0, 30], [0.6, 0, 0, -30]]}],
        "events": [{"time": 0.15, "function": "FootStep"}, {"time": 0.45, "function": "FootStep"}]})");
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips{{"run", AnimationClip::FromJson(j)}};
    auto cj = nlohmann::json::parse(R"({"name": "RunA", "default": "Run",
        "states": [{"name": "Run", "clip": "run", "speed": 1.2}, {"name": "Freeze"}],
        "transitions": [{"from": "Any", "to": "Freeze", "trigger": "Freeze"}]})");
    auto ctrl = AnimatorController::FromJson(cj, clips);
    // The state in the JSON does not mention looping; it takes this from its clip.
    EXPECT_TRUE(ctrl->states[0].loop);
    Animator* a = MakeModel();
    auto* counter = a->GetGameObject()->AddComponent<StepCounter>();
    a->Controller(ctrl);
    // The 0.6 s clip is passed twice, so its two footsteps fall at 0.15, 0.45, 0.75 and 1.05 s of
    // clip time.
    StepSeconds(1.0);  // 1.2 s of clip: four steps
    EXPECT_EQ(counter->steps, 4);
    a->SetTrigger("Freeze");
    StepFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Freeze");
    // Bad data must throw while loading: first a track whose key has just two numbers, then a
    // state that names a clip absent from the map.
    EXPECT_THROW(AnimationClip::FromJson(nlohmann::json::parse(R"({"tracks": [{"keys": [[0, 1]]}]})")),
                 std::runtime_error);
    EXPECT_THROW(AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "A", "clip": "x"}]})"), clips),
                 std::runtime_error);
}

TEST(AnimationCurveTest, LinearAndEaseInOutCurvesEvaluateBetweenTheirKeys) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(lin.Evaluate(0.5f), 1);
    // Outside its keys a curve holds the nearest end value: 0 before the first key and 2 after the
    // last. A curve without keys gives 0.
    EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(lin.Evaluate(3), 2);
    AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

} // namespace Orvane

namespace Orvane {
namespace {
TEST_F(AnimatorTest, ACrowdFigurePosedEveryThirdFrameKeepsTimeAndEvents) {
    Animator* a = MakeModel();
    a->UpdateInterval(3);
    auto* counter = a->GetGameObject()->AddComponent<StepCounter>();
    a->Controller(FootstepLoop());
    StepSeconds(2.0);  // four passes of 0.5 s
    EXPECT_EQ(counter->steps, 4) << "every footstep still fires";
    // An interval of 3 frames is 0.05 s, or 0.1 of a 0.5 s pass, so the reported time may trail
    // 4.0 by up to that much. The last term allows for float error.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 4.0f, 3.0f / 60 / 0.5f + 1e-3f)
        << "time lags by less than the interval";
}
} // namespace
} // namespace Orvane

namespace Orvane {
namespace {
// A view the test opens and closes by hand.
class Shutter final : public IViewVolumes {
public:
    void Prepare() override { ++prepared; }
    // Ignores the sphere it is asked about, so visibility depends on the open flag alone.
    bool Sees(Vector3, float, int) const override { return open; }
    bool open = false;
    int prepared = 0;
};

TEST_F(AnimatorTest, AFigureNoCameraSeesKeepsItsTimeAndEventsButIsPosedOnlyWhenSeen) {
    Shutter views;
    // The system keeps a pointer to this local object, so it has to be cleared before the test
    // returns.
    AnimationSystem::Current().Views(&views);
    for (int interval : {1, 3}) {
        SCOPED_TRACE(interval);
        views.open = false;
        Animator* a = MakeModel();
        a->UpdateInterval(interval);
        a->CullingSphere({0, 1, 0}, 1.5f);
        auto* counter = a->GetGameObject()->AddComponent<StepCounter>();
        auto clip = Clip("run", 0.5f, true);
        clip->AddEvent(0.25f, "FootStep");
        clip->Finish();
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Run", clip, 1, true);
        a->Controller(c);
        // Set after the controller is given, so it replaces whatever pose entering the state left.
        // At -7 degrees it lies outside the clip's 0 to 90, so if it is still there the arm was
        // not posed.
        const Quaternion marker = Quaternion::Euler({0, 0, -7});  // a pose no frame of the clip has
        arm->LocalRotation(marker);
        // Two and a quarter passes: the footsteps at 0.25 and 0.75 s have fired and the one at
        // 1.25 s has not, which leaves room for rounding on both sides.
        StepSeconds(1.125);
        EXPECT_EQ(arm->LocalRotation(), marker) << "unseen: not posed";
        EXPECT_EQ(counter->steps, 2) << "unseen: its footsteps still fire";
        views.open = true;
        StepFrames(1);  // seen: posed this very frame, even between its turns
        // Turns the normalized time back into seconds within the pass: 2.3, for example, is 1.15 s
        // in all and 0.15 s into the 0.5 s clip.
        float t = static_cast<float>(std::fmod(a->GetCurrentAnimatorStateInfo(0).normalizedTime * 0.5, 0.5));
        uint32_t h = 0;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(arm->LocalRotation(), clip->tracks[0].SampleRotation(t, h))), 1, 1e-5f);
        EXPECT_NE(arm->LocalRotation(), marker);
        // A zero radius switches culling off for this figure, so it must go on being posed
        // although the view is shut.
        a->CullingSphere({}, 0);
        views.open = false;
        Quaternion before = arm->LocalRotation();
        // Three frames give the figure with interval 3 at least one turn to be posed.
        StepFrames(3);
        EXPECT_NE(arm->LocalRotation(), before) << "without a sphere it is always posed";
        Destroy(a->GetGameObject());
        StepFrames(1);
    }
    EXPECT_GT(views.prepared, 0);
    AnimationSystem::Current().Views(nullptr);
}

TEST_F(AnimatorTest, TracksSharingKeyTimesPoseAsEachSampledAlone) {
    // Cases: shared key times (one search for all), and the same tracks with one key moved (searched each).
    for (float moved : {0.3f, 0.35f}) {
        SCOPED_TRACE(moved);
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 0.9f;
        clip->loop = true;
        clip->AddTrack("Body/Arm", CurveChannel::Rotation, {{0, {0, 0, 0}}, {0.3f, {0, 0, 60}}, {0.9f, {0, 0, 0}}},
                       Interpolation::Smooth);
        clip->AddTrack("Body", CurveChannel::Position, {{0, {0, 0, 0}}, {moved, {0, 1, 0}}, {0.9f, {0, 0, 0}}});
        clip->AddTrack("Body", CurveChannel::Scale, {{0, {1, 1, 1}}, {0.3f, {2, 2, 2}}, {0.9f, {1, 1, 1}}});
        clip->Finish();
        // Comparing floats for equality is sound here, since both sides come from the same literal
        // 0.3f.
        EXPECT_EQ(clip->sharedKeyTimes, moved == 0.3f);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Swing", clip, 1, true);
        Animator* a = MakeModel();
        a->Controller(c);
        Transform* body = arm->Parent();
        // 70 frames are about 1.17 s, so the 0.9 s clip wraps once and the comparison also covers
        // the jump back to its first keys.
        for (int frame = 0; frame < 70; ++frame) {
            StepFrames(1);
            float t = static_cast<float>(std::fmod(a->GetCurrentAnimatorStateInfo(0).normalizedTime * 0.9, 0.9));
            // The expected values are sampled with a hint that starts at 0 in each frame, so they
            // do not depend on the search position the animator keeps.
            uint32_t h = 0;
            Quaternion r = clip->tracks[0].SampleRotation(t, h);
            ASSERT_NEAR(std::fabs(Quaternion::Dot(arm->LocalRotation(), r)), 1.0f, 1e-5f) << frame;
            ASSERT_NEAR(body->LocalPosition().y, clip->tracks[1].SampleVector(t, h).y, 1e-5f) << frame;
            ASSERT_NEAR(body->LocalScale().x, clip->tracks[2].SampleVector(t, h).x, 1e-5f) << frame;
        }
        Destroy(a->GetGameObject());
        StepFrames(1);
    }
}
} // namespace
// A receiver that brings in another on the first event it hears (as a popup adding its handler).
class Recruiter : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent&) override {
        ++heard;
        // Adding a component here changes the object's receivers while the event is being
        // delivered. The null check limits it to one recruit, however many events follow.
        if (!recruit) recruit = GetGameObject()->AddComponent<StepCounter>();
    }
    int heard = 0;
    StepCounter* recruit = nullptr;
};

TEST_F(AnimatorTest, EventsReachTheReceiversTheObjectHasAtThatMoment) {
    Animator* a = MakeModel();
    auto* first = a->GetGameObject()->AddComponent<StepCounter>();
    a->Controller(FootstepLoop());
    // Each half second is one pass of the loop with one footstep in its middle, so a receiver
    // present throughout the step gains exactly one.
    StepSeconds(0.5);
    EXPECT_EQ(first->steps, 1);
    // Added between events: heard from the next one on.
    auto* second = a->GetGameObject()->AddComponent<StepCounter>();
    StepSeconds(0.5);
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 1);
    // Removed: the others go on hearing.
    Destroy(first);
    StepSeconds(0.5);
    EXPECT_EQ(second->steps, 2);
    // Added while an event is delivered: it hears that same event, as it would in an index walk.
    auto* recruiter = a->GetGameObject()->AddComponent<Recruiter>();
    StepSeconds(0.5);
    // An assertion that stops the test, because the checks below read through this pointer.
    ASSERT_NE(recruiter->recruit, nullptr);
    EXPECT_EQ(recruiter->heard, 1);
    EXPECT_EQ(recruiter->recruit->steps, 1);
    EXPECT_EQ(second->steps, 3);
}

} // namespace Orvane
