/*
 * Drives the age popup through simulated taps and drags, then checks what the wheel shows and what
 * reaches the caller, the saved user data and the analytics log. The wheel counts from zero, so
 * entry i stands for age i + 1, and entry 99 (age 100) shows "--" for not chosen. Nothing moves by
 * itself: glides, close animations and queued pointer events advance as a test steps frames or
 * seconds, so a check made too early sees the wheel on its way. Ages handed to the first caller
 * collect in a fixture member, while tests with a second caller keep a list of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/OffLineDataManager.h"
#include "popups/options/AgePopup.h"
#include "services/AnalyticsManager.h"
#include "support/OptionPopupsFixture.h"
#include "support/AnalyticsLog.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane {
namespace {

class AgePopupTest : public Testing::OptionPopupsTest {
protected:
    void SetUp() override {
        OptionPopupsTest::SetUp();
        // The log goes into the test's own data directory, under the same path that Events()
        // reads. It is configured before Init() so that the manager starts with it.
        LocalAnalytics::Settings s;
        s.logPath = DataDir() + "/analytics.jsonl";
        LocalAnalytics::Configure(s);
        AnalyticsManager::Instance()->Init();
        // Initialization gets a few frames to finish, and the assertion stops the test before a
        // missing log could pass for a missing event.
        StepFrames(10);
        ASSERT_TRUE(AnalyticsManager::Instance()->IsInit());
        popup = AgePopup::Instance();
    }
    void TearDown() override {
        OptionPopupsTest::TearDown();
    }
    void Open() {
        // Every answer is appended, so comparing the whole list catches a second callback as well
        // as a wrong age.
        popup->Open([this](int age) { results.push_back(age); });
        StepSeconds(0.5);
    }
    // Taps the wheel's arrow until `age` stands in the middle.
    void TapTo(int age) {
        AgeScrollController* w = popup->Wheel();
        // Compares the entry the wheel is heading for, not the one in the middle, so taps need not
        // wait for the glide. From "--" to 25 the target goes from entry 99 to entry 24, which is
        // 75 taps up at one entry a tap. The guard ends the loop if the taps stop having an
        // effect.
        for (int guard = 0; guard < 200 && w->TargetIndex() + 1 != age; ++guard)
            Tap(w->TargetIndex() + 1 > age ? popup->UpButton() : popup->DownButton());
        StepSeconds(1.0);
    }
    std::string ShownAge() {
        AgeScrollController* w = popup->Wheel();
        // An entry scrolled out of reach has no cell to read; the placeholder text then makes the
        // comparison fail with a clear message instead of a null access.
        AgeScrollItem* item = w->ItemFor(w->SelectedIndex());
        return item ? item->AgeText()->GetText() : std::string("(no cell)");
    }
    std::vector<nlohmann::json> Events(const std::string& name) {
        return Testing::AnalyticsEventsNamed(DataDir() + "/analytics.jsonl", name);
    }
    SceneBase* Scene() { return GameManager::SceneCtr()->GetScene<SceneBase>(); }
    // Drags the wheel by `dy` over `frames` frames and lets go.
    void DragWheel(float dy, int frames) {
        RectTransform* wheel = popup->Wheel()->GetGameObject()->GetComponent<RectTransform>();
        Vector2 c = wheel->WorldRect().Center();
        EventSystem* es = EventSystem::Current();
        // The press gets a frame of its own, so the wheel sees it before the first movement.
        es->QueuePointer(5, PointerPhase::Began, c);
        StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // The pointer moves in equal steps from the press point: -300 over 10 frames is -30 a
            // frame. Since dy is a float, the division keeps its fraction.
            es->QueuePointer(5, PointerPhase::Moved, c + Vector2{0, dy * i / frames});
            StepFrames(1);
        }
        // The release is only queued here. It takes effect in the next frame the caller steps, so
        // a position read right after this call is still the dragged one.
        es->QueuePointer(5, PointerPhase::Ended, c + Vector2{0, dy});
    }
    // The entries above and below the middle one have their cells.
    void ExpectNeighboursShown() {
        AgeScrollController* w = popup->Wheel();
        int s = w->SelectedIndex();
        // At either end of the wheel one neighbour doesn't exist and is skipped: around entry 0
        // just entries 0 and 1 are checked.
        for (int e : {s - 1, s, s + 1})
            if (e >= 0 && e < AgeScrollController::kEntryCount) {
                EXPECT_NE(w->ItemFor(e), nullptr) << "entry " << e << " around " << s;
            }
    }
    // The wheel's position in entries (entry i stands in the middle at i).
    float WheelEntries() {
        AgeScrollController* w = popup->Wheel();
        // The content's offset grows by one cell height per entry, so an offset of 24 heights
        // reads as 24.0, which is age 25. Between two entries the result has a fraction.
        return w->Scroll()->Content()->AnchoredPosition().y / w->CellHeightAtIndex(0);
    }
    // Reads the record held in memory; a test that wants the saved value has to reload the record
    // first.
    int StoredAge() { return OffLineDataManager::Instance()->PlayGameData()->GetUserInfoData().UserAge; }

    AgePopup* popup = nullptr;
    std::vector<int> results;
};

TEST_F(AgePopupTest, OpensOnNotChosenWithConfirmOffAndConfirmingTwentyFiveStoresLogsAndCloses) {
    Open();
    EXPECT_EQ(ShownAge(), "--");
    EXPECT_FALSE(popup->Wheel()->CheckAge());
    EXPECT_FALSE(popup->ConfirmEnabled());
    Tap(popup->ConfirmButton());
    EXPECT_TRUE(popup->IsOpen()) << "a disabled confirm does nothing";
    TapTo(25);
    EXPECT_EQ(ShownAge(), "25");
    EXPECT_TRUE(popup->ConfirmEnabled());
    Tap(popup->ConfirmButton());
    StepSeconds(0.3);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(results, std::vector<int>{25});
    EXPECT_EQ(StoredAge(), 25);
    auto logged = Events("Age_Selected");
    // Has to be an assertion, because the next line reads the first element.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["parameters"]["Age"], 25);
    // Saved, not only in memory.
    GameContext::Current().Saves().ReopenRecords();
    OffLineDataManager::Instance()->LoadGameData();
    EXPECT_EQ(StoredAge(), 25);
}

TEST_F(AgePopupTest, ClosingEverythingWhileNotChosenMovesToOneAndOnlyTheSecondCloseCloses) {
    Open();
    // With no age chosen, the first call doesn't close the popup but sends the wheel to entry 0.
    // The wait covers the long glide from entry 99.
    Scene()->AllClosePopUp();
    StepSeconds(1.5);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Wheel()->GetAge(), 1);
    EXPECT_EQ(ShownAge(), "1");
    EXPECT_TRUE(popup->ConfirmEnabled());
    // Now an age stands in the middle, so the same call closes the popup, stores 1 and answers the
    // caller with it.
    Scene()->AllClosePopUp();
    StepSeconds(0.3);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(StoredAge(), 1);
    EXPECT_TRUE(Events("Age_Selected").empty()) << "only the confirm button reports a choice";
}

TEST_F(AgePopupTest, TheBackKeyLeavesItOpen) {
    Open();
    TapTo(30);
    Scene()->CheckEscape();
    StepSeconds(0.3);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Scene()->TopPopUp(), static_cast<IPopUp*>(popup));
}

TEST_F(AgePopupTest, ADraggedWheelSettlesOnAnEntryAndTheConfirmFollowsIt) {
    Open();
    // A quick swipe of the numbers down: the wheel steps one entry toward the smaller ages.
    DragWheel(-300, 10);
    StepSeconds(3);
    AgeScrollController* w = popup->Wheel();
    EXPECT_TRUE(w->IsSettled());
    EXPECT_EQ(w->GetAge(), 99);
    EXPECT_TRUE(popup->ConfirmEnabled());
    float y = w->Scroll()->Content()->AnchoredPosition().y;
    EXPECT_NEAR(y, w->SelectedIndex() * w->CellHeightAtIndex(0), 0.5f) << "an entry stands exactly in the middle";
    EXPECT_EQ(ShownAge(), std::to_string(w->GetAge()));
}

TEST_F(AgePopupTest, ASlowDragGlidesToTheNearestEntry) {
    Open();
    DragWheel(-900, 90);  // over a second and a half: no swipe
    // Read before the release is handled, so this is where the finger left the wheel.
    float released = WheelEntries();
    // More than one entry away from the start, the result can't be mistaken for the single step of
    // a swipe.
    ASSERT_LT(released, AgeScrollController::kNotChosen - 1.0f) << "dragged over more than one entry";
    StepSeconds(3);
    AgeScrollController* w = popup->Wheel();
    EXPECT_TRUE(w->IsSettled());
    // The glide ends at the rounded position: let go at 96.4, the wheel settles on entry 96, age
    // 97.
    EXPECT_EQ(w->SelectedIndex(), static_cast<int>(std::lround(released)));
    EXPECT_NEAR(WheelEntries(), w->SelectedIndex(), 0.01f);
    EXPECT_TRUE(popup->ConfirmEnabled());
}

TEST_F(AgePopupTest, ScrollingFromOneToAHundredKeepsOnlyTheCellsThatReachIntoTheView) {
    Open();
    AgeScrollController* w = popup->Wheel();
    w->MoveTo(0);
    StepSeconds(2);
    ASSERT_EQ(ShownAge(), "1");
    // Three entries show; with half a cell of margin above and below, at most five cells reach
    // into the band at once.
    const size_t most = 5;
    size_t maxLive = 0;
    // Starts with age 1, so the 99 taps that follow must bring the set to exactly 100 different
    // ages.
    std::set<int> middle = {w->GetAge()};
    for (int age = 2; age <= 100; ++age) {
        Tap(popup->DownButton());
        // The cells are counted in each of the 18 frames of a step, because a surplus cell could
        // exist just while the wheel moves.
        for (int f = 0; f < 18; ++f) {
            StepFrames(1);
            maxLive = std::max(maxLive, w->LiveCells().size());
        }
        // Stops at the first wrong age, since every later one would be off as well.
        ASSERT_EQ(w->GetAge(), age);
        middle.insert(w->GetAge());
        EXPECT_EQ(ShownAge(), age == 100 ? "--" : std::to_string(age));
        ExpectNeighboursShown();
    }
    EXPECT_EQ(middle.size(), 100u);
    EXPECT_LE(maxLive, most);
    // Kept for the way back, where the count must not rise.
    int made = w->CreatedCellCount();
    EXPECT_LE(made, static_cast<int>(most)) << "cells are refilled as they scroll out, not made anew";
    // And back in two glides: no cell is made any more.
    for (int entry : {49, 0}) {
        w->MoveTo(entry);
        for (int f = 0; f < 120; ++f) {
            StepFrames(1);
            maxLive = std::max(maxLive, w->LiveCells().size());
        }
        EXPECT_EQ(w->SelectedIndex(), entry);
        ExpectNeighboursShown();
    }
    EXPECT_EQ(ShownAge(), "1");
    EXPECT_LE(maxLive, most);
    EXPECT_EQ(w->CreatedCellCount(), made);
}

TEST_F(AgePopupTest, TheAutoScrollMovesOneEntryASecond) {
    Open();
    TapTo(10);
    popup->AutoScrollStart();
    // Three steps take the wheel from 10 to 13. The extra 0.2 seconds lets the third finish and
    // stays well short of the fourth.
    StepSeconds(3.2);
    EXPECT_EQ(popup->Wheel()->GetAge(), 13);
}

TEST_F(AgePopupTest, OpeningAgainWhileItClosesAnswersTheFirstCallerOnlyAndStaysOpen) {
    Open();
    TapTo(30);
    Tap(popup->ConfirmButton());  // the close animation starts
    std::vector<int> second;
    popup->Open([&](int age) { second.push_back(age); });
    // Longer than the close animation, so a leftover end of the first close would show up in the
    // checks below.
    StepSeconds(0.5);
    EXPECT_EQ(results, std::vector<int>{30});
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(popup->IsOpen());
    // The finished close must not switch off the object that the second Open() has put back in
    // use.
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    // Reopening also puts the wheel back to not chosen instead of keeping the confirmed 30.
    EXPECT_EQ(ShownAge(), "--");
}

TEST_F(AgePopupTest, OpeningWhileShownGivesBothCallersTheAge) {
    Open();
    std::vector<int> second;
    // The popup is already up and unanswered, so this adds a caller beside the first, and one
    // confirm answers both.
    popup->Open([&](int age) { second.push_back(age); });
    TapTo(40);
    Tap(popup->ConfirmButton());
    StepSeconds(0.3);
    EXPECT_EQ(results, std::vector<int>{40});
    EXPECT_EQ(second, std::vector<int>{40});
}

} // namespace
} // namespace Orvane
