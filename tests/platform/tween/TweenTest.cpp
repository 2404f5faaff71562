/*
 * Drives tweens through simulated frames and checks target values, callback counts and handle
 * states. A test creates tweens, which advance as StepFrames or StepSeconds runs the engine, while
 * Complete and Restart act at once. Tweener and Sequence are handles to pooled tweens, so
 * callbacks capture them by reference and can be written before the handle is assigned. Frame
 * counts in the expectations rest on a step of 1/60 s: 0.1 s is 6 frames, 0.5 s is 30. Small fake
 * components take the place of UI classes through the accessors that tweens call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace Orvane {

namespace {

class TweenTest : public Testing::EngineTest {
protected:
    Transform* NewTransform(const std::string& name = "t") { return GameObject::Create(name)->GetTransform(); }
};

// A stand-in graphic: the tween service only needs Color()/Color(c).
class FakeGraphic : public Component {
public:
    ::Orvane::Color Color() const { return _color; }
    void Color(::Orvane::Color c) { _color = c; }

private:
    ::Orvane::Color _color{1, 1, 1, 1};
};

class FakeImage : public Component {
public:
    float FillAmount() const { return _fill; }
    void FillAmount(float f) { _fill = f; }

private:
    float _fill = 1;
};

class FakeLabel : public Component {
public:
    const std::string& TextValue() const { return _text; }
    void TextValue(const std::string& s) {
        _text = s;
        history.push_back(s);
    }
    // Holds each written text in order, repeats included, so that a test can inspect the steps
    // between start and end.
    std::vector<std::string> history;

private:
    std::string _text;
};

// Awaits a tween from a task. The tween member has to be set before Run starts, because Run reads
// it at the await; done turns true once the task resumes, whether the tween completed or was
// killed.
class Waiter : public Component {
public:
    Tweener tween;
    bool done = false;
    Task Run() {
        co_await tween.WaitForCompletion();
        done = true;
    }
};

} // namespace

TEST_F(TweenTest, ZeroDurationCompletesOnFirstUpdateAndStillFiresItsCallbacks) {
    Transform* t = NewTransform();
    int starts = 0, updates = 0, completes = 0;
    Tweener tw = Tween::LocalMoveZ(t, 5, 0)
                     .OnStart([&] { ++starts; })
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; });
    StepFrames(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().z, 5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
    // A finished tween is inactive but still reports complete; after a kill both answers are
    // false.
    EXPECT_TRUE(tw.IsComplete());
    StepFrames(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ZeroDurationYoyoEndsAtTheStartAndZeroDurationValueFiresOnce) {
    Transform* t = NewTransform();
    Tween::LocalMoveX(t, 3, 0).SetLoops(2, LoopType::Yoyo);
    std::vector<float> seen;
    int completes = 0;
    // With no time between its ends, the tween must write the end value 1 once, without a first
    // write of 0.
    Tween::Value(0.0f, 1.0f, 0.0f, [&](float v) { seen.push_back(v); }).OnComplete([&] { ++completes; });
    StepFrames(2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweenKilledInsideItsOwnUpdateGetsNoMoreCallbacks) {
    Transform* t = NewTransform();
    int updates = 0, completes = 0, kills = 0;
    // Declared ahead of the tween because the callback captures it by reference and kills through
    // it; by the time frames run, the assignment is done.
    Tweener tw;
    tw = Tween::LocalMoveX(t, 10, 1)
             .OnUpdate([&] {
                 if (++updates == 3) tw.Kill();
             })
             .OnComplete([&] { ++completes; })
             .OnKill([&] { ++kills; });
    StepSeconds(2);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(tw.IsComplete());
    EXPECT_LT(t->LocalPosition().x, 10);
}

TEST_F(TweenTest, KillingTheNextTweenInsideACallbackSkipsItThatFrame) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Tweener second;
    int secondUpdates = 0;
    Tween::LocalMoveX(a, 1, 0.1f).OnComplete([&] { second.Kill(); });
    second = Tween::LocalMoveX(b, 1, 1).OnUpdate([&] { ++secondUpdates; });
    StepFrames(6);  // the first ends inside frame 6 and kills the second before it updates
    int before = secondUpdates;
    StepFrames(10);
    EXPECT_EQ(secondUpdates, before);
    // The second tween ran in frames 1 to 5. Created later, it comes after the first in each pass,
    // so the kill in frame 6 reaches it before its turn.
    EXPECT_EQ(before, 5);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, KillingASequenceNeighbourInsideACallbackLeavesTheRestRunning) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Transform* c = NewTransform("c");
    Tweener middle = Tween::LocalMoveX(b, 1, 0.2f);
    int endCalls = 0, seqDone = 0;
    Sequence s = Tween::CreateSequence();
    s.Append(Tween::LocalMoveX(a, 1, 0.2f).OnComplete([&] { middle.Kill(); }))
        .Append(middle)
        .Append(Tween::LocalMoveX(c, 1, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++endCalls; });
    s.OnComplete([&] { ++seqDone; });
    StepSeconds(1);
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 1);
    // Killed before its turn came, the middle tween never wrote to b; the appended callback and
    // the sequence's own completion still follow.
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(c->LocalPosition().x, 1);
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(seqDone, 1);
}

TEST_F(TweenTest, KillingTheSequenceFromANestedCallbackStopsEverythingAtOnce) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Sequence s = Tween::CreateSequence();
    // Counts three things that must not happen after the kill: the joined tween's completion, the
    // appended callback and the sequence's completion. The joined tween is about 0.1 s into its
    // 0.5 s at that point.
    int laterCalls = 0;
    s.Append(Tween::LocalMoveX(a, 1, 0.1f).OnComplete([&] { s.Kill(); }))
        .Join(Tween::LocalMoveX(b, 1, 0.5f).OnComplete([&] { ++laterCalls; }))
        .AppendCallback([&] { ++laterCalls; });
    s.OnComplete([&] { ++laterCalls; });
    StepSeconds(1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_FALSE(s.IsActive());
    EXPECT_LT(b->LocalPosition().x, 1);
    // The slots went back to the pool: a burst of new tweens reuses them without trouble.
    for (int i = 0; i < 5; ++i) Tween::LocalMoveY(a, 1, 0.1f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(a->LocalPosition().y, 1);
}

// A yoyo with an odd number of loops ends at the far value, 10, and one with an even number back
// at 0. Restart plays each loop forwards and so ends at 10.
struct YoyoCase {
    int loops;
    LoopType type;
    float expectedEnd;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<YoyoCase> {};

TEST_P(TweenLoopTest, FiniteLoopsEndExactlyWhereTheLastLoopEnds) {
    const YoyoCase& p = GetParam();
    Transform* t = NewTransform();
    int steps = 0, completes = 0;
    // 0.25 s is not a whole number of 1/60 s frames: the last frame overshoots.
    Tween::LocalMoveX(t, 10, 0.25f)
        .SetLoops(p.loops, p.type)
        .SetEase(Ease::InOutSine)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    StepSeconds(0.25 * p.loops + 0.5);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, p.expectedEnd);
    // The last loop counts as a step as well, so OnStepComplete and OnComplete both fire at the
    // end.
    EXPECT_EQ(steps, p.loops);
    EXPECT_EQ(completes, 1);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(YoyoCase{1, LoopType::Yoyo, 10}, YoyoCase{2, LoopType::Yoyo, 0},
                                           YoyoCase{3, LoopType::Yoyo, 10}, YoyoCase{4, LoopType::Yoyo, 0},
                                           YoyoCase{2, LoopType::Restart, 10}));

TEST_F(TweenTest, EndlessYoyoKeepsBouncingBetweenTheEndsAndNeverCompletes) {
    Transform* t = NewTransform();
    bool completed = false;
    float lo = 1e9f, hi = -1e9f;
    Tween::Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 600 frames are 10 s, or 20 passes of 0.5 s each. The checks below want both ends nearly
    // touched and neither overshot.
    for (int i = 0; i < 600; ++i) {
        StepFrames(1);
        lo = std::min(lo, t->LocalScale().x);
        hi = std::max(hi, t->LocalScale().x);
    }
    EXPECT_FALSE(completed);
    EXPECT_NEAR(lo, 1.0f, 0.01f);
    EXPECT_NEAR(hi, 1.2f, 0.01f);
    EXPECT_GE(lo, 1.0f - 1e-5f);
    EXPECT_LE(hi, 1.2f + 1e-5f);
}

TEST_F(TweenTest, SequencePlaysAppendsInOrderAndJoinsTogether) {
    Transform* t = NewTransform();
    std::vector<std::pair<std::string, int64_t>> log;
    // Copies the label pointer but refers to the log, so the returned callback can be stored in a
    // tween as long as log is alive. The frame number lets the test compare times as well as
    // order.
    auto mark = [&](const char* what) { return [&log, what] { log.emplace_back(what, Time::FrameCount()); }; };
    Sequence s = Tween::CreateSequence();
    s.Append(Tween::LocalMoveX(t, 1, 0.5f).OnStart(mark("move")).OnComplete(mark("move done")))
        .Join(Tween::Scale(t, 2, 0.25f).OnStart(mark("scale")))
        .AppendInterval(0.25f)
        .Append(Tween::LocalMoveY(t, 1, 0.5f).OnStart(mark("up")))
        .AppendCallback(mark("callback"));
    s.OnComplete(mark("done"));
    // 0.5 + 0.25 + 0.5 = 1.25: the joined scale runs beside the first move and is shorter, so it
    // adds nothing.
    EXPECT_NEAR(s.Duration(), 1.25f, 1e-5f);
    StepSeconds(2);
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].first, "move");
    EXPECT_EQ(log[1].first, "scale");
    EXPECT_EQ(log[0].second, log[1].second);  // joined: same frame
    EXPECT_EQ(log[2].first, "move done");
    EXPECT_EQ(log[3].first, "up");
    // The interval holds the second move back by 0.25 s (15 frames).
    EXPECT_NEAR(static_cast<double>(log[3].second - log[2].second), 15, 1);
    EXPECT_EQ(log[4].first, "callback");
    EXPECT_EQ(log[5].first, "done");
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, AppendedMovesOfOneAxisChainFromWhereThePreviousEnded) {
    Transform* t = NewTransform();
    Sequence s = Tween::CreateSequence();
    // The relative move adds 1 to the x it finds when its turn comes: 4 + 1 = 5. Taking the start
    // value at creation would end at 1.
    s.Append(Tween::LocalMoveX(t, 4, 0.1f)).Append(Tween::LocalMoveX(t, 1, 0.1f).SetRelative());
    StepFrames(1);
    EXPECT_GT(t->LocalPosition().x, 0);
    // One long frame crosses both: the second starts from the first one's end.
    StepFrames(1, 0.3);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 5);
}

TEST_F(TweenTest, RestartLoopsOfASequenceReplayFromTheStartValues) {
    Transform* t = NewTransform();
    int callbacks = 0;
    Sequence s = Tween::CreateSequence();
    s.Append(Tween::LocalMoveX(t, 2, 0.2f).SetEase(Ease::Linear)).AppendCallback([&] { ++callbacks; });
    s.SetLoops(3);
    StepFrames(18);  // 0.3 s: half into the second loop
    // The second loop is 0.1 s into its 0.2 s, so x is 2 * 0.5 = 1. Had it begun from the end of
    // the first loop, x would stay at 2.
    EXPECT_NEAR(t->LocalPosition().x, 1.0f, 0.05f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2);
    EXPECT_EQ(callbacks, 3);
}

TEST_F(TweenTest, TargetDestroyedMidTweenEndsItQuietly) {
    GameObject* go = GameObject::Create("runner");
    Transform* t = go->GetTransform();
    Transform* other = NewTransform("other");
    int completes = 0, kills = 0;
    Tweener tw = Tween::MoveZ(t, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Sequence s = Tween::CreateSequence();
    int seqDone = 0;
    s.Append(Tween::LocalMoveX(t, 1, 0.5f)).Join(Tween::LocalMoveX(other, 1, 0.5f).SetEase(Ease::Linear));
    s.OnComplete([&] { ++seqDone; });
    StepFrames(10);
    Destroy(go);
    StepSeconds(2);
    EXPECT_EQ(completes, 0);
    // Losing the target ends a tween without OnKill, unlike an explicit Kill, so an owner cannot
    // count on that callback when objects are destroyed.
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(tw.IsActive());
    // The sequence carries on with what is still alive.
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 1);
    EXPECT_EQ(seqDone, 1);
}

TEST_F(TweenTest, ValueTweenBoundWithSetTargetStopsWhenTheTargetDies) {
    GameObject* go = GameObject::Create("owner");
    int calls = 0;
    // The setter is a plain function with no object behind it; SetTarget is what ties the tween's
    // life to go.
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).SetTarget(go);
    StepFrames(5);
    Destroy(go);
    StepFrames(1);
    int after = calls;
    StepFrames(30);
    EXPECT_EQ(calls, after);
}

TEST_F(TweenTest, ShortestWayRotationFrom10To350GoesThroughZero) {
    Transform* t = NewTransform();
    t->LocalEulerAngles({0, 0, 10});
    Tween::LocalRotate(t, {0, 0, 350}, 1).SetEase(Ease::Linear);
    float maxOff = 0;
    bool passedZero = false;
    for (int i = 0; i < 70; ++i) {
        StepFrames(1);
        float z = t->LocalEulerAngles().z;
        // The signed distance from 0 turns 350 into -10. The short way from 10 therefore stays
        // within 10 degrees of zero, while the long way would reach 180.
        float off = std::fabs(Mathf::DeltaAngle(0, z));
        maxOff = std::max(maxOff, off);
        // 20 degrees over 60 frames is a third of a degree a frame, so some frame falls within 0.5
        // of zero.
        if (off < 0.5f) passedZero = true;
    }
    EXPECT_LE(maxOff, 10.01f);  // never swings the long way round through 180
    EXPECT_TRUE(passedZero);
    EXPECT_NEAR(Mathf::DeltaAngle(t->LocalEulerAngles().z, 350), 0, 0.01f);
}

TEST_F(TweenTest, WorldRotationTakesTheShortestWayOnEachAxis) {
    Transform* t = NewTransform();
    t->EulerAngles({0, 350, 0});
    Tween::Rotate(t, {0, 20, 0}, 1).SetEase(Ease::Linear);
    StepFrames(30);
    // From 350 up to 20 is 30 degrees, so half the time gives 365, which is 5. The tolerance of
    // 0.6 covers one frame of 0.5 degrees.
    EXPECT_NEAR(Mathf::DeltaAngle(t->EulerAngles().y, 5), 0, 0.6f);
    StepFrames(40);
    EXPECT_NEAR(Mathf::DeltaAngle(t->EulerAngles().y, 20), 0, 0.01f);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Time::TimeScale(0);
    bool unscaledDone = false;
    Tween::LocalMoveX(a, 1, 0.5f).SetUnscaledTime().OnComplete([&] { unscaledDone = true; });
    Tween::LocalMoveX(b, 1, 0.5f);
    // The last argument selects unscaled time; without it the call could not finish while the
    // scale is 0.
    Tweener call = Tween::DelayedCall(0.2f, [] {}, true);
    StepSeconds(1);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 0);
    EXPECT_TRUE(call.IsComplete());
    // The scale is shared by everything that reads Time. A failed EXPECT does not leave the test,
    // so this reset is reached in that case too.
    Time::TimeScale(1);
}

TEST_F(TweenTest, PausingEverythingOnATargetFreezesOnlyItsTweens) {
    Transform* t = NewTransform("t");
    Transform* other = NewTransform("other");
    Tween::LocalMoveX(t, 1, 1);
    Tween::Scale(t, 2, 1);
    Tween::LocalMoveX(other, 1, 1);
    StepFrames(10);
    // Pause and Play return how many tweens they touched, here the move and the scale. A paused
    // tween is alive but does not count as tweening.
    EXPECT_EQ(Tween::Pause(t), 2);
    EXPECT_FALSE(Tween::IsTweening(t));
    Vector3 pos = t->LocalPosition(), scale = t->LocalScale();
    float otherX = other->LocalPosition().x;
    StepFrames(20);
    EXPECT_EQ(t->LocalPosition(), pos);
    EXPECT_EQ(t->LocalScale(), scale);
    EXPECT_GT(other->LocalPosition().x, otherX);
    EXPECT_EQ(Tween::Play(t), 2);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2);
}

TEST_F(TweenTest, KillOnATargetWithCompleteJumpsToTheEnd) {
    Transform* t = NewTransform();
    int completes = 0;
    Tween::LocalMoveX(t, 3, 1).OnComplete([&] { ++completes; });
    StepFrames(5);
    // With true, Kill first finishes the tween: the end value and OnComplete arrive here without
    // another frame.
    EXPECT_EQ(Tween::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsItsCurrentLoop) {
    Transform* t = NewTransform();
    int completes = 0;
    Tweener tw = Tween::Scale(t, 2, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    StepFrames(10);
    // An endless tween has no final loop to jump to, so Complete uses the current one: the first
    // pass ends at 2.
    tw.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    Transform* t = NewTransform();
    int starts = 0;
    Tween::LocalMoveX(t, 10, 0.5f).SetDelay(0.5f).OnStart([&] { ++starts; });
    StepFrames(20);
    EXPECT_EQ(starts, 0);
    t->LocalPosition({5, 0, 0});  // moved by someone else during the delay
    // This makes 32 frames, and the delay ends at 30. Two frames in, a move from 5 is above 5,
    // while one from the old start 0 would be only at about 1.3.
    StepFrames(12);
    EXPECT_EQ(starts, 1);
    EXPECT_GT(t->LocalPosition().x, 5);
}

TEST_F(TweenTest, AwaitingATweenFromATaskResumesWhenItCompletes) {
    GameObject* go = GameObject::Create("host");
    auto* w = go->AddComponent<Waiter>();
    w->tween = Tween::LocalMoveX(go->GetTransform(), 1, 0.5f);
    w->StartTask(w->Run());
    StepFrames(20);
    EXPECT_FALSE(w->done);
    StepFrames(15);
    EXPECT_TRUE(w->done);
}

TEST_F(TweenTest, AwaitingAKilledTweenDoesNotHangTheTask) {
    GameObject* go = GameObject::Create("host");
    auto* w = go->AddComponent<Waiter>();
    // 5 s is far beyond the frames stepped, so only the kill can wake the task.
    w->tween = Tween::LocalMoveX(go->GetTransform(), 1, 5);
    w->StartTask(w->Run());
    StepFrames(3);
    w->tween.Kill();
    StepFrames(2);
    EXPECT_TRUE(w->done);
}

TEST_F(TweenTest, AutoKillOffKeepsACompletedTweenForRestart) {
    Transform* t = NewTransform();
    int completes = 0;
    // Without auto-kill the tween stays active after completing, which Restart needs. It must then
    // be killed by hand to end it.
    Tweener tw = Tween::LocalMoveX(t, 1, 0.2f).SetAutoKill(false).OnComplete([&] { ++completes; });
    StepSeconds(0.5);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    tw.Restart();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
    StepSeconds(0.5);
    EXPECT_EQ(completes, 2);
    tw.Kill();
    StepFrames(1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, FadeChangesOnlyAlphaAndFillTweensTheFillAmount) {
    GameObject* go = GameObject::Create("ui");
    auto* g = go->AddComponent<FakeGraphic>();
    auto* img = go->AddComponent<FakeImage>();
    g->Color({0.2f, 0.4f, 0.6f, 1});
    Tween::Fade(g, 0.0f, 0.5f);
    Tween::FillAmount(img, 0.0f, 0.5f).SetFrom(1.0f).SetEase(Ease::Linear);
    StepFrames(10);
    // Red changes while the fade runs. A fade that wrote back the whole colour from its start
    // would return red to 0.2; passing the current alpha leaves the fade undisturbed.
    g->Color({0.9f, 0.4f, 0.6f, g->Color().a});  // someone recolours it meanwhile
    StepSeconds(1);
    EXPECT_FLOAT_EQ(g->Color().a, 0);
    EXPECT_FLOAT_EQ(g->Color().r, 0.9f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0);
    Tween::ColorTo(g, Color{0, 0, 0, 1}, 0.1f);
    StepSeconds(0.5);
    EXPECT_EQ(g->Color(), (Color{0, 0, 0, 1}));
}

TEST_F(TweenTest, IntegerValueTweensReachTheirEndsExactly) {
    int last = -1;
    int64_t lastLong = -1;
    Tween::Value(0, 7, 0.3f, [&](int v) { last = v; });
    // Near 1000000000000 neighbouring floats are 65536 apart, so the difference of 500 would
    // vanish if the values went through float.
    Tween::Value(int64_t{1000000000000}, int64_t{1000000000500}, 0.3f, [&](int64_t v) { lastLong = v; });
    StepSeconds(0.5);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(lastLong, int64_t{1000000000500});
}

TEST_F(TweenTest, TextRevealTypesCharactersAndKeepsTagsWhole) {
    GameObject* go = GameObject::Create("label");
    auto* label = go->AddComponent<FakeLabel>();
    Tween::Text(label, "a<b>é</b>c", 0.3f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_EQ(label->TextValue(), "a<b>é</b>c");
    for (const std::string& s : label->history) {
        // A tag is never cut in half.
        size_t open = s.rfind('<');
        // If the last opening bracket has no closing one after it, the text stops inside a tag.
        if (open != std::string::npos) {
            EXPECT_NE(s.find('>', open), std::string::npos) << s;
        }
    }
    ASSERT_GE(label->history.size(), 3u);
    EXPECT_EQ(label->history.front(), "");
    EXPECT_EQ(label->history[1], "a");
}

TEST_F(TweenTest, TextRevealOverwritesTheOldTextCharacterByCharacter) {
    std::vector<std::string> seen;
    Tween::Text(nullptr, [&](const std::string& s) { seen.push_back(s); }, "Loading", "Loading...", 1.0f)
        .SetEase(Ease::Linear);
    StepSeconds(1.2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "Loading...");
    // The new text replaces the old from the left and shares its first seven characters, so they
    // stay intact in each step.
    for (const std::string& s : seen) EXPECT_EQ(s.substr(0, 7), "Loading");
}

TEST_F(TweenTest, EaseByNameAndDefaultEaseIsOutQuad) {
    float byName = -1, byDefault = -1;
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { byName = v; }).SetEase("InQuad");
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { byDefault = v; });
    StepFrames(30);
    EXPECT_NEAR(byName, 0.25f, 0.01f);
    EXPECT_NEAR(byDefault, 0.75f, 0.01f);
}

TEST_F(TweenTest, PoolsRecycleAndGrowOnlyWhenMoreRunAtOnceThanTheCapacity) {
    InitTween(100, 50);
    Transform* t = NewTransform();
    for (int round = 0; round < 5; ++round) {
        // 400 tweens in total but at most 80 at once, since each round outlasts its 0.1 s tweens.
        // The pool of 100 must not grow until 150 run together.
        for (int i = 0; i < 80; ++i) Tween::LocalMoveX(t, 1, 0.1f);
        StepSeconds(0.2);
    }
    EXPECT_EQ(Tween::PooledTweenCount(), 100);
    for (int i = 0; i < 150; ++i) Tween::LocalMoveX(t, 1, 0.1f);
    EXPECT_GE(Tween::PooledTweenCount(), 150);
    StepSeconds(0.2);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndEndsOnlyItsTween) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Log::StartCapture();
    Tween::LocalMoveX(a, 1, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween::LocalMoveX(b, 1, 0.5f);
    StepSeconds(1);
    EXPECT_TRUE(Log::CapturedContains("boom"));
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 1);
    EXPECT_LT(a->LocalPosition().x, 1);
}

TEST_F(TweenTest, CallbackReplacedFromInsideItselfRunsNextTime) {
    Transform* t = NewTransform();
    std::vector<int> calls;
    Tweener tw;
    tw = Tween::LocalMoveX(t, 1, 0.5f).SetLoops(3).OnStepComplete([&] {
        calls.push_back(1);
        // Replaces the callback while it is running, so the old callable has to stay alive until
        // it returns. Loop 1 records 1, loops 2 and 3 record 2.
        tw.OnStepComplete([&] { calls.push_back(2); });
    });
    StepSeconds(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, StaleHandlesFromAnEarlierEngineDoNothing) {
    Tweener old = Tween::LocalMoveX(NewTransform(), 1, 1);
    EXPECT_TRUE(old.IsActive());
    // Rebuilds the engine inside the test. SetUp has to follow, because googletest will call
    // TearDown once more at the end.
    TearDown();
    SetUp();
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.SetEase(Ease::Linear);
    Transform* t = NewTransform();
    Tween::LocalMoveX(t, 1, 0.1f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsAndEndsAtTheStart) {
    Transform* t = NewTransform();
    std::vector<int> order;
    Sequence s = Tween::CreateSequence();
    s.Append(Tween::LocalMoveX(t, 1, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { order.push_back(1); })
        .Append(Tween::LocalMoveY(t, 1, 0.2f).SetEase(Ease::Linear));
    // One pass is 0.4 s with the callback at 0.2 s, so the yoyo passes it at 0.2 s and again at
    // 0.6 s.
    s.SetLoops(2, LoopType::Yoyo);
    int done = 0;
    s.OnComplete([&] { ++done; });
    StepFrames(30);  // 0.5 s: forward done, 0.1 s back: y on its way down, x untouched yet
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1);
    EXPECT_NEAR(t->LocalPosition().y, 0.5f, 0.05f);
    StepSeconds(1);
    EXPECT_EQ(t->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(order.size(), 2u);  // the callback is passed once each way
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
    Transform* t = NewTransform();
    Sequence inner = Tween::CreateSequence();
    inner.Append(Tween::LocalMoveX(t, 1, 0.1f)).Append(Tween::LocalMoveY(t, 1, 0.1f));
    Sequence outer = Tween::CreateSequence();
    outer.AppendInterval(0.1f).Append(inner).Append(Tween::LocalMoveZ(t, 1, 0.1f));
    EXPECT_NEAR(outer.Duration(), 0.4f, 1e-5f);
    // 5 frames are 0.083 s, still inside the opening interval of 0.1 s.
    StepFrames(5);
    EXPECT_EQ(t->LocalPosition(), Vector3::Zero());
    StepSeconds(0.5);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, TweenCreatedInsideACallbackStartsOnTheNextFrame) {
    Transform* t = NewTransform();
    Tweener next;
    Tween::LocalMoveX(t, 1, 0.1f).OnComplete([&] { next = Tween::LocalMoveY(t, 1, 0.1f).SetEase(Ease::Linear); });
    int frames = 0;
    // The cap of 20 frames turns a tween that never comes into a failed ASSERT instead of an
    // endless loop.
    while (!next.IsActive() && frames < 20) {
        StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(next.IsActive());
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);  // not updated in the pass that made it
    StepFrames(3);
    EXPECT_NEAR(t->LocalPosition().y, 0.5f, 0.05f);
}

TEST_F(TweenTest, RestartedSequenceReplaysItsCallbacksAndTweens) {
    Transform* t = NewTransform();
    int calls = 0;
    Sequence s = Tween::CreateSequence();
    s.Append(Tween::LocalMoveX(t, 1, 0.1f)).AppendCallback([&] { ++calls; });
    s.SetAutoKill(false);
    StepSeconds(0.3);
    EXPECT_TRUE(s.IsComplete());
    // Puts x back to 0 at once, before another frame; the second run then passes the callback
    // again.
    s.Restart();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
    StepSeconds(0.3);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1);
}

TEST_F(TweenTest, KillByIdAndCompleteOnATargetReachOnlyTheirTweens) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Tween::LocalMoveX(a, 1, 1).SetId(7);
    Tween::LocalMoveY(a, 1, 1);
    Tween::LocalMoveX(b, 2, 1);
    StepFrames(2);
    EXPECT_EQ(Tween::KillById(7), 1);
    EXPECT_EQ(Tween::Complete(b), 1);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 2);
    float ax = a->LocalPosition().x;
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(a->LocalPosition().x, ax);
    EXPECT_FLOAT_EQ(a->LocalPosition().y, 1);
}

// Who the tween moves and who wants to hear of its end are often different objects: the callback
// ends with its owner, the tween goes on with its target.
namespace {
struct Listener : Component {
    int heard = 0;
};
} // namespace

TEST_F(TweenTest, ACallbackBoundToItsOwnerEndsWithTheOwnerNotWithTheTarget) {
    Transform* t = NewTransform();
    Listener* a = GameObject::Create("a")->AddComponent<Listener>();
    Listener* b = GameObject::Create("b")->AddComponent<Listener>();
    // The tween moves t but a is bound as the owner of the callback, so a's life decides whether
    // it runs.
    Tweener move = Tween::LocalMoveX(t, 1, 0.5f).OnUpdate(Bound(a, [a] { ++a->heard; }));
    int completions = 0;
    move.OnComplete(Bound(b, [b, &completions] {
        ++b->heard;  // reads the owner: must never run once it is gone
        ++completions;
    }));
    // A bound function with a result needs a value for the time after its owner: here -1, so
    // twice(3) gives 6 before and -1 after.
    std::function<int(int)> twice = Bound(b, -1, [](int n) { return 2 * n; });
    StepFrames(2);
    int heardBefore = a->heard;
    EXPECT_GT(heardBefore, 0);
    EXPECT_EQ(twice(3), 6);
    Destroy(b->GetGameObject());  // while the tween waits to end
    StepSeconds(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1);
    EXPECT_GT(a->heard, heardBefore);
    // completions is a local, so it can be read after b is gone; b->heard could not.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(twice(3), -1);
}

} // namespace Orvane
