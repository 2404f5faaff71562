/*
 * Drives a button by touch and through Click() and counts what it raises. The fixture hooks a
 * counter to each of five events and makes the button's own node the animated object; a test then
 * acts, steps time and compares the counters, the node's x scale, the click sound and the message
 * box. Together the tests fix the rules: a click comes on release, holding raises press and
 * long-click events, and a button that is disabled, offline or clicked again too soon holds its
 * actions back.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "core/GameManager.h"
#include "ui/controls/CommonButton.h"

namespace Orvane::Testing {
namespace {

class CommonButtonTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        _node = _canvas.Child("Buy", Anchor::Center(400, 160)).Image(Color::Hex(0x3da35d));
        _button = _node.Add<CommonButton>();
        _button->TargetGraphic(_node.Get<Image>());
        // The button scales the objects in this list. ScaleX() reads the same node, so without
        // this entry no test would see the animation.
        _button->AnimationObjList().push_back(_node.Go());
        _button->OnClick().Add([this] { ++clicks; });
        _button->OnClickEvent().Add([this] { ++actions; });
        _button->OnLongClickEvent().Add([this] { ++longActions; });
        _button->onLongClick().Add([this] { ++longClicks; });
        _button->onPress().Add([this] { ++presses; });
        StepFrames(1);
    }
    Vector2 At() const { return CenterOf(_button); }
    float ScaleX() const { return _node.GetTransform()->LocalScale().x; }

    UINode _node;
    CommonButton* _button = nullptr;
    int clicks = 0, actions = 0, longClicks = 0, longActions = 0, presses = 0;
};

TEST_F(CommonButtonTest, TapPlaysTheClickSoundShrinksAndRunsItsActions) {
    EXPECT_FALSE(ClickSoundPlaying());
    Press(At());
    // The finger is down but nothing has run yet: the click belongs to the release.
    EXPECT_EQ(clicks, 0);
    Input::PointerUp(0, At());
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(ClickSoundPlaying());
    // The shrink starts at once and is over after half a second, ending at full size.
    EXPECT_LT(ScaleX(), 0.95f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(CommonButtonTest, PressAnimationGrowsThenDipsToTheReboundScale) {
    _button->Click();
    // The whole course: 0.9 at once, about 1.0 at 0.3 s, 0.98 at 0.4 s and exactly 1.0 at 0.55 s.
    EXPECT_FLOAT_EQ(ScaleX(), 0.9f);
    StepSeconds(0.3);
    EXPECT_NEAR(ScaleX(), 1.0f, 0.01f);
    StepSeconds(0.1);
    EXPECT_NEAR(ScaleX(), 0.98f, 0.005f);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(CommonButtonTest, NonInteractableButtonIsSilentStillAndRunsNothing) {
    _button->Interactable(false);
    Tap(At());
    _button->Click();
    EXPECT_FALSE(ClickSoundPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(actions, 0);
    // Holding it starts no long click either.
    Press(At());
    StepSeconds(1.5);
    Release(At());
    EXPECT_EQ(longClicks, 0);
    EXPECT_EQ(presses, 0);
}

TEST_F(CommonButtonTest, OnlineOnlyButtonRefusesWhileOfflineWithTheOfflineMessage) {
    struct Case {
        int reachability;
        bool clicks;
    } cases[] = {{Reachability::NotReachable, false},
                 {Reachability::ViaCarrierDataNetwork, true},
                 {Reachability::ViaLocalAreaNetwork, true}};
    _button->OnlineCheck(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reachability);
        clicks = actions = 0;
        Reachability::SetOverride(c.reachability);
        StepFrames(2); // the core notices the change on its next frame
        // Checks the premise first: the button should run exactly when the game is online, so a
        // network change that came late is not mistaken for a button error.
        ASSERT_EQ(GameManager::NetworkState()->IsOnLine(), c.clicks);
        Tap(At());
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(actions, c.clicks ? 1 : 0);
        // The sound and the shrink tell the player the tap was felt, either way.
        EXPECT_TRUE(ClickSoundPlaying());
        StepFrames(1);
        EXPECT_EQ(_box->IsShowing(), !c.clicks);
        if (_box->IsShowing()) {
            EXPECT_EQ(_box->ShownText(), "text of OFFLINE_MSG_02");
            EXPECT_TRUE(_box->ConfirmShown());
            EXPECT_FALSE(_box->CancelShown());
            // The box is closed here because the next case expects none to be showing.
            _box->ClickConfirmBtn();
            StepSeconds(0.3);
        }
    }
}

TEST_F(CommonButtonTest, DoubleTapGuardDropsTheSecondTapOnlyWhenItComesTooSoon) {
    struct Case {
        // The guard's limit lies between the two gaps: after 0.3 s the second click is dropped,
        // after 0.6 s it runs.
        double gap;
        int runs;
    } cases[] = {{0.3, 1}, {0.6, 2}};
    _button->UseClickDelay(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        StepSeconds(1); // well past the guard of the previous case
        actions = 0;
        _button->Click();
        StepSeconds(c.gap);
        _button->Click();
        EXPECT_EQ(actions, c.runs);
    }
}

TEST_F(CommonButtonTest, HoldingRaisesPressEverySecondALongClickOnceAndStillClicksOnRelease) {
    Press(At());
    // Presses come at about 1, 2 and 3 s, so stopping at 3.5 s keeps well away from the moments
    // when the count changes.
    StepSeconds(3.5);
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(longClicks, 1);
    EXPECT_EQ(longActions, 1);
    EXPECT_EQ(clicks, 0);
    Release(At());
    EXPECT_EQ(clicks, 1);
    // Released: nothing more comes.
    StepSeconds(2);
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(longClicks, 1);
}

TEST_F(CommonButtonTest, ShortHoldIsAPlainClick) {
    Press(At());
    StepSeconds(0.5);
    Release(At());
    // This reaches 2 s after the press, when a hold timer that outlived the release would have
    // fired.
    StepSeconds(1.5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longClicks, 0);
    EXPECT_EQ(presses, 0);
}

TEST_F(CommonButtonTest, ClickActionThatDestroysTheButtonIsSafe) {
    // This runs inside the button's own click handling, so _button may be gone afterwards; only
    // the fixture's counter is read.
    _button->OnClickEvent().Add([this] { Destroy(_node.Go()); });
    Tap(At());
    StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Orvane::Testing
