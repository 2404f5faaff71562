/*
 * Feeds pointer and key events into Input and checks what the next BeginFrame makes of them.
 * Events wait for that call, which also moves a touch on to its next phase and ends one-frame
 * states such as button down and back key. The Screen tests work on static state without the
 * fixture, so they call Screen::Reset themselves.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

// The input state belongs to the running engine: each test has a fresh one.
class InputTest : public Testing::EngineTest {
protected:
    // Screen is reached through static calls, so a size changed by a test would otherwise carry
    // over into the next one.
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }
    static TouchPhase Phase0() { return Input::GetTouch(0).phase; }
};

TEST_F(InputTest, MouseIsFingerZeroThroughEveryPhase) {
    Input::PointerDown(0, {10, 20});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Phase0(), TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::BeginFrame();
    EXPECT_EQ(Phase0(), TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::PointerMove(0, {15, 25});
    Input::BeginFrame();
    EXPECT_EQ(Phase0(), TouchPhase::Moved);
    // (15, 25) minus the earlier (10, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 5));

    Input::PointerUp(0, {15, 25});
    Input::BeginFrame();
    EXPECT_EQ(Phase0(), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // In the Ended frame the touch is still listed, but the button already reads as released.
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AClickWithinOneFrameStillShowsBeganThenEnded) {
    Input::PointerDown(0, {1, 1});
    Input::PointerUp(0, {1, 1});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Phase0(), TouchPhase::Began);
    // No new event here: the up sent before the first BeginFrame was held back, so code that polls
    // once a frame still sees both phases.
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Phase0(), TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SeveralFingersAndCancel) {
    Input::PointerDown(1, {1, 1});
    Input::PointerDown(2, {2, 2});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // touch fingers are not the mouse
    Input::CancelAll();
    Input::BeginFrame();
    for (const Touch& t : Input::Touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MovesAndUpsOfUnknownFingersAreIgnored) {
    Input::PointerMove(3, {1, 1});
    Input::PointerUp(3, {1, 1});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, BackKeyLastsOneFrame) {
    Input::BackKey();
    Input::BeginFrame();
    EXPECT_TRUE(Input::BackKeyDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST(Screen, SafeAreaFromInsets) {
    Screen::SetSize(1080, 1920);
    EXPECT_TRUE(Screen::SetSafeAreaFromString("0,88,0,34"));
    Rect s = Screen::SafeArea();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 34);
    EXPECT_EQ(s.width, 1080);
    // The second number, 88, comes off the top and the fourth, 34, off the bottom. With y running
    // up, the area starts at 34 and is 1798 high.
    EXPECT_EQ(s.height, 1920 - 88 - 34);
    EXPECT_FALSE(Screen::SetSafeAreaFromString("1,2,3"));
    EXPECT_FALSE(Screen::SetSafeAreaFromString("1,2,3,-4"));
    EXPECT_FALSE(Screen::SetSafeAreaFromString("1,2,3,4x"));
    EXPECT_EQ(Screen::SafeArea().y, 34);  // unchanged by bad values
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::SafeArea().height, 960);
}

TEST(Screen, ResizeRaisesTheEventOnlyOnChange) {
    int calls = 0;
    auto id = Screen::Resized().Add([&](int, int) { ++calls; });
    Screen::SetSize(800, 600);
    Screen::SetSize(800, 600);
    Screen::SetSize(0, 600);  // ignored
    EXPECT_EQ(calls, 1);
    // The handler refers to the local calls, so it has to be gone before the test returns.
    Screen::Resized().Remove(id);
    Screen::Reset();
}

} // namespace
} // namespace Orvane
