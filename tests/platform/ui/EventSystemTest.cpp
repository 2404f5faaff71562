// Pointer events: who receives them, in which order, with which data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

namespace Orvane::Testing {
namespace {

// Writes down every event it gets, with the pointer data as it was at that moment.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IInitializePotentialDragHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Holds copies, because handlers get the pointer data by reference and later events change it.
    struct Entry {
        std::string name;
        int pointerId;
        Vector2 position, delta, pressPosition;
    };
    std::vector<Entry> log;
    void Note(const char* n, PointerEventData& e) { log.push_back({n, e.pointerId, e.position, e.delta, e.pressPosition}); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Note("init", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    // Each comparison adds 0 or 1, so an event that never arrived counts as 0.
    long Count(const std::string& name) const {
        long n = 0;
        for (auto& e : log) n += e.name == name;
        return n;
    }
    // Keeps the order of arrival, so one comparison in a test catches missing, extra and misplaced
    // events alike.
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& e : log) n.push_back(e.name);
        return n;
    }
};

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        _canvas = UIBuilder::Canvas("C");
        // The target covers 100 to 300 on both axes, so the frequently used point (150, 150) lies
        // inside it.
        _target = _canvas.Child("Target", Anchor::BottomLeft(200, 200, 100, 100)).Image(Color::White());
        _rec = _target.Add<Recorder>();
    }
    UINode _canvas, _target;
    // Points at a component that belongs to the target object, so it must not be read once that
    // object is destroyed.
    Recorder* _rec = nullptr;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitInOrder) {
    Tap({150, 150}, 4);
    // "init" comes with every press, before it is known whether a drag will follow. "exit" comes
    // last because a lifted finger no longer hovers over anything.
    EXPECT_EQ(_rec->Names(), (std::vector<std::string>{"enter", "down", "init", "up", "click", "exit"}));
    for (auto& e : _rec->log) EXPECT_EQ(e.pointerId, 4);
}

// An object that takes both the drag and the press keeps its click (a drag only cancels the click
// of a press that went to someone else, as in a list row inside a scroll view).
TEST_F(EventSystemTest, DragCarriesPositionDeltaAndPressPosition) {
    _events->PixelDragThreshold(10);
    Input::PointerDown(0, {150, 150});
    StepFrames(1);
    Input::PointerMove(0, {154, 150});  // inside the threshold: no drag yet
    StepFrames(1);
    // Now 20 pixels from the press, past the threshold of 10, so "begin" and the first "drag" both
    // arrive in this frame. Each move gets its own frame so that it is reported as its own step.
    Input::PointerMove(0, {170, 150});
    StepFrames(1);
    Input::PointerMove(0, {180, 160});
    StepFrames(1);
    Input::PointerUp(0, {180, 160});
    StepFrames(1);
    EXPECT_EQ(_rec->Names(),
              (std::vector<std::string>{"enter", "down", "init", "begin", "drag", "drag", "up", "click", "end", "exit"}));
    // Entries 0 to 3 are enter, down, init and begin. The delta is measured from the previous
    // position, 170 - 154 = 16, including the move that was too small to start the drag, while the
    // press position stays at 150.
    const auto& firstDrag = _rec->log[4];
    EXPECT_EQ(firstDrag.position, Vector2(170, 150));
    EXPECT_EQ(firstDrag.delta, Vector2(16, 0));
    EXPECT_EQ(firstDrag.pressPosition, Vector2(150, 150));
    EXPECT_EQ(_rec->log[5].delta, Vector2(10, 10));
}

// Finished presses are recycled: the next press must not inherit the last one's drag or hover.
TEST_F(EventSystemTest, APressAfterADragStartsClean) {
    _events->PixelDragThreshold(10);
    Input::PointerDown(0, {150, 150});
    StepFrames(1);
    Input::PointerMove(0, {190, 150});
    StepFrames(1);
    Input::PointerUp(0, {190, 150});
    StepFrames(1);
    // Drops the first press, so the names below belong to the second one alone.
    _rec->log.clear();
    Tap({160, 160}, 0);
    EXPECT_EQ(_rec->Names(), (std::vector<std::string>{"enter", "down", "init", "up", "click", "exit"}));
    ASSERT_FALSE(_rec->log.empty());
    EXPECT_EQ(_rec->log[1].pressPosition, Vector2(160, 160));
    // The same pointer id was last seen at (190, 150); a leftover position would show up here as a
    // movement of (-30, 10).
    EXPECT_EQ(_rec->log[1].delta, Vector2(0, 0));
    EXPECT_EQ(_events->PressedPointerCount(), 0);
}

TEST_F(EventSystemTest, DragThresholdIsInPixelsAndSettable) {
    _events->PixelDragThreshold(31);  // 0.5 cm at 160 dpi
    Input::PointerDown(0, {150, 150});
    StepFrames(1);
    Input::PointerMove(0, {180, 150});
    StepFrames(1);
    EXPECT_EQ(_rec->Count("begin"), 0);
    // This step is only one pixel, but the distance counts from the press: 30 was too little, and
    // 31 is enough because reaching the threshold already starts the drag.
    Input::PointerMove(0, {181, 150});
    StepFrames(1);
    EXPECT_EQ(_rec->Count("begin"), 1);
    Input::PointerUp(0, {181, 150});
    StepFrames(1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
    // The child is inset by 50 and covers 150 to 250, so the tap at (200, 200) hits it first. It
    // has no handlers, so the events go up to the target, which gets each of them once even though
    // the finger is over both objects.
    UINode child = _target.Child("Child", Anchor::Stretch(50, 50, 50, 50)).Image(Color::Red());
    Tap({200, 200});
    EXPECT_EQ(_rec->Names(), (std::vector<std::string>{"enter", "down", "init", "up", "click", "exit"}));
    EXPECT_EQ(child.Go()->GetComponent<Recorder>(), nullptr);
}

TEST_F(EventSystemTest, LabelsThatAreNotRaycastTargetsLetTouchesThrough) {
    _target.Child("Label", Anchor::Stretch()).Image(Color::Red()).RaycastTarget(false);
    // A touch on the label would reach the target anyway by bubbling. This cover is a sibling
    // drawn in front, with no path to the target, so it would swallow the click if it could be
    // hit.
    UINode other = _canvas.Child("Cover", Anchor::BottomLeft(200, 200, 100, 100)).Image(Color::Blue());
    other.RaycastTarget(false);
    Tap({150, 150});
    EXPECT_EQ(_rec->Count("click"), 1);
}

TEST_F(EventSystemTest, PopupOpenedLaterTakesTheTouch) {
    // Same default order as the first canvas, so being opened later is what puts the popup on top.
    UINode popup = UIBuilder::Canvas("Popup");
    UINode back = popup.Child("Backdrop", Anchor::Stretch()).Image(Color(0, 0, 0, 0.6f));
    Recorder* blocker = back.Add<Recorder>();
    Tap({150, 150});
    // The covered object gets no event at all, not even "enter".
    EXPECT_TRUE(_rec->log.empty());
    EXPECT_FALSE(blocker->log.empty());
    // Closing the popup gives the screen below its touches back.
    popup.Go()->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(_rec->Count("click"), 1);
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsLetsTouchesThrough) {
    UINode popup = UIBuilder::Canvas("Popup");
    // The backdrop is still drawn over the whole screen; only its part in hit testing is switched
    // off.
    popup.Child("Backdrop", Anchor::Stretch()).Image(Color(0, 0, 0, 0.6f)).Group(1, true, false);
    Tap({150, 150});
    EXPECT_EQ(_rec->Count("click"), 1);
}

TEST_F(EventSystemTest, NonInteractableCanvasGroupDisablesButtonsBelowIt) {
    int clicks = 0;
    // This group still blocks raycasts but is not interactable, so the button is disabled without
    // its own setting being touched. Switching the group back on below is therefore enough to make
    // it click.
    UINode group = _canvas.Child("Group", Anchor::Stretch()).Group(1, false, true);
    UINode b = group.Child("B", Anchor::TopLeft(200, 100, 0, 0)).Image(Color::White()).OnClick([&] { ++clicks; });
    StepFrames(1);
    Tap(CenterOf(b.Rect()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.Get<Button>()->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    group.Get<CanvasGroup>()->Interactable(true);
    Tap(CenterOf(b.Rect()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintsWhilePressedAndReportsDownAndUp) {
    int downs = 0, ups = 0;
    // An empty handler is enough to get a Button; this test only looks at its down and up events
    // and its tint.
    UINode b = _canvas.Child("B", Anchor::TopLeft(200, 100)).Image(Color::White()).OnClick({});
    Button* button = b.Get<Button>();
    button->OnDown().Add([&](PointerEventData&) { ++downs; });
    button->OnUp().Add([&](PointerEventData&) { ++ups; });
    Input::PointerDown(0, CenterOf(b.Rect()));
    StepFrames(20);  // past the fade
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(b.Get<Graphic>()->TintColor(), button->Colors().pressedColor);
    Input::PointerUp(0, CenterOf(b.Rect()));
    StepFrames(20);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(b.Get<Graphic>()->TintColor(), button->Colors().normalColor);
}

TEST_F(EventSystemTest, ObjectDestroyedWhilePressedIsForgottenSafely) {
    Input::PointerDown(0, {150, 150});
    StepFrames(1);
    // The finger is still down when its target goes away. The release at the same point must end
    // the press without reaching the old object, so the test reads only the event system's count
    // and leaves _rec alone.
    Destroy(_target.Go());
    StepFrames(1);
    Input::PointerUp(0, {150, 150});
    StepFrames(1);
    EXPECT_EQ(_events->PressedPointerCount(), 0);
}

TEST_F(EventSystemTest, CanceledTouchDoesNotClick) {
    Input::PointerDown(0, {150, 150});
    StepFrames(1);
    Input::CancelAll();
    StepFrames(1);
    EXPECT_EQ(_rec->Count("click"), 0);
    // A cancelled press still gets its one "up", so a control can leave its pressed state without
    // acting.
    EXPECT_EQ(_rec->Count("up"), 1);
}

TEST_F(EventSystemTest, RaycastFollowsTheTransformScale) {
    _target.GetTransform()->LocalScale({0.5f, 0.5f, 1});
    // Scaled about its pivot (the bottom-left corner at 100, 100) the box now covers 100..200.
    std::vector<RaycastResult> hits;
    // This point was inside the unscaled box, which reached 300, so a hit here would mean the
    // scale was ignored.
    _events->RaycastAll({250, 250}, hits);
    EXPECT_TRUE(hits.empty());
    _events->RaycastAll({160, 160}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, _target.Go());
}

} // namespace
} // namespace Orvane::Testing
