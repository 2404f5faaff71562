/*
 * Checks the layout arithmetic of rectangles under a canvas: anchors, offsets, pivot, scale,
 * canvas scaling, safe area and generated lists. Most tests keep the fixture's 1080x1920 screen,
 * where one canvas unit is one pixel, so expected world rectangles can be written out by hand from
 * the bottom-left corner with y going up. Changes to a rectangle are read back at once, while
 * tests that resize the screen or alter the canvas scaling step a frame before they read.
 */
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

namespace Orvane::Testing {
namespace {

class RectTransformTest : public UITest {};

// Compares in x, y, width, height order. EXPECT_NEAR does not stop the test, so one bad rectangle
// reports all of its wrong fields.
void ExpectRect(const Rect& r, float x, float y, float w, float h, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

TEST_F(RectTransformTest, StretchWithMarginsFollowsParentSize) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode panel = canvas.Child("Panel", Anchor::Center(1000, 500));
    UINode inner = panel.Child("Inner", Anchor::Stretch(10, 20, 30, 40));
    // The margins are left 10, bottom 20, right 30, top 40: 1000 - 10 - 30 = 960 and 500 - 20 - 40
    // = 440. GetRect is measured from the rectangle's own pivot, here its middle, hence -480 and
    // -220, so the uneven margins show up only in the world rectangle below.
    ExpectRect(inner.Rect()->GetRect(), -480, -220, 960, 440);
    // Screen-space world corners: the panel sits at the screen centre (540, 960).
    ExpectRect(inner.Rect()->WorldRect(), 540 - 500 + 10, 960 - 250 + 20, 960, 440);
    // Growing the parent re-lays the child at once, before any frame.
    panel.Rect()->SizeDelta({1200, 600});
    // The margins stay fixed and the size follows: 1200 - 40 = 1160 and 600 - 60 = 540, again
    // halved for the corner.
    ExpectRect(inner.Rect()->GetRect(), -580, -270, 1160, 540);
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaAgree) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode r = canvas.Child("R", Anchor::Stretch());
    RectTransform* rt = r.Rect();
    rt->OffsetMin({10, 20});
    rt->OffsetMax({-30, -40});
    // The two offsets are stored as one position and size, so setting the second must not disturb
    // the first. The size delta is OffsetMax minus OffsetMin: -30 - 10 = -40 and -40 - 20 = -60,
    // which is how much smaller than its parent the stretched rectangle is.
    EXPECT_EQ(rt->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-30, -40));
    EXPECT_EQ(rt->SizeDelta(), Vector2(-40, -60));
    ExpectRect(rt->WorldRect(), 10, 20, 1080 - 40, 1920 - 60);
}

TEST_F(RectTransformTest, PivotPlacesTheRectangleAroundTheAnchoredPoint) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode r = canvas.Child("R", Anchor::TopLeft(200, 100, 50, -60));
    // Pivot at the top-left corner: the rectangle hangs down and right from (50, -60).
    ExpectRect(r.Rect()->WorldRect(), 50, 1920 - 60 - 100, 200, 100);
    // Changing the pivot leaves the anchored point at (50, -60) and moves the rectangle instead:
    // its centre now lies on that point, so it shifts left by half its width and up by half its
    // height.
    r.Rect()->Pivot({0.5f, 0.5f});
    ExpectRect(r.Rect()->WorldRect(), 50 - 100, 1920 - 60 - 50, 200, 100);
}

TEST_F(RectTransformTest, InsetFromParentEdge) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode r = canvas.Child("R");
    // Each call fixes one axis only, so the second must leave the first alone. From the right, x
    // is 1080 - 40 - 300 = 740; from the top, y is 1920 - 10 - 50 = 1860.
    r.Rect()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 40, 300);
    r.Rect()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    ExpectRect(r.Rect()->WorldRect(), 1080 - 40 - 300, 1920 - 10 - 50, 300, 50);
}

TEST_F(RectTransformTest, TransformScaleShrinksWorldCornersButNotTheRect) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode panel = canvas.Child("Panel", Anchor::Center(800, 400));
    // Scaling works about the pivot, so the panel shrinks towards the screen centre (540, 960):
    // 800x400 becomes 400x200 in the world while its own layout size stays as it was.
    panel.GetTransform()->LocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel.Rect()->GetRect(), -400, -200, 800, 400);
    ExpectRect(panel.Rect()->WorldRect(), 540 - 200, 960 - 100, 400, 200);
}

TEST_F(RectTransformTest, ReparentedObjectReadsItsNewParentsLayout) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode a = canvas.Child("A", Anchor::BottomLeft(200, 200));
    UINode b = canvas.Child("B", Anchor::TopRight(400, 400));
    UINode child = a.Child("Child", Anchor::Stretch());
    // With false the child keeps its stretch anchors and zero offsets instead of its old place in
    // the world. It therefore grows from A's 200x200 to fill B's 400x400 in the top-right corner.
    child.GetTransform()->SetParent(b.GetTransform(), false);
    ExpectRect(child.Rect()->WorldRect(), 1080 - 400, 1920 - 400, 400, 400);
}

// One screen size in pixels and the canvas scale expected for it with default settings.
struct ScreenCase {
    int w, h;
    float scale;
};

class CanvasScaleTest : public UITest, public ::testing::WithParamInterface<ScreenCase> {};

// The same button keeps its place and grows with the screen at every supported resolution.
TEST_P(CanvasScaleTest, ButtonRectangleScalesWithTheScreen) {
    ScreenCase c = GetParam();
    Screen::SetSize(c.w, c.h);
    UINode canvas = UIBuilder::Canvas("C");
    UINode button = canvas.Child("Button", Anchor::Top(600, 160, -200));
    StepFrames(1);
    EXPECT_NEAR(canvas.Get<Canvas>()->ScaleFactor(), c.scale, 1e-4f);
    Rect r = button.Rect()->WorldRect();
    EXPECT_NEAR(r.width, 600 * c.scale, 0.01f);
    EXPECT_NEAR(r.height, 160 * c.scale, 0.01f);
    EXPECT_NEAR(r.Center().x, c.w * 0.5f, 0.01f);
    // The button's top edge hangs 200 canvas units below the screen top, and that gap scales too:
    // on 540x960 it is 100 pixels, which puts the edge at 860.
    EXPECT_NEAR(r.YMax(), c.h - 200 * c.scale, 0.01f);
}

// The first two screens have the reference shape, so matching width or height gives the same
// scale. The third tells them apart: by width it is 1440 / 1080 = 1.333, by height it would be
// 3040 / 1920 = 1.583.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{540, 960, 0.5f}, ScreenCase{1080, 1920, 1.0f},
                                           ScreenCase{1440, 3040, 1440.0f / 1080.0f}));

TEST_F(RectTransformTest, MatchHeightKeepsTheReferenceHeightOnScreen) {
    Screen::SetSize(1440, 3040);
    UINode canvas = UIBuilder::Canvas("C");
    // A value of 1 matches the height alone. The scale becomes 3040 / 1920 = 1.583, so the canvas
    // stays 1920 units high and its width gives way, to about 909 units.
    canvas.Get<Canvas>()->MatchWidthOrHeight(1);
    StepFrames(1);
    EXPECT_NEAR(canvas.Get<Canvas>()->ScaleFactor(), 3040.0f / 1920.0f, 1e-4f);
    EXPECT_NEAR(canvas.Rect()->GetRect().height, 1920, 0.01f);
}

TEST_F(RectTransformTest, SafeAreaPanelKeepsOutOfTheNotch) {
    Screen::SetSize(1440, 3040);
    // The second inset is the top one and the fourth the bottom one, in pixels, as the anchors and
    // the bar checked below show.
    Screen::SetSafeAreaInsets(0, 120, 0, 60);
    UINode canvas = UIBuilder::Canvas("C");
    UINode safe = UIBuilder::SafeArea(canvas);
    UINode top = safe.Child("TopBar", Anchor::TopBand(100));
    StepFrames(1);
    // The safe panel follows through its anchors, which are fractions of the screen: 60 / 3040 =
    // 0.0197 at the bottom and 2920 / 3040 = 0.9605 at the top. Children anchored inside it, such
    // as the bar, then avoid the notch with no inset arithmetic of their own.
    EXPECT_NEAR(safe.Rect()->AnchorMin().y, 60.0f / 3040, 1e-5f);
    EXPECT_NEAR(safe.Rect()->AnchorMax().y, (3040.0f - 120) / 3040, 1e-5f);
    Rect bar = top.Rect()->WorldRect();
    EXPECT_NEAR(bar.YMax(), 3040 - 120, 0.05f);
    EXPECT_NEAR(bar.width, 1440, 0.05f);
    // A later change of the safe area (rotation, another device) is followed.
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    StepFrames(1);
    EXPECT_EQ(safe.Rect()->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(safe.Rect()->AnchorMax(), Vector2(1, 1));
}

} // namespace
} // namespace Orvane::Testing

namespace Orvane::Testing {
namespace {

// On a tablet-shaped screen, matching the width alone would cut the reference height short;
// Expand keeps the whole 1080x1920 area on screen.
TEST_F(RectTransformTest, ExpandKeepsTheWholeReferenceAreaOnAWideScreen) {
    Screen::SetSize(1536, 2048);
    UINode canvas = UIBuilder::Canvas("C");
    StepFrames(1);
    // Matching the width gives a scale of 1536 / 1080 = 1.422, which leaves 2048 / 1.422 = 1440
    // units of height.
    EXPECT_LT(canvas.Rect()->GetRect().height, 1920);
    canvas.Get<Canvas>()->MatchMode(ScreenMatchMode::Expand);
    StepFrames(1);
    Rect r = canvas.Rect()->GetRect();
    // Expand takes the smaller of the two scales, 2048 / 1920 = 1.067, so the height is whole and
    // the width has room to spare at 1440 units.
    EXPECT_NEAR(r.height, 1920, 0.01f);
    EXPECT_GE(r.width, 1080);
    canvas.Get<Canvas>()->MatchMode(ScreenMatchMode::Shrink);
    StepFrames(1);
    // Shrink takes the larger scale, 1.422, so the width is exactly the reference and the height
    // is cut again.
    EXPECT_NEAR(canvas.Rect()->GetRect().width, 1080, 0.01f);
}

} // namespace
} // namespace Orvane::Testing

namespace Orvane::Testing {
namespace {

TEST_F(RectTransformTest, BuilderListsAndGridsPlaceTheirCells) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode page = canvas.Child("Page", Anchor::TopLeft(1000, 1000));
    std::vector<Rect> cells;
    // Six cells in four columns, with a cell size and then a gap. The callback copies each world
    // rectangle as the cell is made, so a cell must already be in its final place when the
    // callback runs.
    page.Grid(6, 4, {200, 150}, {10, 20}, [&](int, UINode& n) { cells.push_back(n.Rect()->WorldRect()); });
    // Fatal on purpose: the lines below index up to cell 4.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], Rect(0, 1920 - 150, 200, 150));
    // Column 3 starts at 3 * (200 + 10) = 630. Cell 4 wraps to the second row, one cell height
    // plus gap (150 + 20 = 170) lower.
    EXPECT_EQ(cells[3], Rect(630, 1920 - 150, 200, 150));
    EXPECT_EQ(cells[4], Rect(0, 1920 - 150 - 170, 200, 150));

    UINode strip = canvas.Child("Strip", Anchor::BottomLeft(100, 80));
    strip.HorizontalList(3, 120, 10, [](int, UINode&) {}, 5);
    // The list sets its own width over the 100 given above: three columns, two gaps and 5 of
    // padding at both ends make 390.
    EXPECT_FLOAT_EQ(strip.Rect()->GetRect().width, 3 * 120 + 2 * 10 + 2 * 5);
    // Columns are named from zero, so this is the third, at 5 + 2 * (120 + 10) = 265. Its height
    // comes from the strip.
    EXPECT_EQ(strip.Find("Column2").Rect()->WorldRect(), Rect(5 + 2 * 130, 0, 120, 80));
}

} // namespace
} // namespace Orvane::Testing
