/*
 * Steps the booted game through time, from the logo to the InGame scene, and checks what the
 * start-up has done on the way. A recorder stands in for the game-start interface and notes the
 * calls it gets, while the saves, the options and the analytics log are read back directly. One
 * test covers a first start and a second visit, the other the back key's question and the quit.
 * The waits are in stepped seconds, so the checks depend on how long the logo lasts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scenes/GameStart.h"
#include "app/Startup.h"
#include "core/GameManager.h"
#include "core/SceneControllManager.h"
#include "core/SceneLoader.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoragePaths.h"
#include "platform/ui/UISystem.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "scenes/StartupScenes.h"
#include "support/GameStartupFixture.h"
#include "popups/dialogs/MessageBox.h"
#include "ui/TextLookup.h"

namespace Orvane {
namespace {

// What the start-up hands the game, recorded (the scene has no field here).
struct StartRecord : IGameStart {
    // gameReady and tutorialSet count calls, so a repeated step shows; roundTime and tutorialMode
    // keep the last value.
    int gameReady = 0, tutorialSet = 0, roundTime = 0;
    bool tutorialMode = false;
    void GameReady() override { ++gameReady; }
    void SetTutorialMode(bool on) override {
        ++tutorialSet;
        tutorialMode = on;
    }
    void SetRoundTime(int seconds) override { roundTime = seconds; }
    void SetSkinBoxOpenType(int) override {}
};

class Startup : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        // The recorder goes in before Boot, so that the start-up already finds it when it hands
        // things over.
        game->Context().GameStart(start);
        Boot(AppOptions{}, nullptr);
    }
    std::string AnalyticsLog() {
        std::ifstream in(DataDir() + "/state/analytics.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    StartRecord start;
    // Short names for the recorder's fields. `start` must stay declared before them, as members
    // are initialised in that order.
    int& gameReady = start.gameReady;
    int& tutorialSet = start.tutorialSet;
    int& roundTime = start.roundTime;
    bool& tutorialMode = start.tutorialMode;
};

TEST_F(Startup, LogoHandsOverToTheGameWhoseFirstStartGrantsTheFirstSkin) {
    // Without a page's logo the sequence takes 3.5 s (0.5 + 1 + 1 + 1), so 2 s falls in its hold
    // and 8 s is well past its end.
    StepSeconds(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Logo");
    StepSeconds(6);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "InGame");
    ASSERT_NE(InGameScene::Instance(), nullptr);
    EXPECT_TRUE(InGameScene::Instance()->StartSceneDone());
    EXPECT_EQ(gameReady, 1);
    LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
    EXPECT_EQ(skins->CurrentSkinIndex(), 1);
    EXPECT_TRUE(skins->IsGetSkin(1));
    EXPECT_TRUE(OptionDataManager::Instance()->HasRateTime());
    EXPECT_EQ(tutorialSet, 1);
    EXPECT_TRUE(tutorialMode) << "a first start plays the tutorial";
    EXPECT_EQ(roundTime, 40);
    EXPECT_TRUE(GameManager::Instance()->IsGameInitializeComplete());
    EXPECT_NE(AnalyticsLog().find("\"online_play\""), std::string::npos);

    // A second visit (as after a language change) skips the one-time steps.
    SceneLoader::Instance()->_loadsceneType = SceneType::Ingame;
    SceneLoader::Instance()->SceneLoad();
    StepSeconds(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "InGame");
    // GameReady comes once per visit, hence 2, while the tutorial mode is set on the first visit
    // only.
    EXPECT_EQ(gameReady, 2);
    EXPECT_EQ(tutorialSet, 1);
}

TEST_F(Startup, BackKeyOnTheGameAsksToQuitAndConfirmQuits) {
    StepSeconds(8);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "InGame");
    Input::BackKey();
    StepFrames(2);
    MessageBox* box = MessageBox::Instance();
    ASSERT_TRUE(box->IsShowing());
    EXPECT_EQ(box->ShownText(), TextLookup::Get("OPTION_LOG_OUT"));
    EXPECT_NE(box->ShownText(), "OPTION_LOG_OUT") << "the question is shown in words, not by key";
    Input::BackKey();  // a second back key cancels the question
    StepSeconds(0.5);
    EXPECT_FALSE(box->IsShowing());
    EXPECT_FALSE(E().QuitRequested());
    // The cancelled question can be asked again; this time the confirm button, not the key,
    // requests the quit.
    Input::BackKey();
    StepFrames(2);
    box->ClickConfirmBtn();
    EXPECT_TRUE(E().QuitRequested());
    EXPECT_EQ(E().ExitCode(), 0);
}

} // namespace
} // namespace Orvane
