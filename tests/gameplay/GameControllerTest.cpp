/*
 * Checks how the game controller runs a day: crowd numbers and difficulty, the opening, who moves
 * and when, the run button, game over and replay, and what becomes of waiting tasks when objects
 * are destroyed. The rule tests call static functions and need no field. The others change the
 * stage data first if they must, call BuildField, then start the ready screen or the first day,
 * and advance the game by frames, by seconds or until a condition holds. They act through the
 * controller, the HUD handlers or queued pointer events, and read results from the controller, the
 * runners and the list of opened popups.
 */
#include <algorithm>

#include "GameplayFixture.h"
#include "ui/PopupKit.h"

namespace Orvane {
namespace {

using Testing::GameplayTest;

TEST(GameControllerRules, ShownCountRoundsUpFiftySevenOfHundredTo260) {
    // The shown crowd is scaled so that a full field reads 456. Here 57 * 456 / 100 is 259.92, so
    // cutting off the fraction would give 259 instead of 260.
    EXPECT_EQ(GameController::ShownSurvivorCount(100, 57), 260);
    EXPECT_EQ(GameController::ShownSurvivorCount(100, 100), 456);
    // With 456 real runners the scale is one to one, so a lone survivor is shown as 1.
    EXPECT_EQ(GameController::ShownSurvivorCount(456, 1), 1);
}

TEST(GameControllerRules, LevelEqualToThresholdDoesNotSelectIt) {
    // The last number of each stage is the share of runners left that must be exceeded for that
    // level. 7 of 10 is 0.7, above 0.6, so EASY. 6 of 10 is exactly 0.6, so EASY is passed over
    // and 0.6 > 0.3 gives NORMAL. 3 of 10 equals 0.3 and falls to HARD.
    std::vector<Stage> st = {{Level::EASY, 70, 3, 4, 0.6f}, {Level::NORMAL, 65, 3, 4, 0.3f}, {Level::HARD, 58, 3, 4, 0.2f}};
    struct Case {
        int left;
        Level level;
    } cases[] = {{10, Level::EASY}, {7, Level::EASY}, {6, Level::NORMAL}, {4, Level::NORMAL},
                 {3, Level::HARD}, {2, Level::HARD}, {1, Level::HARD}};
    // 2 and 1 of 10 exceed no threshold at all, yet the answer is HARD and not the EASY passed as
    // the last argument.
    for (const Case& c : cases)
        EXPECT_EQ(GameController::ChooseLevel(st, c.left, 10, Level::EASY), c.level) << c.left << " of 10 left";
    // The last argument is the answer when there are no stages to choose from.
    EXPECT_EQ(GameController::ChooseLevel({}, 1, 10, Level::NORMAL), Level::NORMAL);
}

TEST_F(GameplayTest, StageLookupsGiveZeroForAMissingLevel) {
    // The table is cut to one level before the field is built, so the NORMAL and HARD lookups
    // below have no row to find.
    data.stage = {{Level::EASY, 70, 2.5f, 3.5f, 0.6f}};
    BuildField(5);
    EXPECT_FLOAT_EQ(gc->GetStageSurvivorPecent(Level::EASY), 70);
    EXPECT_FLOAT_EQ(gc->GetAiMaxMoveSpeed(Level::EASY), 3.5f);
    EXPECT_FLOAT_EQ(gc->GetStageSurvivorPecent(Level::HARD), 0);
    EXPECT_FLOAT_EQ(gc->GetAiMinMoveSpeed(Level::NORMAL), 0);
}

TEST_F(GameplayTest, OpeningBringsAllButOneSlotAndEveryOneIsDrivenOnDayOne) {
    BuildField(20);
    StartFirstDay();
    EXPECT_EQ(gc->Survivors().size(), 20u);
    // The list keeps its full length of 20 with an empty last slot, so loops over it must test
    // each handle before using it.
    EXPECT_EQ(gc->Survivors().back(), nullptr);
    EXPECT_EQ(ComputerRunners(), 19);
    EXPECT_EQ(gc->Player(), gc->PlayerCharacter());
    EXPECT_EQ(gc->Player()->GetTransform()->LocalPosition().z, -8);
    // The first round drives every computer runner.
    ASSERT_TRUE(RunUntil([this] { return gc->Tagger()->PatternCount() > 0; }, 2));
    // The pattern count rises when a round begins; the extra frames let the runners take up their
    // movement before their colliders are counted.
    StepFrames(2);
    int triggers = 0;
    for (auto& h : gc->Survivors())
        if (h && h->Value()->ColliderIsTrigger()) ++triggers;
    // 19 is every filled slot: a runner left without a movement on day one would lower the count.
    EXPECT_EQ(triggers, 19);
}

TEST_F(GameplayTest, NewGameWhileOpeningRunsStopsTheOpening) {
    BuildField(40);
    gc->GameReady();
    StepFrames(10);
    // Guards the test itself: ten frames must not be enough to bring in 40 runners, or there would
    // be no opening left to stop.
    ASSERT_TRUE(gc->IsOpening());
    gc->InitGameStart();
    // No frame is stepped in between, so the opening has to end within the InitGameStart call.
    EXPECT_FALSE(gc->IsOpening());
}

TEST_F(GameplayTest, FootstepRoleGoesToFirstRunnerMovedAndItRunsNormally) {
    BuildField(12);
    StartFirstDay();
    ASSERT_TRUE(RunUntil([this] { return gc->Tagger()->PatternCount() > 0; }, 2));
    ASSERT_GE(gc->FootSoundIndex(), 0);
    int holders = 0;
    for (auto& h : gc->Survivors()) {
        if (!h) continue;
        SurvivorObject* s = h->Value().Get();
        if (s->IsPlaySound()) {
            ++holders;
            EXPECT_EQ(s->Index(), gc->FootSoundIndex());
            EXPECT_EQ(s->GetMoveType(), MoveType::Normal);
        }
    }
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(gc->FootSoundIndex(), 0);  // slot order: the first runner given a movement
}

TEST_F(GameplayTest, PlayerWithRunnerStandsWhileButtonIsUp) {
    BuildField(60);
    StartFirstDay();
    // Find a round with a runner moving only with the player.
    SurvivorObject* with = nullptr;
    for (int round = 0; round < 6 && !with; ++round) {
        // Remembering the count before waiting makes each pass look at a new round, since movement
        // types are looked up again after every new pattern. Six rounds are allowed because one
        // round may hold no such runner.
        int pc = gc->Tagger()->PatternCount();
        ASSERT_TRUE(RunUntil([this, pc] { return gc->Tagger()->PatternCount() > pc; }, 15));
        StepFrames(1);
        for (auto& h : gc->Survivors())
            if (h && h->Value()->GetMoveType() == MoveType::PlayerWith && !h->Value()->IsGoal()) with = h->Value().Get();
    }
    ASSERT_NE(with, nullptr);
    Vector3 before = with->GetTransform()->Position();
    StepFrames(30);
    // Exact equality is intended: with the button up the runner must not creep forward at all in
    // 30 frames.
    EXPECT_EQ(with->GetTransform()->Position().z, before.z);
    ui->OnClickDown();
    StepFrames(10);
    // The ten frames may run into a time when moving is not allowed, and then no progress can be
    // demanded.
    if (gc->IsMovePossible()) {
        EXPECT_GT(with->GetTransform()->Position().z, before.z);
    }
    ui->OnClickUp();
}

TEST_F(GameplayTest, PressWhileNotAcceptedDoesNothingButReleaseStillFreezes) {
    BuildField(6);
    StartFirstDay();
    gc->IsPushPuttonPossible(false);
    ui->OnClickDown();
    EXPECT_FALSE(ui->IsButtonDown());
    EXPECT_FALSE(ui->IsButtonCheckRunning());
    EXPECT_FALSE(ui->IsPlayerMoveRunning());
    ui->OnClickUp();
    StepFrames(2);
    // The press was refused, so no movement was started, but the release still has to put the
    // character into its freeze pose.
    EXPECT_EQ(gc->Player()->GetAnimator()->CurrentStateName(), "Freeze");
}

TEST_F(GameplayTest, HoldingWhileWatchedOutsideTheFieldIsNotFatal) {
    BuildField(6);
    StartFirstDay();
    ASSERT_FALSE(gc->Player()->IsInField());
    gc->IsMovePossible(false);
    ui->OnClickDown();
    // Hold the character in place (it would run into the field otherwise).
    gc->Player()->GetTransform()->Position({0, 0, -8});
    // The position is set back before each frame, so the button check runs twice with the
    // character still outside the field.
    StepFrames(1);
    gc->Player()->GetTransform()->Position({0, 0, -8});
    StepFrames(1);
    EXPECT_TRUE(opened.empty());
    // The check is still running after both frames, so it saw the held button and did not end in a
    // game over.
    EXPECT_TRUE(ui->IsButtonCheckRunning());
    ui->OnClickUp();
}

TEST_F(GameplayTest, ContinueReplaysTheDayWithItsStartingCrowdAndLevel) {
    BuildField(20);
    StartFirstDay();
    PlayerBot::Attach("reckless");
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 45));
    ASSERT_EQ(opened.back(), "gameover:1");
    // Day, level and crowd are read before ContinueGame, because afterwards the controller already
    // describes the replayed day.
    int day = gc->DayCount();
    Level level = gc->StageLevel();
    int shown = gc->PrevSurvivorCount();
    EXPECT_TRUE(gc->Player()->IsInField()) << GameRecorder::Games().back().outcome << " z "
                                           << gc->Player()->GetTransform()->Position().z;
    gc->ContinueGame();
    ASSERT_TRUE(RunUntil([this] { return gc->IsPushPuttonPossible(); }, 5));
    EXPECT_EQ(gc->DayCount(), day);
    EXPECT_EQ(gc->StageLevel(), level);
    // The replay starts from the crowd remembered for the start of the day, not from those left
    // when the player was caught.
    EXPECT_EQ(gc->SurvivorCount(), shown);
    // The character keeps counting as inside the field on the replayed day.
    EXPECT_TRUE(gc->Player()->IsInField());
    EXPECT_EQ(Record()->GameOutCount(), 1);
}

} // namespace
} // namespace Orvane

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {
namespace {

using Testing::GameplayTest;

TEST_F(GameplayTest, RunButtonStaysPressedUntilTheLastFingerLifts) {
    BuildField(4);
    StartFirstDay();
    auto* rt = HudBuilder::RunButton()->GetGameObject()->GetComponent<RectTransform>();
    Rect r = rt->WorldRect();
    // Two points on the same button, at 30% and 70% of its width, so that both fingers hold it at
    // once.
    Vector2 a{r.x + r.width * 0.3f, r.y + r.height * 0.5f}, b{r.x + r.width * 0.7f, r.y + r.height * 0.5f};
    EventSystem* es = EventSystem::Current();
    es->QueuePointer(1, PointerPhase::Began, a);
    // A queued pointer event takes effect when a frame is stepped, so each one is followed by a
    // frame before the state is read.
    StepFrames(1);
    EXPECT_TRUE(ui->IsButtonDown());
    es->QueuePointer(2, PointerPhase::Began, b);
    StepFrames(1);
    es->QueuePointer(1, PointerPhase::Ended, a);
    StepFrames(1);
    EXPECT_TRUE(ui->IsButtonDown());  // the second finger still holds it
    EXPECT_TRUE(ui->IsPlayerMoveRunning());
    es->QueuePointer(2, PointerPhase::Ended, b);
    StepFrames(1);
    EXPECT_FALSE(ui->IsButtonDown());
    EXPECT_FALSE(ui->IsPlayerMoveRunning());
}

// Every HUD button is a kit plate: a touch anywhere on it (here near a corner) sinks its face on the
// next frame, and lifting the finger elsewhere brings it back without a click.
TEST_F(GameplayTest, HudButtonsAreKitPlatesThatSinkOnTheNextFrameAcrossTheirWholeArea) {
    BuildField(4);
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return HudBuilder::StartButton()->GetGameObject()->ActiveInHierarchy() && !gc->IsOpening(); }, 20));
    EventSystem* es = EventSystem::Current();
    // A failed ASSERT leaves only this lambda, so the remaining buttons are still checked.
    auto check = [&](Button* b, const char* name) {
        ASSERT_NE(b, nullptr) << name;
        auto* plate = b->GetGameObject()->GetComponent<PopupKit::PlateLook>();
        ASSERT_NE(plate, nullptr) << name;
        auto* face = b->GetTransform()->Find("Face")->GetGameObject()->GetComponent<RectTransform>();
        Rect r = b->GetGameObject()->GetComponent<RectTransform>()->WorldRect();
        // The resting height is measured before the touch, as the reference for both the sinking
        // and the return.
        const float up = face->WorldRect().y;
        Vector2 corner{r.x + r.width * 0.06f, r.y + r.height * 0.08f};
        es->QueuePointer(7, PointerPhase::Began, corner);
        StepFrames(1);
        EXPECT_TRUE(plate->Sunk()) << name;
        EXPECT_LT(face->WorldRect().y, up) << name;
        // The finger lifts at the screen's corner, outside the button, so the press is dropped
        // without a click.
        es->QueuePointer(7, PointerPhase::Ended, {1, 1});
        StepFrames(1);
        EXPECT_FALSE(plate->Sunk()) << name;
        EXPECT_FLOAT_EQ(face->WorldRect().y, up) << name;
    };
    check(HudBuilder::StartButton(), "start");
    check(HudBuilder::SettingButton(), "settings");
    check(HudBuilder::SkinShopButton(), "skins");
    EXPECT_FALSE(ui->GamePlayGroup()->ActiveSelf()) << "no button clicked";
    ui->OnClickGameStart();
    // The run button is checked last because it takes presses only once the day has started.
    ASSERT_TRUE(RunUntil([this] { return gc->IsPushPuttonPossible(); }, 5));
    check(HudBuilder::RunButton(), "run");
}

// Runners go away mid-day while their own moves wait and while others host their coroutines (the
// HUD the player's movement, the controller the player's fall): every such task ends with its runner
// and nothing resumes into a freed runner (the sanitizer build checks the second).
TEST_F(GameplayTest, RunnersDestroyedWhileTheirTasksWaitTakeThoseTasksWithThem) {
    BuildField(30);
    StartFirstDay();
    ui->OnClickDown();
    ASSERT_TRUE(ui->IsPlayerMoveRunning());
    SurvivorObject* player = gc->Player();
    ASSERT_NE(player, nullptr);
    int crowdGone = 0;
    for (auto& h : gc->Survivors())
        if (h && h->Value() && h->Value().Get() != player && crowdGone < 20) {
            // The player is spared here, since the next check needs its movement task alive.
            Destroy(h->Value()->GetGameObject());
            ++crowdGone;
        }
    StepFrames(1);
    EXPECT_TRUE(ui->IsPlayerMoveRunning()) << "the player is still there";
    StepSeconds(1);
    ui->OnClickUp();

    // The controller may be hosting other tasks, so the fall is counted against this baseline and
    // not against zero.
    const int hostedBefore = gc->RunningTaskCount();
    gc->GameOver();  // the controller now runs the player's fall, which waits before it reports
    ASSERT_EQ(gc->RunningTaskCount(), hostedBefore + 1);
    Destroy(player->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(gc->RunningTaskCount(), hostedBefore) << "the fall ended with its runner";
    // Waits well past the fall's delay, so a task that had survived its runner would have reported
    // the game over by now.
    StepSeconds(3);
    EXPECT_TRUE(std::find(opened.begin(), opened.end(), "gameover:1") == opened.end())
        << "the fall never reached its end";
}

TEST_F(GameplayTest, TheTutorialTurnOutlivingItsControllerCallsNobodyBack) {
    BuildField(2);
    // The owl is fetched while the controller exists, because it is still read after the
    // controller is destroyed.
    TaggerController* tagger = gc->Tagger();
    bool closed = false;
    gc->TutorialTaggerRotate([&] { closed = true; });
    StepSeconds(1.2);  // the owl has looked and is turning back: its callback waits in the owl
    // The callback must still be pending here, or destroying the controller would prove nothing.
    ASSERT_FALSE(closed);
    Destroy(gc->GetGameObject());
    StepSeconds(2);
    EXPECT_FALSE(closed) << "the controller that asked is gone";
    EXPECT_NEAR(tagger->HeadAngle(), 0, 0.5) << "the owl still finishes its turn";
}

} // namespace
} // namespace Orvane
