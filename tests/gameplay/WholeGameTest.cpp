#include "GameplayFixture.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Orvane {

using Testing::GameplayTest;

class WholeGame : public GameplayTest {
protected:
    // The next-day popup's choice: the next day starts.
    void PopupsGoOn() {
        GameFlowHooks::Current().OpenNextDayPopUp = [this] {
            opened.push_back("nextday");
            gc->StartTask(gc->StartGame());
        };
    }
};

namespace {

TEST_F(WholeGame, CarefulBotClearsDaysUntilTheGameIsWon) {
    BuildField(30);
    PopupsGoOn();
    PlayerBot::Attach("careful");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return !GameRecorder::Games().empty(); }, 60 * 12));
    const GameRecord& g = GameRecorder::Games().front();
    EXPECT_EQ(g.outcome, "clear") << "day " << g.days;
    EXPECT_GE(g.days, 2);
    ASSERT_TRUE(RunUntil([this] { return !opened.empty() && opened.back() == "gameclear"; }, 5));
    EXPECT_EQ(Record()->GameOutCount(), 0);
    EXPECT_EQ(Record()->GamePassCount(), g.days);
    EXPECT_GT(PlayerBot::Instance()->Presses(), 3);
}

TEST_F(WholeGame, RecklessBotIsCaughtTheFirstTimeItIsWatchedInsideTheField) {
    // A far field line: the tagger watches at least once before the character gets there.
    data.fieldLineZ = 22;
    BuildField(10);
    PlayerBot::Attach("reckless");
    gc->GameReady();
    int watchedOutside = 0;
    bool caughtInside = false;
    bool prevWatching = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            bool watching = !gc->IsMovePossible();
            SurvivorObject* p = gc->Player();
            if (watching && !prevWatching && p && PlayerBot::Instance()->Holding()) {
                if (!p->IsInField()) ++watchedOutside;
            }
            prevWatching = watching;
            if (GameRecorder::Games().empty()) return false;
            // The check ends the game within the frame the tagger starts watching.
            caughtInside = p && p->IsInField();
            return true;
        },
        60));
    EXPECT_EQ(GameRecorder::Games().front().outcome, "caught");
    EXPECT_TRUE(caughtInside);
    EXPECT_GE(watchedOutside, 1);
    // The popup opens once the character has fallen and the field is released.
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 5));
    EXPECT_EQ(opened.back(), "gameover:1");
    EXPECT_EQ(Record()->GameOutCount(), 1);
    EXPECT_GT(Record()->AliveSec(), 0);
}

TEST_F(WholeGame, IdleBotTimesOutAndAliveSecGrowsByTheRoundTime) {
    BuildField(8);
    PlayerBot::Attach("idle");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return gc->IsPushPuttonPossible(); }, 20));
    int before = Record()->AliveSec();
    bool sawFlashLate = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ui->IsTimerRunning() && ui->Timer() > 10 && ui->IsFlashing()) sawFlashLate = false;
            return !GameRecorder::Games().empty();
        },
        50));
    EXPECT_EQ(GameRecorder::Games().front().outcome, "timeout");
    EXPECT_EQ(Record()->AliveSec() - before, 40);
    EXPECT_TRUE(sawFlashLate);
    EXPECT_TRUE(ui->IsFlashing());
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 5));
    EXPECT_EQ(opened.back(), "gameover:1");
}

TEST_F(WholeGame, FinalDayMarksEveryRunnerOutAndWinsThroughGameClear) {
    // Day 1 leaves 10 or fewer: the next day is the last.
    data.stage = {{Level::EASY, 40, 2.6f, 3.8f, 0.6f}, {Level::NORMAL, 40, 3, 4.4f, 0.3f}, {Level::HARD, 40, 3.4f, 5, 0}};
    BuildField(16);
    bool sawFinal = false, allOut = false, lastDayShown = false;
    GameFlowHooks::Current().OpenNextDayPopUp = [&] {
        opened.push_back("nextday");
        EXPECT_TRUE(gc->IsFinalRound());
        gc->StartTask(gc->StartGame());
    };
    PlayerBot::Attach("careful");
    gc->GameReady();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (gc->IsFinalRound() && gc->IsPushPuttonPossible() && !sawFinal) {
                sawFinal = true;
                allOut = true;
                for (auto& h : gc->Survivors())
                    if (h && h->Value()->GetGameObject()->ActiveSelf() && !h->Value()->IsOut() && !h->Value()->IsDie())
                        allOut = false;
                lastDayShown = ui->LastDayGroupText()->ActiveSelf() && !ui->DayCountText()->GetGameObject()->ActiveSelf();
            }
            return !GameRecorder::Games().empty();
        },
        60 * 6));
    ASSERT_TRUE(sawFinal);
    EXPECT_TRUE(allOut);
    EXPECT_TRUE(lastDayShown);
    EXPECT_EQ(GameRecorder::Games().front().outcome, "clear");
    EXPECT_EQ(Record()->GameWinCount(), 1);
    ASSERT_TRUE(RunUntil([this] { return !opened.empty() && opened.back() == "gameclear"; }, 5));
}

// Counters already at the top of their range (a long-lived or edited save) stay there.
TEST_F(WholeGame, CountersAtTheTopStayThereAfterATimeout) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    Record()->AliveSec(kTop);
    Record()->GameOutCount(kTop);
    BuildField(8);
    PlayerBot::Attach("idle");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([] { return !GameRecorder::Games().empty(); }, 60));
    EXPECT_EQ(GameRecorder::Games().front().outcome, "timeout");
    EXPECT_EQ(Record()->AliveSec(), kTop);
    EXPECT_EQ(Record()->GameOutCount(), kTop);
}

TEST_F(WholeGame, CountersAtTheTopStayThereAfterAClearedDay) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    Record()->AliveSec(kTop);
    Record()->GamePassCount(kTop);
    data.stage = {{Level::EASY, 0, 2.6f, 3.8f, 0.6f}, {Level::NORMAL, 0, 3, 4.4f, 0.3f}, {Level::HARD, 0, 3.4f, 5, 0}};
    BuildField(12);
    PlayerBot::Attach("careful");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 60));
    EXPECT_EQ(gc->DayCount(), 2);
    EXPECT_EQ(Record()->GamePassCount(), kTop);
    EXPECT_EQ(Record()->AliveSec(), kTop);
}

TEST_F(WholeGame, DayEndingWithOnlyThePlayerOpensGameClearWithoutAWin) {
    data.stage = {{Level::EASY, 0, 2.6f, 3.8f, 0.6f}, {Level::NORMAL, 0, 3, 4.4f, 0.3f}, {Level::HARD, 0, 3.4f, 5, 0}};
    BuildField(12);
    PlayerBot::Attach("careful");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 60));
    EXPECT_EQ(opened.front(), "gameclear");
    EXPECT_EQ(gc->RawSurvivorCount(), 1) << opened.size();
    EXPECT_EQ(gc->DayCount(), 2);
    EXPECT_EQ(Record()->GameWinCount(), 0);
    EXPECT_EQ(Record()->GamePassCount(), 1);
}

} // namespace
} // namespace Orvane

namespace Orvane {
namespace {

TEST_F(WholeGame, SummaryLineListsEachGameAndThePlayerCounters) {
    BuildField(6);
    PlayerBot::Attach("idle");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([] { return !GameRecorder::Games().empty(); }, 60));
    nlohmann::json j = nlohmann::json::parse(GameRecorder::SummaryLine());
    ASSERT_EQ(j["games"].size(), 1u);
    EXPECT_EQ(j["games"][0]["outcome"], "timeout");
    EXPECT_EQ(j["games"][0]["days"], 1);
    EXPECT_EQ(j["games"][0]["survivors"], gc->SurvivorCount());
    EXPECT_EQ(j["counters"]["GameOutCount"], 1);
    EXPECT_EQ(j["counters"]["AliveSec"], 40);
}

} // namespace
} // namespace Orvane
