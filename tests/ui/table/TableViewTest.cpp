// The recycling list: how many cells it makes, where it puts them while scrolling, and how the
// snapping pager glides, swipes and steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/time/Time.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "ui/table/TableViewController.h"

namespace Orvane {
namespace {

// Remembers what the table last told it, so a test can compare the cell with the row it claims to
// stand for.
class NumberCell : public TableViewCell<int> {
public:
    // -1 is not a value in the data, so a cell that was never filled can't pass for row 0.
    int shown = -1;
    bool disabled = false;
    void UpdateContent(const int& v) override {
        shown = v;
        // A cell is reused for other rows, so filling it again has to undo an earlier
        // DisableContent.
        disabled = false;
    }
    void DisableContent() override { disabled = true; }
};

// A table of equal cells in which each item's value is its own index. A cell is therefore right
// exactly when the number it shows equals its DataIndex.
class NumberList : public TableViewController<int> {
public:
    struct Options {
        bool vertical = true;
        float cell = 280;
        float spacing = 4;
        // The last two values are top and bottom: {10, 10, 30, 50} adds 80 to the height of a
        // vertical list.
        RectOffset padding;
        bool snap = false;
        bool circle = false;
    };
    // Has to come before SetData, which lays the table out from these values.
    void Configure(const Options& o) {
        _isVertical = o.vertical;
        _cell = o.cell;
        // Both directions get the same spacing, so one option serves vertical and horizontal lists
        // alike.
        _spacingHeight = _spacingWidth = o.spacing;
        _padding = o.padding;
        _isSnap = o.snap;
        _snapOption_Circle = o.circle;
    }
    void SetData(int count) {
        _tableData.clear();
        for (int i = 0; i < count; ++i) _tableData.push_back(i);
        // Changing the items alone does not touch the cells; this call rebuilds the content from
        // them.
        UpdateContents();
    }

protected:
    // The index is ignored, as all cells are the same size. Height and width return the same
    // number, and the direction of the list decides which one counts.
    float CellHeightAtIndex(int) override { return _cell; }
    float CellWidthAtIndex(int) override { return _cell; }

private:
    float _cell = 280;
};

class TableView : public Testing::UITest {
protected:
    // Builds a canvas, a scroll view and a list that is ready for SetData. It overwrites `view`
    // and `content`, so after a second call the helpers refer to the newest list only.
    NumberList* Make(const NumberList::Options& o, Vector2 viewSize, MovementType movement = MovementType::Elastic) {
        UINode canvas = UIBuilder::Canvas("C");
        view = canvas.Child("View", Anchor::Center(viewSize.x, viewSize.y));
        content = view.ScrollView(!o.vertical, o.vertical, movement);
        bool vertical = o.vertical;
        float cell = o.cell;
        // The size and direction are captured by value, because the list is handed the factory for
        // making further cells and the options may be a temporary of the caller.
        auto factory = [vertical, cell](Transform* parent) {
            UINode n(GameObject::Create("Cell", parent));
            n.Layout(vertical ? Anchor::TopBand(cell) : Anchor::LeftBand(cell));
            n.Image(Color::White());
            n.Add<NumberCell>();
            return n.Go();
        };
        auto* list = view.Add<NumberList>();
        list->Configure(o);
        // The template is one finished cell under the content, and the factory makes more of the
        // same kind. Both are handed over before any data arrives.
        list->CellTemplate(factory(content.GetTransform()), factory);
        StepFrames(1);
        return list;
    }
    ScrollRect* Scroll() { return view.Get<ScrollRect>(); }
    // Scrolls the content so that `offset` units of it have passed the view's leading edge.
    void ScrollTo(NumberList* list, float offset, bool vertical = true) {
        Vector2 p = content.Rect()->AnchoredPosition();
        if (vertical) p.y = offset;
        else p.x = -offset;
        content.Rect()->AnchoredPosition(p);
        StepFrames(1);
        (void)list;
    }
    // Every live, shown cell sits where its item belongs and shows that item; the shown cells cover
    // every item that reaches into the view.
    void ExpectCellsInPlace(NumberList* list, float offset, float view, float pitch, float cell, float lead = 0,
                            int rows = 100) {
        // `lead` is the padding before row 0 and `pitch` is a cell plus its spacing. With a cell
        // of 280 and a spacing of 4, row 3 has its top at y = -(0 + 284 * 3) = -852.
        std::set<int> shown;
        for (TableViewCell<int>* c : list->LiveCells()) {
            // Hidden cells are spares and may still hold an old row, so they are neither checked
            // nor counted.
            if (!c->GetGameObject()->ActiveSelf()) continue;
            auto* n = static_cast<NumberCell*>(c);
            // A failed ASSERT leaves only this helper, and the calling test goes on.
            ASSERT_EQ(n->shown, c->DataIndex());
            EXPECT_NEAR(c->Top().y, -(lead + pitch * c->DataIndex()), 0.01f) << "row " << c->DataIndex();
            shown.insert(c->DataIndex());
        }
        for (int i = 0; i < rows; ++i) {
            float top = lead + pitch * i, bottom = top + cell;
            // Both edges are inclusive, so a row that only touches the view must have a cell too.
            // At an offset of 280, row 0 ends exactly at the leading edge and still counts.
            bool reaches = bottom >= offset && top <= offset + view;
            if (reaches) {
                EXPECT_TRUE(shown.count(i)) << "row " << i << " is in view but has no cell at " << offset;
            }
        }
    }
    UINode view, content;
};

TEST_F(TableView, EmptyDataMakesNoCellsAndTheContentIsJustThePaddings) {
    NumberList::Options o;
    o.padding = {10, 10, 30, 50};
    // The view is far taller than the paddings, yet the content is 30 + 50 = 80 high and is not
    // stretched to fill it.
    NumberList* list = Make(o, {600, 1000});
    list->SetData(0);
    EXPECT_TRUE(list->LiveCells().empty());
    EXPECT_EQ(list->CreatedCellCount(), 0);
    EXPECT_FLOAT_EQ(content.Rect()->GetRect().height, 80);
}

TEST_F(TableView, HundredRowsMakeOnlyTheCellsThatReachIntoTheView) {
    NumberList* list = Make({}, {600, 1000});
    list->SetData(100);
    // Rows of 280 with 4 between: rows 0..3 reach into a band 1000 high.
    EXPECT_EQ(list->CreatedCellCount(), 4);
    EXPECT_FLOAT_EQ(content.Rect()->GetRect().height, 100 * 280 + 99 * 4);
    ExpectCellsInPlace(list, 0, 1000, 284, 280);
}

TEST_F(TableView, ScrollingToTheEndAndBackReusesCellsAndKeepsEveryRowInPlace) {
    NumberList* list = Make({}, {600, 1000});
    list->SetData(100);
    // The furthest normal offset is the content height less the view: 28396 - 1000 = 27396.
    float end = 100 * 280 + 99 * 4 - 1000;
    // A step of 137 shares no factor with the pitch of 284, so rows cross the edges at many
    // different positions. The way back uses 211 for the same reason.
    for (float off = 0; off <= end; off += 137) {
        ScrollTo(list, off);
        ExpectCellsInPlace(list, off, 1000, 284, 280);
    }
    for (float off = end; off >= 0; off -= 211) {
        ScrollTo(list, off);
        ExpectCellsInPlace(list, off, 1000, 284, 280);
    }
    // At most five rows of 284 overlap a band of 1000, plus one whose edge just touches it.
    int afterFirstPass = list->CreatedCellCount();
    EXPECT_LE(afterFirstPass, 6);
    // Long jumps in both directions must be served by the cells that already exist.
    for (float off : {end, 0.0f, end * 0.5f, 3.0f, end}) {
        ScrollTo(list, off);
        ExpectCellsInPlace(list, off, 1000, 284, 280);
    }
    EXPECT_EQ(list->CreatedCellCount(), afterFirstPass) << "scrolling again made new cells";
}

TEST_F(TableView, AJumpAcrossTheWholeListLandsEveryCellOnTheRightRow) {
    NumberList* list = Make({}, {600, 1000});
    list->SetData(100);
    float end = 100 * 280 + 99 * 4 - 1000;
    // Rows 0 to 3 give way to rows 96 to 99 in a single frame. No row is common to both views, so
    // cells can't just be passed on one at a time from one end to the other.
    ScrollTo(list, end);
    ExpectCellsInPlace(list, end, 1000, 284, 280);
    ScrollTo(list, 0);
    ExpectCellsInPlace(list, 0, 1000, 284, 280);
}

TEST_F(TableView, AListStartedAtItsEndStillCoversTheViewWhenScrolledBack) {
    // Padding the size of the view less a row: at either end only one row shows, so few cells are made.
    NumberList::Options o;
    o.spacing = 0;
    o.padding = {0, 0, 720, 720};
    NumberList* list = Make(o, {600, 1000});
    list->SetData(100);
    // The end lies at 28440, which is also the top of row 99 (720 + 99 * 280), so that row starts
    // right at the view's leading edge.
    float end = 720 + 100 * 280 + 720 - 1000;
    ScrollTo(list, end);
    int made = list->CreatedCellCount();
    // The middle of the list needs cells that neither end needed, so the table has to create them
    // while scrolling backwards.
    for (float off = end; off >= 0; off -= 197) {
        ScrollTo(list, off);
        ExpectCellsInPlace(list, off, 1000, 280, 280, 720);
    }
    EXPECT_GT(list->CreatedCellCount(), made) << "the band in the middle needs more cells than an end";
    // A view of 1000 is three rows of 280 plus 160, so depending on the offset it overlaps four or
    // five rows.
    EXPECT_LE(list->CreatedCellCount(), 5);
}

TEST_F(TableView, PaddingMovesTheRowsAndCellsPastTheDataAreHidden) {
    NumberList::Options o;
    o.padding = {0, 0, 40, 40};
    NumberList* list = Make(o, {600, 1000});
    list->SetData(5);
    // 40 + 1400 + 16 + 40 - 1000 = 496, where 16 is the four gaps between five rows.
    float end = 40 + 5 * 280 + 4 * 4 + 40 - 1000;
    ScrollTo(list, end);
    ExpectCellsInPlace(list, end, 1000, 284, 280, 40, 5);
    // Pull far past the end (as an elastic list allows): nothing beyond row 4 is shown.
    ScrollTo(list, end + 900);
    for (TableViewCell<int>* c : list->LiveCells()) {
        // Row 4 ends at 40 + 4 * 284 + 280 = 1456, so at an offset of 1396 its last 60 units are
        // still in view, and it must stay shown while cells beyond it are hidden.
        bool inData = c->DataIndex() >= 0 && c->DataIndex() < 5;
        EXPECT_EQ(c->GetGameObject()->ActiveSelf(), inData) << "cell for " << c->DataIndex();
        if (!inData) {
            // A cell without an item is told so through DisableContent, besides being made
            // inactive.
            EXPECT_TRUE(static_cast<NumberCell*>(c)->disabled);
        }
    }
}

TEST_F(TableView, RebuildingWithNewDataKeepsTheScrollPositionAndRefillsInPlace) {
    NumberList* list = Make({}, {600, 1000});
    list->SetData(100);
    ScrollTo(list, 2000);
    // Taken after scrolling, so the comparison covers the rebuild alone: the same amount of data
    // must be served by the existing cells.
    int made = list->CreatedCellCount();
    list->SetData(100);
    EXPECT_EQ(list->CreatedCellCount(), made);
    ExpectCellsInPlace(list, 2000, 1000, 284, 280);
}

// Pages as wide as the view, no spacing: item i sits at normalized position i / (count - 1).
class Pager : public TableView {
protected:
    // Makes a horizontal pager of square pages. The callback is set before the data, so `ends`
    // records each page reported from the start, and 7.5 is the glide rate that the glide test
    // works out.
    NumberList* MakePager(int pages, bool circle = false) {
        NumberList::Options o;
        o.vertical = false;
        o.cell = 600;
        o.spacing = 0;
        o.snap = true;
        o.circle = circle;
        NumberList* list = Make(o, {600, 600});
        list->Snap().SetEventCallback(nullptr, [this](int page) { ends.push_back(page); }, nullptr, 7.5f);
        list->SetData(pages);
        return list;
    }
    Vector2 Centre() { return view.Rect()->WorldRect().Center(); }
    std::vector<int> ends;
};

TEST_F(Pager, ItemIntervalIsOneOverTheGapsBetweenPages) {
    NumberList* list = MakePager(5);
    // Five pages have four gaps, so neighbours are 1 / 4 of the normalized range apart.
    EXPECT_FLOAT_EQ(list->Snap().ItemInterval(), 0.25f);
    EXPECT_EQ(list->Snap().TableCount(), 5);
    // Page 1 only touches the far edge of the view at rest, so a second cell is allowed but not
    // required.
    EXPECT_LE(list->CreatedCellCount(), 2);
}

TEST_F(Pager, ASlowDragGlidesToTheNearestPage) {
    NumberList* list = MakePager(5);
    Drag(Centre(), Centre() + Vector2{-420, 0}, 40);  // 0.7 of a page over 0.7 s
    // Checked before any step, so the glide must start when the finger lifts.
    ASSERT_TRUE(list->Snap().IsMoving());
    StepSeconds(2);
    EXPECT_FALSE(list->Snap().IsMoving());
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 1);
    // The glide counts as finished within a thousandth of a page gap, so the position is compared
    // with that tolerance and not for equality.
    EXPECT_NEAR(list->Snap().CurrentScrollNormalized(), 0.25f, 0.001f * 0.25f);
    EXPECT_EQ(ends, std::vector<int>{1});
}

TEST_F(Pager, AQuickShortSwipeMovesOnePageAndTheSameMoveDoneSlowlyGlidesBack) {
    NumberList* list = MakePager(5);
    // A third of a page is less than half, so the nearest page is still page 0 and only the speed
    // of the swipe can carry it to page 1.
    Drag(Centre(), Centre() + Vector2{-200, 0}, 12);  // about 0.3 of a page in 0.2 s
    StepSeconds(2);
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 1);
    EXPECT_NEAR(list->Snap().CurrentScrollNormalized(), 0.25f, 0.001f);
    Drag(Centre(), Centre() + Vector2{-200, 0}, 48);  // the same over 0.8 s
    StepSeconds(2);
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 1);
    EXPECT_NEAR(list->Snap().CurrentScrollNormalized(), 0.25f, 0.001f);
    Drag(Centre(), Centre() + Vector2{200, 0}, 12);  // and quickly back
    StepSeconds(2);
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 0);
}

TEST_F(Pager, AFarFlickStillMovesOnlyOnePage) {
    NumberList* list = MakePager(5);
    // 450 units are 0.75 of a page in about 0.1 s. However fast the flick, the pager moves on by
    // one page.
    Drag(Centre(), Centre() + Vector2{-450, 0}, 6);
    StepSeconds(2);
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 1);
}

TEST_F(Pager, DraggedPastTheLastPageItGlidesBackToTheLastPage) {
    NumberList* list = MakePager(3);
    // Normalized position 1 is the last page, so the drag that follows can only pull against the
    // edge.
    Scroll()->HorizontalNormalizedPosition(1);
    StepFrames(1);
    Drag(Centre(), Centre() + Vector2{-500, 0}, 40);
    StepSeconds(2);
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 2);
    EXPECT_NEAR(list->Snap().CurrentScrollNormalized(), 1.0f, 0.001f);
}

// Pulled well past its last page (the elastic edge gives way), a bounded pager is still on its last
// page, not back on the first.
TEST_F(Pager, PulledFarPastTheLastPageItStillCountsAsTheLastPage) {
    // Three pages of 600 in a view of 600 leave a scroll range of 1200, and normalized 1 is two
    // pages along.
    NumberList* list = MakePager(3);
    ScrollTo(list, 1200 * 1.3f, false);  // normalized 1.3: 2.6 pages along
    // Makes sure the elastic edge has not already pulled the content back during the frame;
    // otherwise the index check would prove nothing.
    ASSERT_GT(list->Snap().CurrentScrollNormalized(), 1.25f);
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 2);
    // Pulled before the first page it is on the first.
    ScrollTo(list, -600 * 0.8f, false);
    // -480 of 1200 is -0.4, or 0.8 of a page before the first one, which would round to page -1
    // without a limit.
    ASSERT_LT(list->Snap().CurrentScrollNormalized(), -0.25f);
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 0);
}

TEST_F(Pager, SteppingOnFromTheLastPageJumpsToTheFirstOnlyWhenCircular) {
    for (bool circle : {false, true}) {
        NumberList* list = MakePager(4, circle);
        list->Snap().SelectTableData(3);
        // Each step gets time to finish its glide, so the next one starts from a page at rest.
        StepSeconds(2);
        ASSERT_EQ(list->Snap().CurrentTableDataIndex(), 3);
        list->Snap().NextTableData();
        StepSeconds(2);
        EXPECT_EQ(list->Snap().CurrentTableDataIndex(), circle ? 0 : 3) << (circle ? "circular" : "bounded");
        // From there, one step back shows the wrap the other way: a circular pager goes from 0 to
        // 3, while a bounded one, still on 3, goes to 2.
        list->Snap().PreviousTableData();
        StepSeconds(2);
        EXPECT_EQ(list->Snap().CurrentTableDataIndex(), circle ? 3 : 2);
        // Hides the whole canvas of this round, since the next MakePager builds another in the
        // same place.
        view.Go()->GetTransform()->Parent()->GetGameObject()->SetActive(false);
    }
}

TEST_F(Pager, GlideCoversAnEighthOfTheRestPerFrameAndEndsOnce) {
    NumberList* list = MakePager(5);
    list->Snap().SelectTableData(4);
    // Read before the first frame, so the ratio below measures the first step of the glide against
    // the full distance.
    float target = list->Snap().LerpTarget();
    float before = list->Snap().CurrentScrollNormalized();
    StepFrames(1);
    float after = list->Snap().CurrentScrollNormalized();
    // 7.5 per second at 60 frames: 12.5 % of what is left.
    EXPECT_NEAR((after - before) / (target - before), 0.125f, 0.002f);
    // The rest shrinks to 0.875 of itself each frame and drops below 0.00025 after about 63
    // frames, so 180 frames leave plenty of room for a second, unwanted callback to show.
    StepSeconds(3);
    EXPECT_EQ(ends, std::vector<int>{4});
    EXPECT_LT(std::fabs(list->Snap().CurrentScrollNormalized() - target), 0.001f * 0.25f);
}

TEST_F(Pager, APagerThatFitsInItsViewNeverMoves) {
    // One page as wide as the view leaves a scroll range of 0 and no gap to divide by, so neither
    // call may start a glide or report an end.
    NumberList* list = MakePager(1);
    list->Snap().NextTableData();
    list->Snap().SelectTableData(0);
    StepSeconds(1);
    EXPECT_FALSE(list->Snap().IsMoving());
    EXPECT_EQ(list->Snap().CurrentTableDataIndex(), 0);
    EXPECT_TRUE(ends.empty());
}

} // namespace
} // namespace Orvane
