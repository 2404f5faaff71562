// Scroll view movement types, axes and positions on a plain list (no text, to stay quick).
#include <gtest/gtest.h>

#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

namespace Orvane::Testing {
namespace {

// Builds one scroll view per test. The view is kept so that drags can be aimed at its centre,
// while the returned ScrollRect gives access to the content's position.
class ScrollRectTest : public UITest {
protected:
    // A 600x600 view in the screen centre with `rows` rows of 100.
    ScrollRect* List(int rows, MovementType type, bool horizontal = false, bool vertical = true) {
        UINode canvas = UIBuilder::Canvas("C");
        _view = canvas.Child("View", Anchor::Center(600, 600));
        UINode content = _view.ScrollView(horizontal, vertical, type);
        content.VerticalList(rows, 100, 0, [](int, UINode& r) { r.Image(Color::White()); });
        // One frame lets the new hierarchy settle before a test drags it or reads a position. With
        // 20 rows the content is 2000 high, so it can travel 2000 - 600 = 1400.
        StepFrames(1);
        return _view.Get<ScrollRect>();
    }
    Vector2 Centre() const { return _view.Rect()->WorldRect().Center(); }
    UINode _view;
};

TEST_F(ScrollRectTest, ElasticListPulledPastItsTopSpringsBack) {
    ScrollRect* s = List(20, MovementType::Elastic);
    // The finger stays down (last argument false), so the pull is measured while still held.
    // Releasing inside Drag would let the spring start first.
    Drag(Centre(), Centre() + Vector2{0, -300}, 10, 0, false);
    float pulled = s->Content()->AnchoredPosition().y;
    // It follows, but less than the finger: the pull is rubber-banded.
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -280);
    Input::PointerUp(0, Centre() + Vector2{0, -300});
    StepFrames(60);
    EXPECT_NEAR(s->Content()->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, UnrestrictedListStaysWhereItWasLeft) {
    ScrollRect* s = List(20, MovementType::Unrestricted);
    // Without inertia the release adds no glide, so the distance left over is the drag alone.
    s->Inertia(false);
    Drag(Centre(), Centre() + Vector2{0, -300}, 10);
    StepFrames(60);
    // 300 pixels of finger travel, less the first 30-pixel step that crossed the drag threshold.
    EXPECT_NEAR(s->Content()->AnchoredPosition().y, -270, 0.5f);
}

TEST_F(ScrollRectTest, HorizontalOnlyViewIgnoresVerticalMovement) {
    ScrollRect* s = List(20, MovementType::Elastic, true, false);
    Drag(Centre(), Centre() + Vector2{0, 300}, 10);
    StepFrames(30);
    // The drag runs along the axis that is switched off, so the content must not move at all, not
    // even by a rubber-banded amount.
    EXPECT_EQ(s->Content()->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopOneToBottomZero) {
    ScrollRect* s = List(20, MovementType::Clamped);
    EXPECT_FLOAT_EQ(s->VerticalNormalizedPosition(), 1);
    s->VerticalNormalizedPosition(0);
    // Position 0 is the full travel, 2000 - 600 = 1400, and 0.5 is half of it, 700.
    EXPECT_NEAR(s->Content()->AnchoredPosition().y, 2000 - 600, 0.01f);
    s->VerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s->Content()->AnchoredPosition().y, 700, 0.01f);
    EXPECT_NEAR(s->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewCannotBeScrolledAway) {
    ScrollRect* s = List(3, MovementType::Clamped);
    // Three rows are 300 high in a 600 view, so there is no travel and Clamped has to hold the
    // content at zero.
    Drag(Centre(), Centre() + Vector2{0, 250}, 10);
    StepFrames(30);
    EXPECT_FLOAT_EQ(s->Content()->AnchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, DisabledScrollViewStopsGliding) {
    ScrollRect* s = List(50, MovementType::Clamped);
    // Three steps of 100 pixels give a fast flick. Fifty rows leave 4400 units of travel, so the
    // glide cannot end merely because the list ran out.
    Drag(Centre(), Centre() + Vector2{0, 300}, 3);
    EXPECT_GT(s->Velocity().y, 0);
    s->Enabled(false);
    // Taken after disabling and then compared ten frames later, so any glide still running would
    // show as a difference.
    float y = s->Content()->AnchoredPosition().y;
    StepFrames(10);
    EXPECT_FLOAT_EQ(s->Content()->AnchoredPosition().y, y);
    EXPECT_EQ(s->Velocity(), Vector2(0, 0));
}

} // namespace
} // namespace Orvane::Testing
