/*
 * Checks the tweens that open and close a popup: the panel scales up from zero while the backdrop
 * fades in. Each test starts with both objects hidden, calls the static open or close function,
 * steps frames by hand and reads scale, alpha, active flags and callback counts. With 9 frames to
 * 0.15 s, 10 or 12 frames outlast a default tween and 3 to 5 stop inside one. Some tests start a
 * second tween on the same objects to pin down what becomes of the first.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

namespace {
class PopUpTweenTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        popup = GameObject::Create("popup");
        group = GameObject::Create("group", popup->GetTransform());
        GameObject* bgGo = GameObject::Create("bg", popup->GetTransform());
        bgGo->AddComponent<RectTransform>();
        bg = bgGo->AddComponent<Image>();
        // Alpha 1 differs from the values the tests expect (0, 0.6, 0.8, 0.9), so those checks
        // pass only if a tween wrote the alpha.
        bg->Color({0, 0, 0, 1});
        bgGo->SetActive(false);
        group->SetActive(false);
    }
    GameObject* popup = nullptr;
    GameObject* group = nullptr;
    Image* bg = nullptr;
};

// A given alpha of 0 selects the default of 0.6; the other two values are used as they are.
struct AlphaCase {
    float given, expected;
};
class PopUpAlphaTest : public PopUpTweenTest, public ::testing::WithParamInterface<AlphaCase> {};
} // namespace

TEST_P(PopUpAlphaTest, OpeningGrowsThePanelAndFadesTheBackdropToItsAlpha) {
    int done = 0;
    TweenAnimationUtility::OpenPopUpTween(group, bg, GetParam().given, [&] { ++done; });
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_TRUE(bg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(group->GetTransform()->LocalScale(), Vector3::Zero());
    EXPECT_FLOAT_EQ(bg->Color().a, 0);
    StepFrames(4);
    float mid = group->GetTransform()->LocalScale().x;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 0.5f);  // ease-in: slow at first
    StepFrames(6);         // 0.15 s is 9 frames
    EXPECT_EQ(done, 1);
    EXPECT_EQ(group->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(bg->Color().a, GetParam().expected);
    EXPECT_FLOAT_EQ(bg->Color().r, 0);
}

INSTANTIATE_TEST_SUITE_P(Alphas, PopUpAlphaTest,
                         ::testing::Values(AlphaCase{0, 0.6f}, AlphaCase{0.8f, 0.8f}, AlphaCase{0.9f, 0.9f}));

TEST_F(PopUpTweenTest, ClosingWithoutABackdropCompletesInTheSameCall) {
    group->SetActive(true);
    bool done = false;
    // No frame is stepped: with no backdrop to fade there is nothing to wait for, so the callback
    // runs inside the call.
    TweenAnimationUtility::ClosePopUpTween(group, nullptr, 0, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(group->ActiveSelf());
}

TEST_F(PopUpTweenTest, ClosingHidesThePanelAtOnceThenFadesAndHidesTheBackdrop) {
    TweenAnimationUtility::OpenPopUpTween(group, bg, 0.8f);
    StepFrames(12);
    int done = 0;
    TweenAnimationUtility::ClosePopUpTween(group, bg, 0, [&] { ++done; });
    EXPECT_FALSE(group->ActiveSelf());
    // The fade starts from the default 0.6 that the 0 argument selects, not from the 0.8 the popup
    // was opened with.
    EXPECT_FLOAT_EQ(bg->Color().a, 0.6f);
    StepFrames(4);
    EXPECT_GT(bg->Color().a, 0);
    EXPECT_LT(bg->Color().a, 0.6f);
    EXPECT_TRUE(bg->GetGameObject()->ActiveSelf());
    StepFrames(6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bg->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bg->Color().a, 0);
}

TEST_F(PopUpTweenTest, OpeningTwiceInARowRestartsFromScaleZero) {
    int done = 0;
    TweenAnimationUtility::OpenPopUpTween(group, bg, 0, [&] { ++done; });
    StepFrames(5);
    TweenAnimationUtility::OpenPopUpTween(group, bg, 0, [&] { ++done; });
    EXPECT_EQ(group->GetTransform()->LocalScale(), Vector3::Zero());
    // This brings the first tween to its ninth frame, where it would put the scale at one if it
    // were still running; the second is only 4 frames old.
    StepFrames(4);
    EXPECT_LT(group->GetTransform()->LocalScale().x, 0.5f);
    StepFrames(10);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(group->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(PopUpTweenTest, ReopeningDuringTheCloseFadeKeepsTheBackdropShown) {
    TweenAnimationUtility::OpenPopUpTween(group, bg);
    StepFrames(12);
    bool closed = false;
    TweenAnimationUtility::ClosePopUpTween(group, bg, 0, [&] { closed = true; });
    StepFrames(3);
    // The close is 3 frames into its 9; left running, it would hide the backdrop again after this
    // open.
    TweenAnimationUtility::OpenPopUpTween(group, bg);
    EXPECT_TRUE(closed);  // the close finished first
    StepFrames(12);
    EXPECT_TRUE(bg->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_FLOAT_EQ(bg->Color().a, 0.6f);
}

TEST_F(PopUpTweenTest, DelayedCloseHidesThePanelWhenTheFadeStarts) {
    group->SetActive(true);
    // The last argument delays the fade by 0.5 s, which is 30 frames: at frame 20 the panel is
    // still shown, at frame 32 it is gone. The backdrop already has its starting alpha during the
    // wait.
    TweenAnimationUtility::ClosePopUpTween(group, bg, 0, nullptr, 0.15f, Ease::OutQuad, false, true, 0.5f);
    StepFrames(20);
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_FLOAT_EQ(bg->Color().a, 0.6f);
    StepFrames(12);
    EXPECT_FALSE(group->ActiveSelf());
}

TEST_F(PopUpTweenTest, WithoutAPanelNothingHappensAndNoCompletionRuns) {
    bool done = false;
    TweenAnimationUtility::OpenPopUpTween(nullptr, bg, 0, [&] { done = true; });
    TweenAnimationUtility::ClosePopUpTween(nullptr, bg, 0, [&] { done = true; });
    StepFrames(20);
    EXPECT_FALSE(done);
    EXPECT_FALSE(bg->GetGameObject()->ActiveSelf());
}

TEST_F(PopUpTweenTest, RealTimeOpeningRunsWhileTheGameIsPaused) {
    Time::TimeScale(0);
    bool done = false;
    TweenAnimationUtility::OpenPopUpTween(group, bg, 0, [&] { done = true; }, 0.15f, Ease::InQuad, true);
    StepFrames(10);
    EXPECT_TRUE(done);
    // The time scale is static state, so it is put back for later tests. EXPECT_TRUE does not
    // return on failure, so this line is reached either way.
    Time::TimeScale(1);
}

} // namespace Orvane
