/*
 * Drives the decorative motion components on a live scene and checks where they are after a known
 * time. Each test adds a component to a hidden object, sets its fields, shows the object and then
 * steps the clock. That order matters, because activation is what starts a motion or puts an
 * object in its hidden pose. Appear and disappear moves also join or leave a list held by the
 * scene, which the tests watch through the longest duration it reports. Where a time or a target
 * is drawn at random, a test either makes both limits equal or checks only the range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "platform/ui/UIBuilder.h"
#include "support/GameStartupFixture.h"
#include "ui/motion/AppearDisappearMoveObject.h"
#include "ui/motion/RandomMoveObject.h"
#include "ui/motion/RandomSwingObjects.h"

namespace Orvane::Testing {
namespace {

class MotionTest : public PlainInGameTest {
protected:
    void SetUp() override {
        PlainInGameTest::SetUp();
        _canvas = UIBuilder::Canvas("Motion");
    }
    // A hidden picture to configure a component on before it is shown.
    UINode Hidden(const char* name, Vector2 at = {}) {
        // The position is an offset from the canvas centre. The image is added before hiding, so
        // tests can fetch it at once for fading or colouring.
        UINode n = _canvas.Child(name, Anchor::Center(200, 200, at.x, at.y)).Image(Color::White());
        n.Active(false);
        return n;
    }
    // Looked up on each call, so the helpers ask for the scene that is current at that moment.
    SceneBase* Scene() const { return GameManager::SceneCtr()->GetScene<SceneBase>(); }
    // Whether the object is on the scene's appear/disappear list (its duration then counts).
    bool OnSceneList() const { return Scene()->GetMaxAppearDisappearDurationTime() > 0; }
    // Compares the straight-line distance between the points, not each axis on its own. The colour
    // version below compares channel by channel, alpha included.
    static bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) { return (a - b).Magnitude() <= eps; }
    static bool Near(Color a, Color b, float eps = 1e-3f) {
        return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps &&
               std::fabs(a.a - b.a) <= eps;
    }

    UINode _canvas;
};

TEST_F(MotionTest, StartDisappearedObjectSlidesAndFadesInAndJoinsTheSceneList) {
    UINode n = Hidden("Banner", {0, 300});
    auto* m = n.Add<AppearDisappearMoveObject>();
    m->_startDisAppear = true;
    m->_disAppearPosition = {0, 400, 0};
    m->_fadeImage.push_back(n.Get<Image>());
    n.Active(true);
    Vector3 home{0, 300, 0};
    // Showing the object moves it at once, with no frame stepped: it waits at home plus the
    // offset, here y = 300 + 400 = 700, fully transparent and off the scene list.
    EXPECT_TRUE(Near(n.GetTransform()->LocalPosition(), home + Vector3{0, 400, 0}));
    EXPECT_FLOAT_EQ(n.Get<Image>()->Alpha(), 0);
    EXPECT_FALSE(OnSceneList());
    EXPECT_FALSE(m->IsAppear());

    bool done = false;
    m->AppearAction(
        -1, 0, [&] { done = true; }, AlphaObjectState::FadeIn);
    // The state and the list membership change when the request is accepted, not when the move
    // ends.
    EXPECT_TRUE(m->IsAppear());
    EXPECT_TRUE(OnSceneList());
    StepSeconds(0.1);
    // The wide band of 0.3 to 0.7 proves that the fade is under way without fixing its exact
    // curve.
    EXPECT_GT(n.Get<Image>()->Alpha(), 0.3f);
    EXPECT_LT(n.Get<Image>()->Alpha(), 0.7f);
    // This makes 0.22 s in all, which is enough for the move at its default length to finish and
    // call back.
    StepSeconds(0.12);
    EXPECT_TRUE(done);
    EXPECT_FALSE(m->IsAction());
    EXPECT_TRUE(Near(n.GetTransform()->LocalPosition(), home));
    EXPECT_FLOAT_EQ(n.Get<Image>()->Alpha(), 1);
}

TEST_F(MotionTest, RequestsWhileAMoveRunsAreDropped) {
    UINode n = Hidden("Panel");
    UINode badge = _canvas.Child("Badge", Anchor::Center(50, 50));
    auto* m = n.Add<AppearDisappearMoveObject>();
    m->_disAppearPosition = {-600, 0, 0};
    m->_directOnOffObj.push_back(badge.Go());
    n.Active(true);
    // An object that does not start disappeared joins the scene list as soon as it is shown.
    EXPECT_TRUE(OnSceneList());
    int done = 0;
    m->DisAppearAction(-1, 0, [&] { ++done; });
    EXPECT_FALSE(badge.Go()->ActiveSelf()); // hidden at once
    EXPECT_FALSE(OnSceneList());
    StepSeconds(0.1);
    Vector3 half = n.GetTransform()->LocalPosition();
    // The callbacks add 1, 10 and 100, so the final sum tells which of them ran. A total of 1
    // means that only the first did and that the two dropped requests never called back.
    m->DisAppearAction(-1, 0, [&] { done += 10; });
    m->AppearAction(-1, 0, [&] { done += 100; });
    EXPECT_FALSE(m->IsAppear());
    // No frame has passed since `half` was read, so a dropped request that snapped the object to a
    // new start would show up here.
    EXPECT_TRUE(Near(n.GetTransform()->LocalPosition(), half));
    StepSeconds(0.15);
    EXPECT_EQ(done, 1);
    // It rests at its offset, still shown; the next appearance brings the badge back.
    EXPECT_TRUE(n.Go()->ActiveSelf());
    EXPECT_TRUE(Near(n.GetTransform()->LocalPosition(), {-600, 0, 0}));
    m->AppearAction();
    EXPECT_TRUE(badge.Go()->ActiveSelf());
    StepSeconds(0.25);
    EXPECT_TRUE(Near(n.GetTransform()->LocalPosition(), {0, 0, 0}));
}

TEST_F(MotionTest, SceneSendsEveryShownObjectAwayAtOnce) {
    // All three share one offset but have homes at y = 0, 250 and 500 and move times of 0.2, 0.3
    // and 0.4 s.
    AppearDisappearMoveObject* ms[3];
    for (int i = 0; i < 3; ++i) {
        UINode n = Hidden("Deco", {0, i * 250.0f});
        ms[i] = n.Add<AppearDisappearMoveObject>();
        ms[i]->_disAppearPosition = {0, -2000, 0};
        ms[i]->_defaultMoveTime = 0.2f + i * 0.1f;
        n.Active(true);
    }
    // The scene reports the slowest member, 0.4 s, so the 0.5 s stepped below is enough for all
    // three.
    EXPECT_FLOAT_EQ(Scene()->GetMaxAppearDisappearDurationTime(), 0.4f);
    Scene()->AllDisappearAction();
    StepSeconds(0.5);
    for (auto* m : ms) {
        EXPECT_FALSE(m->IsAppear());
        // Measured from each object's own home, since the offset is relative: the second one ends
        // at 250 - 2000 = -1750.
        EXPECT_NEAR(m->GetTransform()->LocalPosition().y, m->OriginePos().y - 2000, 1e-3f);
    }
    EXPECT_FALSE(OnSceneList());
}

TEST_F(MotionTest, WanderWithNoEasesMovesInAStraightLineAtAnEvenPace) {
    UINode n = Hidden("Cloud", {100, 100});
    auto* m = n.Add<RandomMoveObject>();
    m->_moveDistance = {400, 200};
    // Equal limits take the chance out of the time, so one leg lasts exactly 2 s and a step of 1 s
    // lands on its middle. The destination stays random.
    m->_minMoveTime = m->_maxMoveTime = 2;
    n.Active(true);
    Vector3 from = n.GetTransform()->LocalPosition();
    StepSeconds(1);
    Vector3 mid = n.GetTransform()->LocalPosition();
    StepSeconds(1);
    Vector3 to = n.GetTransform()->LocalPosition();
    // Halfway in time is halfway in space: linear.
    EXPECT_TRUE(Near(mid, (from + to) * 0.5f, 2.0f));
    // The bounds are centred on the starting place, not on the canvas: with a centre of 100 and a
    // width of 400, x runs from -100 to 300.
    Rect b = m->Bound();
    EXPECT_FLOAT_EQ(b.width, 400);
    EXPECT_FLOAT_EQ(b.height, 200);
    EXPECT_FLOAT_EQ(b.Center().x, 100);
    // Ten more seconds cover five further legs, so the bounds are checked on later draws too, at
    // their middles and their ends.
    for (int i = 0; i < 20; ++i) {
        StepSeconds(0.5);
        Vector3 p = n.GetTransform()->LocalPosition();
        EXPECT_GE(p.x, b.XMin() - 1e-3f);
        EXPECT_LE(p.x, b.XMax() + 1e-3f);
        EXPECT_GE(p.y, b.YMin() - 1e-3f);
        EXPECT_LE(p.y, b.YMax() + 1e-3f);
    }
}

TEST_F(MotionTest, CurvedWanderTakesTwiceTheDrawnTimeAndStopsWhenHidden) {
    UINode n = Hidden("Bird");
    auto* m = n.Add<RandomMoveObject>();
    m->_moveDistance = {600, 600};
    m->_minMoveTime = 1;
    m->_maxMoveTime = 1.5f;
    m->_isSpline = true;
    n.Active(true);
    // The drawn time lies between 1 and 1.5 s, and the curved path doubles it, hence 2 to 3 s.
    float d = m->MoveTween().Duration();
    EXPECT_GE(d, 2.0f);
    EXPECT_LE(d, 3.0f);
    StepSeconds(0.5);
    n.Active(false);
    // Read after hiding, so the later comparison shows that no tween keeps moving the hidden
    // object.
    Vector3 p = n.GetTransform()->LocalPosition();
    EXPECT_FALSE(m->MoveTween().IsActive());
    EXPECT_FALSE(m->IsMoving());
    StepSeconds(1);
    EXPECT_TRUE(Near(n.GetTransform()->LocalPosition(), p));
}

TEST_F(MotionTest, ColourSwingGoesToItsTargetAndBackAndDrawsAnewAfterHiding) {
    UINode n = Hidden("Glow");
    n.Get<Image>()->Color(Color(1, 1, 1, 1));
    auto* m = n.Add<RandomColorObject>();
    // One second each way makes a full swing of 2 s: the target is reached at 1 s, the start at 2
    // s and the same target again at 3 s.
    m->_minColorTime = m->_maxColorTime = 1;
    m->_minColor = Color(0, 0, 0, 1);
    m->_maxColor = Color(1, 1, 1, 1);
    n.Active(true);
    Color target = m->SetColor();
    StepSeconds(1);
    EXPECT_TRUE(Near(n.Get<Image>()->Color(), target, 0.02f));
    StepSeconds(1);
    // Back where it started.
    EXPECT_TRUE(Near(n.Get<Image>()->Color(), Color::White(), 0.02f));
    StepSeconds(1);
    EXPECT_TRUE(Near(n.Get<Image>()->Color(), target, 0.02f));
    n.Active(false);
    // Hiding left the image on the target colour, so white is put back to give the second run the
    // same start as the first.
    n.Get<Image>()->Color(Color::White());
    n.Active(true);
    EXPECT_FALSE(Near(m->SetColor(), target));
}

TEST_F(MotionTest, DecorativeLoopsComeBackToTheirStart) {
    struct Case {
        const char* name;
        // Adds and configures the component on a hidden object, and the loop below shows it
        // afterwards.
        std::function<Component*(UINode&)> add;
        double period; // time until the start pose comes again
    } cases[] = {
        {"spinner",
         [](UINode& n) {
             auto* s = n.Add<SimpleRotationObject2D>();
             s->_rotationTime = 0.5f;
             return s;
         },
         0.5},
        {"rotation swing",
         [](UINode& n) {
             auto* r = n.Add<RandomRotationObject>();
             // The time is for one direction, so there and back takes 0.75 * 2 = 1.5 s.
             r->_minRotationTime = r->_maxRotationTime = 0.75f;
             r->_minRotation = {0, 0, 20};
             r->_maxRotation = {0, 0, 40};
             return r;
         },
         1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UINode n = Hidden(c.name);
        c.add(n);
        n.Active(true);
        StepSeconds(c.period / 2);
        Quaternion half = n.GetTransform()->LocalRotation();
        // Halfway, the spinner is half a turn round and the swing is at its far angle, between 20
        // and 40 degrees. Without this check a component that never moved would pass.
        EXPECT_GT(Quaternion::Angle(half, Quaternion::Identity()), 1.0f);
        StepSeconds(c.period / 2);
        EXPECT_LT(Quaternion::Angle(n.GetTransform()->LocalRotation(), Quaternion::Identity()), 1.0f);
        // Three more rounds would show any drift that builds up from one loop to the next.
        StepSeconds(c.period * 3);
        EXPECT_LT(Quaternion::Angle(n.GetTransform()->LocalRotation(), Quaternion::Identity()), 1.0f);
        Destroy(n.Go());
    }
}

TEST_F(MotionTest, SpinnerTurnsAllTheWayRoundNotBackAndForth) {
    UINode n = Hidden("Spinner");
    n.Add<SimpleRotationObject2D>()->_rotationTime = 1;
    n.Active(true);
    float last = 0, total = 0;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        float z = n.GetTransform()->LocalEulerAngles().z;
        // Adds up signed shortest steps, so the wrap from 354 to 0 counts as +6 and not -354.
        // Sixty frames of about 6 degrees give 360, whereas a motion that went out and back would
        // sum to about 0.
        total += Mathf::DeltaAngle(last, z);
        last = z;
    }
    EXPECT_NEAR(total, 360, 3);
}

TEST_F(MotionTest, ScaleSwingStaysWithinItsBoundsAndStopsWhenHidden) {
    UINode n = Hidden("Star");
    auto* m = n.Add<RandomScaleObject>();
    m->_minScaleTime = 0.3f;
    m->_maxScaleTime = 0.6f;
    m->_minScale = {0.8f, 0.8f, 1};
    m->_maxScale = {1.2f, 1.2f, 1};
    n.Active(true);
    // The starting values lie outside the allowed range on the wrong sides, so the first sample
    // replaces both.
    float lo = 10, hi = 0;
    // 300 frames are 5 s, and at no more than 0.6 s a leg that takes in at least eight legs.
    for (int i = 0; i < 300; ++i) {
        StepFrames(1);
        float s = n.GetTransform()->LocalScale().x;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_GE(lo, 0.8f - 1e-4f);
    EXPECT_LE(hi, 1.2f + 1e-4f);
    EXPECT_GT(hi - lo, 0.1f); // it really swings
    n.Active(false);
    EXPECT_FALSE(m->IsScale());
    EXPECT_FALSE(m->ScaleTween().IsActive());
}

} // namespace
} // namespace Orvane::Testing
