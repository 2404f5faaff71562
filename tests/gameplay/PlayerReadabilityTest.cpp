// What makes the player's moments readable: its own look and marker, the shot and fall that are
// seen before the popup, the 3-2-1, the counter's pulse, the last seconds' ticks, the safe banner.
#include "GameplayFixture.h"

#include <cmath>

#include "gameplay/FieldCamera.h"
#include "gameplay/FieldFeedback.h"
#include "gameplay/HudFeedback.h"
#include "gameplay/PlayerMarker.h"
#include "localization/LanguageUtility.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace Orvane {

using Testing::GameplayTest;

namespace {

// Sums the red, green and blue differences and ignores alpha. (1, 0, 0) against (0.9, 0.1, 0)
// gives 0.2, which is too close for the 0.3 limit below.
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

TEST(PlayerLook, TheFirstSkinWearsAShirtNoComputerRunnerWears) {
    auto look = CharacterLook::Load("Skin_01");
    ASSERT_TRUE(look);
    for (const Color& c : CharacterModel::ClothesPalette()) EXPECT_GT(Distance(look->shirt, c), 0.3f);
}

TEST_F(GameplayTest, OnlyThePlayersRunnerCarriesTheMarker) {
    BuildField(6);
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return !gc->IsOpening(); }, 10));
    SurvivorObject* p = gc->PlayerCharacter();
    ASSERT_NE(p, nullptr);
    auto* marker = p->GetGameObject()->GetComponent<PlayerMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->Ring()->GetGameObject()->ActiveInHierarchy());
    EXPECT_GT(marker->Gem()->Position().y, 2.0f) << "over the head";
    // The other runners' handles can be null or hold no value, so both are tested before the
    // component lookup.
    for (auto& h : gc->Survivors())
        if (h && h->Value()) EXPECT_EQ(h->Value()->GetGameObject()->GetComponent<PlayerMarker>(), nullptr);
}

TEST_F(GameplayTest, EachDayStartsOnGoAfterThreeTwoOne) {
    BuildField(4);
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return HudBuilder::StartButton()->GetGameObject()->ActiveInHierarchy() && !gc->IsOpening(); }, 20));
    ui->OnClickGameStart();
    std::vector<std::string> shown;
    std::string goAt;
    // The predicate samples the text once before each frame. Blanks are skipped and repeats of the
    // last text collapse, so `shown` holds one entry per change. `goAt` keeps the text of the
    // first sample in which the run button works; had the button opened early, it would hold "1"
    // instead of the go text.
    ASSERT_TRUE(RunUntil([&] {
        std::string s = HudFeedback::Instance()->CountShown();
        if (!s.empty() && (shown.empty() || shown.back() != s)) shown.push_back(s);
        if (gc->IsPushPuttonPossible() && goAt.empty()) goAt = s;
        return !goAt.empty();
    }, 6));
    const std::vector<std::string> want = {"3", "2", "1", LanguageUtility::GetDescription("MAIN_COUNTDOWN_GO")};
    EXPECT_EQ(shown, want);
    EXPECT_EQ(goAt, want.back()) << "the run button is taken on go";
    EXPECT_TRUE(RunUntil([] { return HudFeedback::Instance()->CountShown().empty(); }, 2));
}

TEST_F(GameplayTest, CaughtPlayerIsShotInCloseUpAndSlowMotionThenThePopupOpensAtFullSpeed) {
    BuildField(4);
    StartFirstDay();
    FieldCamera* camera = GameObject::Find("Main Camera")->GetComponent<FieldCamera>();
    ASSERT_NE(camera, nullptr);
    SurvivorObject* p = gc->Player();
    // Into the field, then hold through the owl's turn.
    ui->OnClickDown();
    // The button is never released, so the player is still running when the watch begins.
    ASSERT_TRUE(RunUntil([&] { return p->IsDie(); }, 20));
    EXPECT_TRUE(camera->Focused());
    EXPECT_NEAR(Time::TimeScale(), FieldFeedback::kCaughtTimeScale, 1e-6);
    EXPECT_EQ(FieldFeedback::Instance()->Shots(), 1);
    // The close-up comes down to the runner's side: the fall is seen in profile, not from above.
    StepFrames(30);
    // The close-up is measured before the popup opens, because the camera has let go of the runner
    // by then.
    ASSERT_TRUE(opened.empty());
    Vector3 eye = camera->GetTransform()->Position(), at = p->GetTransform()->Position(), to = at - eye;
    EXPECT_LT(eye.y - at.y, 3.0f) << "low";
    // The sideways distance must be over twice the depth distance, which puts the camera within
    // about 27 degrees of a pure side view.
    EXPECT_GT(std::fabs(to.x), 2 * std::fabs(to.z)) << "from the side";
    Vector3 s = camera->GetGameObject()->GetComponent<Camera>()->WorldToScreenPoint(at, Screen::Width(), Screen::Height());
    // A positive depth means the runner is in front of the camera; without it the x check could
    // pass for a point behind.
    EXPECT_GT(s.z, 0);
    // The tolerance accepts the middle half of the screen, from 25% to 75% of its width.
    EXPECT_NEAR(s.x, Screen::Width() * 0.5f, Screen::Width() * 0.25f) << "in the middle of the shot";
    bool fullSpeedAtPopup = false;
    ASSERT_TRUE(RunUntil([&] {
        // Overwritten on every poll, so the value left is the one from the poll that found the
        // popup open.
        fullSpeedAtPopup = Time::TimeScale() == 1.0f;
        return !opened.empty();
    }, 8));
    EXPECT_EQ(opened.back(), "gameover:1");
    EXPECT_TRUE(fullSpeedAtPopup);
    EXPECT_FALSE(camera->Focused()) << "the released field lets go of the close-up";
}

TEST_F(GameplayTest, AnIdleDayTicksItsLastTenSecondsAndAShotPulsesTheCounter) {
    // Set before BuildField, which copies `data` into the scene; a later change would not reach
    // the field.
    data.stage = {{Level::EASY, 0, 3, 4, 0.0f}};  // everybody out: the crowd is shot round by round
    BuildField(12);
    StartFirstDay();
    ASSERT_TRUE(RunUntil([this] { return !GameRecorder::Games().empty(); }, 45));
    // The total must match exactly, so a second tick within the same second would overshoot it.
    EXPECT_EQ(ui->Ticks(), MainUI::kTickFrom);
    EXPECT_GT(FieldFeedback::Instance()->Shots(), 0);
    EXPECT_GT(ui->SurvivorPulses(), 0);
}

TEST_F(GameplayTest, ReachingTheGoalSaysSafeUntilTheDayEnds) {
    BuildField(2);
    // The bot does all the playing: this test never presses the start or run button itself.
    PlayerBot::Attach("careful");
    gc->GameReady();
    // Polling begins right after GameReady, so the player pointer is tested before use. The long
    // limit covers the opening, the countdown and a cautious run.
    ASSERT_TRUE(RunUntil([this] { return gc->Player() && gc->Player()->IsGoal(); }, 90));
    EXPECT_TRUE(HudFeedback::Instance()->SafeShown());
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 8));
    EXPECT_FALSE(HudFeedback::Instance()->SafeShown()) << "the banner goes with the released field";
}

} // namespace
} // namespace Orvane
