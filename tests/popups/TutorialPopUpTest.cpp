// The first start's tutorial through the real program path and the real touches: the popup on day 1,
// holding and letting go on its touch area, the let-go notice near the owl, the owl's turn, the
// completion saved, and no tutorial again, also after a restart on the same data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameWiring.h"
#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "gameplay/GameController.h"
#include "gameplay/HudBuilder.h"
#include "gameplay/MainUI.h"
#include "gameplay/SurvivorObject.h"
#include "gameplay/TaggerController.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "popups/TutorialPopUp.h"
#include "save/OffLineDataManager.h"
#include "support/GameStartupFixture.h"
#include "support/Pictures.h"
#include "support/AnalyticsLog.h"

namespace Orvane {
namespace {

namespace fs = std::filesystem;

class TutorialFlow : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        BootGame();
    }
    void BootGame(const std::string& lang = "") {
        AppOptions options;
        options.crowd = 12;
        options.lang = lang;
        NoticeAnsweredEarlier();
        InstallGame(*game);
        Boot(options, game->Hooks().buildInGameField);
    }
    // Ends this "process" and starts a new one on the same saves and preferences.
    void Restart() {
        Testing::TempDir keep;
        fs::copy(DataDir(), keep.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        GameStartupTest::TearDown();
        GameStartupTest::SetUp();
        fs::copy(keep.Path(), DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        BootGame();
    }

    bool ReadyShown() {
        MainUI* m = MainUI::Instance();
        return m && m->GameReadyGroup() && m->GameReadyGroup()->ActiveInHierarchy() && GameController::Instance() &&
               !GameController::Instance()->IsOpening();
    }
    static Vector2 Center(GameObject* go) { return go->GetComponent<RectTransform>()->WorldRect().Center(); }
    void Tap(GameObject* go) {
        EventSystem* es = EventSystem::Current();
        es->QueuePointer(5, PointerPhase::Began, Center(go));
        es->QueuePointer(5, PointerPhase::Ended, Center(go));
    }
    // A thumb where the run button is; the tutorial lies over it.
    void Touch(bool down, int finger = 0) {
        EventSystem::Current()->QueuePointer(finger, down ? PointerPhase::Began : PointerPhase::Ended,
                                             Center(HudBuilder::RunButton()->GetGameObject()));
        StepFrames(1);
    }
    // From the ready screen, through the start button, to the tutorial's first hint.
    void StartDayOne() {
        ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 20));
        StepSeconds(1);  // the screen fades in before it takes touches
        Tap(HudBuilder::StartButton()->GetGameObject());
        ASSERT_TRUE(RunUntil([&] { return (popup = TutorialPopUp::Instance()) && popup->IsOpen(); }, 5));
        gc = GameController::Instance();
        ASSERT_TRUE(RunUntil([&] { return popup->HintShown(0); }, 1));
    }
    float PlayerZ() { return gc->Player()->GetTransform()->Position().z; }
    float DistanceToTagger() {
        return Vector3::Distance(gc->Player()->GetTransform()->Position(), gc->Tagger()->GetTransform()->Position());
    }
    int EventCount(const std::string& name) {
        return static_cast<int>(Testing::AnalyticsEventsNamed(DataDir() + "/state/analytics.jsonl", name).size());
    }
    std::string Clock() { return MainUI::Instance()->TimerString(); }
    static SceneBase* Scene() { return GameManager::SceneCtr()->GetScene<SceneBase>(); }

    TutorialPopUp* popup = nullptr;
    GameController* gc = nullptr;
};

TEST_F(TutorialFlow, FirstStartPlaysItOnDayOneByTouchAndNeverAgainAfterARestart) {
    StartDayOne();
    const std::string full = Clock();
    EXPECT_EQ(full, "00:40");
    EXPECT_TRUE(gc->IsTutorialMode());
    SceneBase* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->TopPopUp(), static_cast<IPopUp*>(popup)) << "the tutorial is on the popup stack";
    EXPECT_FLOAT_EQ(popup->BackdropAlpha(), 0.6f);
    EXPECT_EQ(EventCount("tutorial_start"), 1);

    // Hold: the character runs, the hint and the dimming go.
    float z0 = PlayerZ();
    Touch(true);
    StepSeconds(1);
    EXPECT_GT(PlayerZ(), z0 + 3);
    EXPECT_FALSE(popup->HintShown(0));
    EXPECT_FLOAT_EQ(popup->BackdropAlpha(), 0);

    // Let go before the owl: the character freezes and the hold hint comes back, darker.
    Touch(false);
    float z1 = PlayerZ();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PlayerZ(), z1);
    EXPECT_TRUE(popup->HintShown(0));
    EXPECT_FLOAT_EQ(popup->BackdropAlpha(), TutorialPopUp::kWaitAlpha);
    EXPECT_EQ(Clock(), full) << "the countdown stands";

    // Hold on until the let-go notice: it comes the first frame within 60 units, and stops the run
    // although the thumb is still down.
    Touch(true);
    ASSERT_TRUE(RunUntil([&] { return popup->HintShown(1); }, 15));
    EXPECT_TRUE(gc->UpCheck());
    EXPECT_LT(DistanceToTagger(), 60.0f);
    EXPECT_GT(DistanceToTagger(), 59.0f) << "the notice came late";
    EXPECT_FALSE(popup->IsButtonDownPossible());
    float z2 = PlayerZ();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PlayerZ(), z2) << "holding no longer runs";
    EXPECT_FLOAT_EQ(popup->BackdropAlpha(), TutorialPopUp::kWaitAlpha);
    EXPECT_FALSE(gc->Player()->IsDie());

    // The release starts the owl's turn; the countdown still stands.
    Touch(false);
    EXPECT_FALSE(popup->HintShown(0));
    EXPECT_FALSE(popup->HintShown(1));
    EXPECT_TRUE(popup->WatchShown());
    StepSeconds(0.6);
    EXPECT_TRUE(gc->Tagger()->IsWatching()) << "the owl has turned round";
    EXPECT_FALSE(OffLineDataManager::Instance()->PlayGameData()->IsTutorialComplete());
    // Touches during the turn change nothing.
    Touch(true);
    EXPECT_FALSE(popup->IsRunning());
    Touch(false);
    EXPECT_EQ(Clock(), full);
    EXPECT_FLOAT_EQ(PlayerZ(), z2);

    // About two seconds after the release the popup is gone and the day goes on with a real round.
    ASSERT_TRUE(RunUntil([&] { return !popup->IsOpen(); }, 2));
    EXPECT_FALSE(gc->IsTutorialMode());
    EXPECT_TRUE(OffLineDataManager::Instance()->PlayGameData()->IsTutorialComplete());
    EXPECT_EQ(scene->PopUpCount(), 0);
    EXPECT_FALSE(popup->TouchArea()->ActiveInHierarchy());
    int pattern = gc->Tagger()->PatternCount();
    StepSeconds(1.2);
    EXPECT_NE(Clock(), full) << "the countdown runs once the tutorial is over";
    EXPECT_GT(gc->Tagger()->PatternCount(), pattern) << "the first real round plays a pattern";
    EXPECT_EQ(EventCount("tutorial_complete"), 1);
    EXPECT_EQ(EventCount("tutorial_start"), 1);

    // A new process on the same saves: straight to normal rounds.
    Restart();
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 20));
    EXPECT_TRUE(OffLineDataManager::Instance()->PlayGameData()->IsTutorialComplete());
    gc = GameController::Instance();
    EXPECT_FALSE(gc->IsTutorialMode());
    StepSeconds(1);
    Tap(HudBuilder::StartButton()->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return gc->IsPushPuttonPossible(); }, 5));
    StepSeconds(1.5);
    EXPECT_FALSE(TutorialPopUp::Instance()->IsOpen());
    EXPECT_NE(Clock(), "00:40");
    EXPECT_EQ(EventCount("tutorial_start"), 1) << "the log is kept across the restart; no new start";
}

TEST_F(TutorialFlow, LeavingBeforeTheOwlsTurnEndsPlaysItAgainNextTime) {
    StartDayOne();
    Touch(true);
    ASSERT_TRUE(RunUntil([&] { return popup->HintShown(1); }, 15));
    Touch(false);
    StepSeconds(1.0);  // the owl is mid-turn when the player leaves
    Restart();
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 20));
    EXPECT_FALSE(OffLineDataManager::Instance()->PlayGameData()->IsTutorialComplete());
    StartDayOne();
    EXPECT_TRUE(GameController::Instance()->IsTutorialMode());
}

TEST_F(TutorialFlow, TheBackKeyDoesNotCloseItAndASecondThumbDoesNotStopTheRun) {
    StartDayOne();
    Input::BackKey();
    StepFrames(2);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->HintShown(0));
    EXPECT_EQ(Scene()->TopPopUp(), static_cast<IPopUp*>(popup));
    float z0 = PlayerZ();
    Touch(true, 0);
    Touch(true, 1);
    Touch(false, 0);
    StepSeconds(0.5);
    EXPECT_GT(PlayerZ(), z0 + 2) << "the other thumb still holds";
    EXPECT_FALSE(popup->HintShown(0));
    Touch(false, 1);
    float z1 = PlayerZ();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(PlayerZ(), z1);
    EXPECT_TRUE(popup->HintShown(0));
}

// The player never reaches the owl's range, so nothing ends: no game over while the countdown stands,
// however long the player waits.
TEST_F(TutorialFlow, WaitingOnTheFirstHintNeverTimesOut) {
    StartDayOne();
    StepSeconds(45);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Clock(), "00:40");
    EXPECT_EQ(OffLineDataManager::Instance()->PlayGameData()->GameOutCount(), 0);
}

// Pictures of each step, for a person to look at:
// EMBERTIDE_SCREENSHOT_DIR=/tmp et_test_popups --gtest_filter='*TutorialPictures*'
TEST_F(TutorialFlow, TutorialPicturesOfEachStep) {
    Testing::Pictures pictures;
    if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
    auto shot = [&](const char* name) {
        StepFrames(1);
        EXPECT_TRUE(pictures.Take(name));
    };
    StartDayOne();
    StepSeconds(0.3);
    shot("tutorial_1_hold");
    Touch(true);
    StepSeconds(1.5);
    shot("tutorial_2_running");
    Touch(false);
    StepSeconds(0.3);
    shot("tutorial_3_frozen");
    Touch(true);
    ASSERT_TRUE(RunUntil([&] { return popup->HintShown(1); }, 15));
    StepSeconds(0.3);
    shot("tutorial_4_let_go");
    Touch(false);
    StepSeconds(0.8);
    shot("tutorial_5_owl_turns");
    ASSERT_TRUE(RunUntil([&] { return !popup->IsOpen(); }, 3));
    StepSeconds(0.5);
    shot("tutorial_6_first_round");
    pictures.Close();
}

// The longest hints in languages that run long or shape differently.
TEST_F(TutorialFlow, TutorialPicturesInOtherLanguages) {
    if (!std::getenv("EMBERTIDE_SCREENSHOT_DIR")) GTEST_SKIP() << "set EMBERTIDE_SCREENSHOT_DIR to take the pictures";
    for (const char* lang : {"de", "ru", "th", "ja"}) {
        GameStartupTest::TearDown();
        GameStartupTest::SetUp();
        BootGame(lang);
        Testing::Pictures pictures;
        if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
        StartDayOne();
        StepSeconds(0.3);
        EXPECT_TRUE(pictures.Take(std::string("tutorial_hold_") + lang));
        Touch(true);
        ASSERT_TRUE(RunUntil([&] { return popup->HintShown(1); }, 15));
        StepSeconds(0.3);
        EXPECT_TRUE(pictures.Take(std::string("tutorial_let_go_") + lang));
        Touch(false);
        StepSeconds(0.5);
        EXPECT_TRUE(pictures.Take(std::string("tutorial_watch_") + lang));
        pictures.Close();
    }
}

} // namespace
} // namespace Orvane
