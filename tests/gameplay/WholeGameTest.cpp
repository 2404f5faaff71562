/*
 * Plays the game from the ready screen to its end popup with a PlayerBot in charge, then checks
 * how it ended. A test changes the field data or the counters first, calls BuildField, attaches a
 * bot by name and calls GameReady, then steps frames with RunUntil until a condition holds or a
 * limit runs out. Results come from three places: the finished games in GameRecorder, the player's
 * counters in Record(), and the list of opened popups. The popup may open after the game is
 * recorded, so tests that need both wait twice.
 */
#include "GameplayFixture.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/input/Screen.h"

namespace Orvane {

using Testing::GameplayTest;

class WholeGame : public GameplayTest {
protected:
    // The next-day popup's choice: the next day starts.
    void PopupsGoOn() {
        // The hook reads gc when the popup calls it, not when it is installed. Without a hook of
        // this kind a test stays at the popup after its first cleared day.
        flow.nextDay = [this] { gc->StartTask(gc->StartGame()); };
    }
};

namespace {

TEST_F(WholeGame, CarefulBotClearsDaysUntilTheGameIsWon) {
    BuildField(30);
    PopupsGoOn();
    PlayerBot::Attach("careful");
    gc->GameReady();
    // This wait spans several days, hence a limit of 720 where the single-day tests use 50 or 60.
    ASSERT_TRUE(RunUntil([this] { return !GameRecorder::Games().empty(); }, 60 * 12));
    const GameRecord& g = GameRecorder::Games().front();
    EXPECT_EQ(g.outcome, "clear") << "day " << g.days;
    // A game that ended on its first day would still pass the outcome check, so this proves that
    // the next-day hook carried the game on.
    EXPECT_GE(g.days, 2);
    ASSERT_TRUE(RunUntil([this] { return !opened.empty() && opened.back() == "gameclear"; }, 5));
    EXPECT_EQ(Record()->GameOutCount(), 0);
    // Each cleared day adds one pass, so a game recorded with 3 days must leave the counter at 3.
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
            // Comparing with the previous frame counts a watch once, on the frame it starts,
            // however long it lasts. The player can be null, so both uses of it are guarded.
            if (watching && !prevWatching && p && PlayerBot::Instance()->Holding()) {
                if (!p->IsInField()) ++watchedOutside;
            }
            prevWatching = watching;
            // The watch is examined before this exit, so the frame that ends the game is looked at
            // too, and the player's position is read in the same step in which the record appears.
            if (GameRecorder::Games().empty()) return false;
            // The check ends the game within the frame the tagger starts watching.
            caughtInside = p && p->IsInField();
            return true;
        },
        60));
    EXPECT_EQ(GameRecorder::Games().front().outcome, "caught");
    EXPECT_TRUE(caughtInside);
    // At least one watch began while the bot was running outside the field and did not end the
    // game; together with caughtInside this pins the rule to the field.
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
    // Taken once the run button works, so that the difference further down covers this round
    // alone.
    int before = Record()->AliveSec();
    // Starts true and drops to false if the warning flashes while more than 10 seconds remain: a
    // flash at 11 clears it, one at 10 does not. True at the end means that no early flash was
    // seen.
    bool sawFlashLate = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ui->IsTimerRunning() && ui->Timer() > 10 && ui->IsFlashing()) sawFlashLate = false;
            return !GameRecorder::Games().empty();
        },
        50));
    EXPECT_EQ(GameRecorder::Games().front().outcome, "timeout");
    EXPECT_TRUE(gc->IsTimeUp());
    EXPECT_EQ(Record()->AliveSec() - before, 40);
    EXPECT_TRUE(sawFlashLate);
    // The warning ends with the countdown: nothing pulses over the fall, the popup or the ready screen.
    EXPECT_FALSE(ui->IsFlashing());
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 5));
    EXPECT_EQ(opened.back(), "gameover:1");
    ui->OpenGameReadyPopUp();
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        // The image may be active at alpha 0, or have alpha left over under an inactive parent; it
        // shows only when both conditions hold. The loop stops at the first frame where it does.
        ASSERT_FALSE(ui->TimerEmergencyImage()->GetGameObject()->ActiveInHierarchy() &&
                     ui->TimerEmergencyImage()->Alpha() > 0)
            << "frame " << i;
    }
}

// The last ten seconds' warning: an edge vignette, clear in the middle, well below opaque, pulsing at
// most twice a second, part of the play group.
TEST_F(WholeGame, LastSecondsWarningIsASlowEdgeVignette) {
    BuildField(8);
    PlayerBot::Attach("idle");
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return gc->IsPushPuttonPossible(); }, 20));
    Image* e = ui->TimerEmergencyImage();
    EXPECT_TRUE(e->GetTransform()->IsChildOf(ui->GamePlayGroup()->GetTransform()));
    ASSERT_TRUE(RunUntil([this] { return ui->IsFlashing(); }, 40));
    float peak = 0;
    int rises = 0;
    float prev = e->Alpha();
    bool rising = false;
    const int frames = 6 * 60;
    // Six seconds at 60 frames a second, cut short if the countdown stops first.
    for (int i = 0; i < frames && ui->IsTimerRunning(); ++i) {
        StepFrames(1);
        float a = e->Alpha();
        peak = std::max(peak, a);
        // Counts the start of a climb, so it must run before the flag is set below. Alphas 0.1,
        // 0.2, 0.3, 0.2, 0.3 give two rises: one at 0.2, none at 0.3, and another after the fall
        // clears the flag. Steps within 0.0001 change nothing.
        if (a > prev + 1e-4f && !rising) ++rises;
        if (a > prev + 1e-4f) rising = true;
        if (a < prev - 1e-4f) rising = false;
        prev = a;
    }
    EXPECT_LE(peak, 0.5f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(rises, 2 * 6) << "at most two pulses a second";
    // The lower bound rules out a steady or single fade, which would satisfy the upper bound of
    // 12.
    EXPECT_GE(rises, 4);
    // The picture: clear over the middle of the screen (where the owl stands), strongest at the edge.
    EXPECT_EQ(HudBuilder::VignetteAlpha(0.5f, 0.5f), 0.0f);
    EXPECT_EQ(HudBuilder::VignetteAlpha(0.5f, 0.8f), 0.0f);
    EXPECT_EQ(HudBuilder::VignetteAlpha(0.3f, 0.65f), 0.0f);
    EXPECT_GT(HudBuilder::VignetteAlpha(0.0f, 0.5f), 0.9f);
    EXPECT_GT(HudBuilder::VignetteAlpha(0.98f, 0.02f), 0.9f);
}

TEST_F(WholeGame, AdvisingBotPressesNothingAndSaysWhenToHold) {
    // What drives the browser test: the advice of the careful bot, with every touch left to the driver.
    BuildField(8);
    PlayerBot::Attach("advise");
    gc->GameReady();
    // It says when the ready screen is up, but leaves the start button to the driver.
    ASSERT_TRUE(RunUntil([] { return PlayerBot::Instance()->ReadyShown(); }, 20));
    StepFrames(60);
    EXPECT_FALSE(gc->IsPushPuttonPossible()) << "the bot pressed start";
    ui->OnClickGameStart();
    ASSERT_TRUE(RunUntil([this] { return gc->IsPushPuttonPossible(); }, 5));
    bool advisedHold = false, advisedLetGo = false, pointOnScreen = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            PlayerBot* bot = PlayerBot::Instance();
            Vector2 p;
            if (gc->IsPushPuttonPossible() && bot->RunPoint(p)) {
                // One frame with the point strictly inside the screen is enough; the flag is never
                // cleared. RunPoint fills p, so p is read only after it returns true.
                pointOnScreen = pointOnScreen || (p.x > 0 && p.y > 0 && p.x < Screen::Width() && p.y < Screen::Height());
                // Letting go counts only after a hold was advised, otherwise the bot's idle state
                // at the start would pass for advice.
                if (bot->Holding()) advisedHold = true;
                else if (advisedHold) advisedLetGo = true;
            }
            return !GameRecorder::Games().empty();
        },
        50));
    EXPECT_EQ(GameRecorder::Games().front().outcome, "timeout") << "nobody pressed the run button";
    EXPECT_TRUE(advisedHold);
    EXPECT_TRUE(advisedLetGo);
    EXPECT_TRUE(pointOnScreen);
}

TEST_F(WholeGame, FinalDayMarksEveryRunnerOutAndWinsThroughGameClear) {
    // Day 1 leaves 10 or fewer: the next day is the last.
    data.stage = {{Level::EASY, 40, 2.6f, 3.8f, 0.6f}, {Level::NORMAL, 40, 3, 4.4f, 0.3f}, {Level::HARD, 40, 3.4f, 5, 0}};
    BuildField(16);
    bool sawFinal = false, allOut = false, lastDayShown = false;
    // Replaces the usual hook in order to check the final-round flag at the moment the next day is
    // chosen, before StartGame runs.
    flow.nextDay = [&] {
        EXPECT_TRUE(gc->IsFinalRound());
        gc->StartTask(gc->StartGame());
    };
    PlayerBot::Attach("careful");
    gc->GameReady();
    ASSERT_TRUE(RunUntil(
        [&] {
            // Samples once, on the first final-day frame where the run button works; later frames
            // could show runners in other states.
            if (gc->IsFinalRound() && gc->IsPushPuttonPossible() && !sawFinal) {
                sawFinal = true;
                // Assumed true until a runner is found who is active and neither out nor dead.
                // Null handles are passed over.
                allOut = true;
                for (auto& h : gc->Survivors())
                    if (h && h->Value()->GetGameObject()->ActiveSelf() && !h->Value()->IsOut() && !h->Value()->IsDie())
                        allOut = false;
                lastDayShown = ui->LastDayGroupText()->ActiveSelf() && !ui->DayCountText()->GetGameObject()->ActiveSelf();
            }
            return !GameRecorder::Games().empty();
        },
        60 * 6));
    // The two flags below are set only in that sample, so they mean nothing unless it was taken.
    ASSERT_TRUE(sawFinal);
    EXPECT_TRUE(allOut);
    EXPECT_TRUE(lastDayShown);
    EXPECT_EQ(GameRecorder::Games().front().outcome, "clear");
    EXPECT_EQ(Record()->GameWinCount(), 1);
    ASSERT_TRUE(RunUntil([this] { return !opened.empty() && opened.back() == "gameclear"; }, 5));
}

// Counters already at the top of their range (a long-lived or edited save) stay there.
TEST_F(WholeGame, CountersAtTheTopStayThereAfterATimeout) {
    // Adding the round's 40 seconds, or one more loss, to 2147483647 would overflow a signed
    // 32-bit counter, so the sums have to stop at the top.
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
    // Shows that the day really was cleared, so an unchanged pass counter cannot come from a day
    // that never ended.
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
    // Reaching the gameclear popup is not enough for a win: the cleared day counts as a pass, but
    // the win counter stays at 0, unlike the final-day test, where it becomes 1.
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
    // Must stop the test on failure: indexing a mutable json array past its end, or an object by
    // an absent key, inserts nulls instead of reporting an error.
    ASSERT_EQ(j["games"].size(), 1u);
    EXPECT_EQ(j["games"][0]["outcome"], "timeout");
    EXPECT_EQ(j["games"][0]["days"], 1);
    EXPECT_EQ(j["games"][0]["survivors"], gc->SurvivorCount());
    EXPECT_EQ(j["counters"]["GameOutCount"], 1);
    EXPECT_EQ(j["counters"]["AliveSec"], 40);
}

} // namespace
} // namespace Orvane
