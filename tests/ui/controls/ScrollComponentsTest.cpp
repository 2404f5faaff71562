/*
 * Drags a finger across scroll views and checks which of them gets the movement. A single list
 * reports its drag events in order; a strip inside a list hands steep drags to the list around it;
 * lists on two pages pass flat drags on to a pager, which follows the finger and then settles on a
 * page. The first step of a drag can go into starting it, so the limits in the checks leave room
 * for a step that moves nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "ui/controls/CommonScrollRect.h"
#include "ui/controls/ScrollRectLinker.h"

namespace Orvane::Testing {
namespace {

class ScrollComponentsTest : public ToolkitTest {};

TEST_F(ScrollComponentsTest, ReportingScrollViewRunsActionsThenCallbacksAfterHandlingEachDrag) {
    UINode view = _canvas.Child("List", Anchor::Center(600, 600));
    // Added before ScrollView() so that the builder sets up this component; the check on
    // sr->Content() depends on it.
    auto* sr = view.Add<CommonScrollRect>();
    view.ScrollView(false, true, MovementType::Clamped).VerticalList(20, 100, 0, [](int, UINode& r) {
        r.Image(Color::White());
    });
    std::vector<std::string> seen;
    // The labels go by signature, not by field name: events without an argument log as action,
    // those with PointerEventData as callback. The dragging suffix shows that the view has already
    // begun or ended its own drag when the action runs.
    sr->_onBeginDragCallback.Add(
        [&] { seen.push_back(sr->IsDragging() ? "begin action (dragging)" : "begin action"); });
    sr->_onBeginDragAction.Add([&](PointerEventData&) { seen.push_back("begin callback"); });
    int drags = 0, dragActions = 0;
    sr->_onDragCallback.Add([&] { ++dragActions; });
    sr->_onDragAction.Add([&](PointerEventData&) { ++drags; });
    sr->_onEndDragCallback.Add(
        [&] { seen.push_back(sr->IsDragging() ? "end action (dragging)" : "end action"); });
    sr->_onEndDragAction.Add([&](PointerEventData&) { seen.push_back("end callback"); });
    StepFrames(1);
    Vector2 c = CenterOf(sr);
    Drag(c, c + Vector2{0, 300}, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin action (dragging)", "begin callback", "end action",
                                              "end callback"}));
    // The drag has six steps of 50 pixels; one may go into starting it, which leaves at least five
    // reports.
    EXPECT_GE(drags, 5);
    EXPECT_EQ(drags, dragActions);
    EXPECT_GT(sr->Content()->AnchoredPosition().y, 200);
}

class NestedScrollTest : public ScrollComponentsTest {
protected:
    void SetUp() override {
        ScrollComponentsTest::SetUp();
        // A vertical list whose first row is a horizontal strip of cards.
        UINode list = _canvas.Child("List", Anchor::Center(800, 1200));
        UINode rows = list.ScrollView(false, true, MovementType::Clamped);
        outer = list.Get<ScrollRect>();
        // Without inertia nothing coasts on after the release, so positions reflect the drag
        // alone.
        outer->Inertia(false);
        rows.VerticalList(10, 400, 0, [&](int i, UINode& row) {
            row.Image(Color::Hex(0x2e3a5c));
            if (i != 0) return;
            // Only row 0 gets a strip. The tests use inner unchecked, so the list has to build
            // this row during SetUp.
            inner = row.Add<CommonScrollRectEx>();
            row.ScrollView(true, false, MovementType::Clamped)
                .HorizontalList(8, 300, 0, [](int, UINode& card) { card.Image(Color::Hex(0xe85d4a)); });
            inner->Inertia(false);
        });
        StepFrames(1);
    }
    ScrollRect* outer = nullptr;
    CommonScrollRectEx* inner = nullptr;
};

TEST_F(NestedScrollTest, MostlyVerticalDragOnTheStripScrollsTheEnclosingList) {
    Vector2 c = CenterOf(inner);
    // Ten times more vertical than horizontal, so the strip passes the drag on.
    Drag(c, c + Vector2{30, 300}, 10);
    EXPECT_GT(outer->Content()->AnchoredPosition().y, 200);
    EXPECT_FLOAT_EQ(inner->Content()->AnchoredPosition().x, 0);
    // The routing is over once the finger lifts, and the enclosing list has been told of the end
    // as well.
    EXPECT_FALSE(inner->routeToParent);
    EXPECT_FALSE(outer->IsDragging());
}

TEST_F(NestedScrollTest, MostlyHorizontalDragOnTheStripScrollsOnlyTheStrip) {
    Vector2 c = CenterOf(inner);
    // Ten steps of 40 pixels, less the one that starts the drag, move the strip by about 360.
    Drag(c, c + Vector2{-400, 40}, 10);
    EXPECT_LT(inner->Content()->AnchoredPosition().x, -300);
    EXPECT_FLOAT_EQ(outer->Content()->AnchoredPosition().y, 0);
}

class PagerTest : public ScrollComponentsTest {
protected:
    // Two full-screen pages: the shop on the left (position 0), the main page on the right (1). A
    // vertical list on each page pages them with horizontal drags.
    void SetUp() override {
        ScrollComponentsTest::SetUp();
        UINode pagerNode = _canvas.Child("Pager", Anchor::Stretch());
        UINode pages = pagerNode.ScrollView(true, false, MovementType::Clamped);
        pager = pagerNode.Get<ScrollRect>();
        pages.HorizontalList(2, 1080, 0, [&](int i, UINode& page) {
            page.Image(i == 0 ? Color::Hex(0x884422) : Color::Hex(0x224488));
            UINode listNode = page.Child("List", Anchor::Stretch(0, 200, 0, 200));
            auto* list = listNode.Add<CommonScrollRect>();
            listNode.ScrollView(false, true, MovementType::Clamped)
                .VerticalList(30, 120, 0, [](int, UINode& r) { r.Image(Color::White()); });
            // The linker shares the list's node, which is switched off until all three fields are
            // set.
            UINode linkerNode = listNode;
            linkerNode.Active(false);
            auto* l = linkerNode.Add<ScrollRectLinker>();
            l->_locType = i == 0 ? MainScrollLoc::Shop : MainScrollLoc::Main;
            l->_linkScrollRect = pager;
            l->scrollRect = list;
            linkerNode.Active(true);
            (i == 0 ? shopList : mainList) = list;
        });
        StepFrames(1);
        // The tests begin on the main page; one that needs the shop moves there itself.
        pager->HorizontalNormalizedPosition(1);
        StepFrames(1);
    }
    float Page() const { return pager->HorizontalNormalizedPosition(); }
    Vector2 Centre() const { return {540, 960}; }

    ScrollRect* pager = nullptr;
    CommonScrollRect* mainList = nullptr;
    CommonScrollRect* shopList = nullptr;
};

TEST_F(PagerTest, DragFollowsTheFingerAndSnapsToTheOtherPageOnlyPastTheThreshold) {
    struct Case {
        const char* name;
        // The paging threshold lies between 250 and 560 pixels. The steep case is long enough, but
        // its 400 upward pixels are 0.71 of the sideways ones, which is too much to count as
        // paging.
        Vector2 move;
        float page;
    } cases[] = {
        {"long drag towards the shop", {560, 0}, 0},
        {"short drag springs back", {250, 0}, 1},
        {"drag the wrong way", {-560, 0}, 1},
        {"too steep", {560, 400}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back each time, because the first case ends on the shop page.
        pager->HorizontalNormalizedPosition(1);
        StepFrames(1);
        Drag(Centre(), Centre() + c.move, 10);
        StepSeconds(0.3); // the page move
        EXPECT_NEAR(Page(), c.page, 1e-3f);
    }
}

TEST_F(PagerTest, PageMovesWithTheFingerWhileDragging) {
    Press(Centre());
    for (int i = 1; i <= 10; ++i) {
        Input::PointerMove(0, Centre() + Vector2{30.0f * i, 0});
        StepFrames(1);
    }
    // The drag began one 30-pixel step in; 270 pixels of a 1080-pixel screen since then.
    EXPECT_NEAR(Page(), 1 - 270.0f / 1080, 1e-3f);
    // A drag of 270 pixels is short of the threshold, so the page springs back.
    Release(Centre() + Vector2{300, 0});
    StepSeconds(0.3);
    EXPECT_NEAR(Page(), 1, 1e-3f);
}

TEST_F(PagerTest, FromTheShopALeftwardDragComesBackToTheMainPage) {
    pager->HorizontalNormalizedPosition(0);
    StepFrames(1);
    Drag(Centre(), Centre() + Vector2{-560, 20}, 10);
    StepSeconds(0.3);
    EXPECT_NEAR(Page(), 1, 1e-3f);
}

} // namespace
} // namespace Orvane::Testing
