// The demo screen driven by synthetic touches through the real input layer and event system.
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/UIDemoScreen.h"
#include "UITestSupport.h"

namespace Orvane::Testing {
namespace {

class DemoScreenTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        _demo = UIDemoScreen::Build();
        StepFrames(1);
    }
    RectTransform* Content() const { return _demo->list->Content(); }
    float ContentY() const { return Content()->AnchoredPosition().y; }
    float MaxScroll() const {
        return Content()->GetRect().height - _demo->list->Viewport()->GetRect().height;
    }
    // A point inside the list that lies on row backgrounds, away from the row buttons.
    Vector2 ListPoint(float dy = 0) const {
        Rect r = _demo->list->Viewport()->WorldRect();
        return {r.x + r.width * 0.3f, r.Center().y + dy};
    }
    std::unique_ptr<UIDemoScreen> _demo;
};

TEST_F(DemoScreenTest, TapClicksTheButtonExactlyOnce) {
    Tap(CenterOf(_demo->playButton));
    StepFrames(10);
    EXPECT_EQ(_demo->playClicks, 1);
}

TEST_F(DemoScreenTest, ReleaseOutsideTheButtonDoesNotClick) {
    Vector2 c = CenterOf(_demo->playButton);
    Input::PointerDown(0, c);
    StepFrames(1);
    Input::PointerMove(0, c + Vector2{0, -600});
    StepFrames(1);
    Input::PointerUp(0, c + Vector2{0, -600});
    StepFrames(1);
    EXPECT_EQ(_demo->playClicks, 0);
}

TEST_F(DemoScreenTest, DisabledButtonDoesNotClick) {
    _demo->playButton->Interactable(false);
    Tap(CenterOf(_demo->playButton));
    EXPECT_EQ(_demo->playClicks, 0);
}

TEST_F(DemoScreenTest, PressOnARowThatMovesPastTheThresholdScrollsAndDoesNotClick) {
    Vector2 b = CenterOf(_demo->rowButtons[0]);
    Drag(b, b + Vector2{0, 200}, 10);
    EXPECT_EQ(_demo->rowClicks[0], 0);
    EXPECT_GT(ContentY(), 150);
}

TEST_F(DemoScreenTest, SmallWobbleWithinTheThresholdStillClicksTheRowButton) {
    Vector2 b = CenterOf(_demo->rowButtons[0]);
    int threshold = _events->PixelDragThreshold();
    Drag(b, b + Vector2{0, threshold * 0.5f}, 3);
    EXPECT_EQ(_demo->rowClicks[0], 1);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(DemoScreenTest, DragScrollsTheListByTheFingerDistance) {
    Drag(ListPoint(-200), ListPoint(100), 15, 0, false);
    // While held, the content follows the finger one to one from where the drag began (the first
    // 20-pixel step crossed the threshold); screen and canvas scale are 1 here.
    EXPECT_NEAR(ContentY(), 300 - 20, 0.5f);
    Input::PointerUp(0, ListPoint(100));
    StepFrames(1);
}

TEST_F(DemoScreenTest, DraggingPastEitherEndClamps) {
    // Pulling down at the top: nothing moves.
    Drag(ListPoint(100), ListPoint(-300), 10);
    StepFrames(30);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(_demo->list->VerticalNormalizedPosition(), 1);
    // Far past the bottom end with quick flings: stops exactly at the end.
    for (int i = 0; i < 40 && ContentY() < MaxScroll(); ++i) {
        Drag(ListPoint(-400), ListPoint(400), 2);
        StepFrames(30);
    }
    StepFrames(60);
    EXPECT_NEAR(ContentY(), MaxScroll(), 0.01f);
    EXPECT_NEAR(_demo->list->VerticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(DemoScreenTest, AFlingGlidesOnWithInertiaAndComesToRest) {
    Drag(ListPoint(-300), ListPoint(300), 6);
    float atRelease = ContentY();
    EXPECT_GT(_demo->list->Velocity().y, 1000);
    StepFrames(1);
    float after1 = ContentY();
    StepFrames(10);
    float after11 = ContentY();
    EXPECT_GT(after1, atRelease);
    EXPECT_GT(after11, after1);
    // The glide slows down: each step covers less than the one before.
    float v0 = _demo->list->Velocity().y;
    StepFrames(10);
    EXPECT_LT(_demo->list->Velocity().y, v0);
    StepFrames(600);
    EXPECT_EQ(_demo->list->Velocity().y, 0);
    float rest = ContentY();
    StepFrames(10);
    EXPECT_FLOAT_EQ(ContentY(), rest);
    EXPECT_LE(rest, MaxScroll() + 0.01f);
}

TEST_F(DemoScreenTest, ANewPressStopsTheGlide) {
    Drag(ListPoint(-300), ListPoint(300), 6);
    StepFrames(5);
    Input::PointerDown(0, ListPoint());
    StepFrames(1);
    float held = ContentY();
    StepFrames(20);
    EXPECT_FLOAT_EQ(ContentY(), held);
    Input::PointerUp(0, ListPoint());
    StepFrames(1);
}

TEST_F(DemoScreenTest, ScrollReportsValueChangesAndDragPhases) {
    int changes = 0, begins = 0, drags = 0, ends = 0;
    _demo->list->OnValueChanged().Add([&](Vector2) { ++changes; });
    _demo->list->OnBeginDragEvent().Add([&](PointerEventData&) { ++begins; });
    _demo->list->OnDragEvent().Add([&](PointerEventData&) { ++drags; });
    _demo->list->OnEndDragEvent().Add([&](PointerEventData&) { ++ends; });
    Drag(ListPoint(), ListPoint(300), 6);
    EXPECT_EQ(begins, 1);
    EXPECT_GE(drags, 5);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(changes, 0);
}

TEST_F(DemoScreenTest, TogglesInAGroupExcludeEachOther) {
    auto& t = _demo->toggles;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t[0]->IsOn());
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) t[i]->OnValueChanged().Add([&, i](bool on) { changes.push_back({i, on}); });
    Tap(CenterOf(t[2]));
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_FALSE(t[1]->IsOn());
    EXPECT_TRUE(t[2]->IsOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    // Tapping the one that is on leaves it on: the group always keeps one choice.
    changes.clear();
    Tap(CenterOf(t[2]));
    EXPECT_TRUE(t[2]->IsOn());
    EXPECT_TRUE(changes.empty());
    Tap(CenterOf(t[1]));
    EXPECT_EQ(_demo->toggleGroup->ActiveToggles(), std::vector<Toggle*>{t[1]});
}

TEST_F(DemoScreenTest, GroupThatAllowsSwitchOffCanEndWithNothingOn) {
    _demo->toggleGroup->AllowSwitchOff(true);
    Tap(CenterOf(_demo->toggles[0]));
    EXPECT_FALSE(_demo->toggleGroup->AnyTogglesOn());
}

TEST_F(DemoScreenTest, TwoFingersPressTwoControlsAtOnce) {
    Vector2 a = CenterOf(_demo->playButton), b = CenterOf(_demo->toggles[1]);
    Input::PointerDown(1, a);
    Input::PointerDown(2, b);
    StepFrames(1);
    EXPECT_EQ(_events->PressedPointerCount(), 2);
    Input::PointerUp(1, a);
    Input::PointerUp(2, b);
    StepFrames(1);
    EXPECT_EQ(_demo->playClicks, 1);
    EXPECT_TRUE(_demo->toggles[1]->IsOn());
}

TEST_F(DemoScreenTest, RowsOutsideTheViewportCannotBeHit) {
    // Row 30 lies far below the viewport; its screen rectangle is under the bottom edge or clipped.
    Vector2 hidden = CenterOf(_demo->rowButtons[30]);
    Tap(hidden);
    EXPECT_EQ(_demo->rowClicks[30], 0);
}

} // namespace
} // namespace Orvane::Testing
