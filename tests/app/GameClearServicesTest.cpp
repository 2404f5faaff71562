// The game clear popup's share and home buttons with the real sharing and rating behind them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/GameWiring.h"
#include "data/CSVDataManager.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/share/ShareSheet.h"
#include "platform/storage/StoragePaths.h"
#include "platform/ui/UISystem.h"
#include "popups/GameClearPopUp.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "popups/dialogs/RateAppPopup.h"
#include "support/GameStartupFixture.h"
#include "support/TestLinks.h"
#include "ui/LoadingBlock.h"

namespace Orvane {
namespace {

// Loads the saves and tables, wires the game and creates the popup, so that a test only has to
// press its buttons. Results are read back from the save data, the analytics file and the popups.
// `render` stays empty unless a test creates it, which is what makes sharing fail in the second
// test.
class GameClearServices : public Testing::PlainInGameTest {
protected:
    void SetUp() override {
        PlainInGameTest::SetUp();
        // Set before the loads below, so that they work in the test's own folder, where Logged
        // also looks.
        StoragePaths::SetRootOverride(DataDir());
        Screen::SetSize(1080, 1920);
        ShareSheet::Reset();
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false, nullptr);
        OffLineDataManager::Instance()->LoadGameData();
        OffLineDataManager::Instance()->LoadSkinData();
        OptionDataManager::Instance()->LoadOptionData();
        ui = std::make_unique<UISystem>();
        UISystem::EnsureEventSystem();
        InstallGame(*game);
        TossMessage::Create();
        AnalyticsManager::Instance()->Init();
        ADManager::Instance()->Init();
        StepSeconds(0.5);
        ADManager::Instance()->RequestAll();
        game->Context().Links(links);
        // Created but inactive, so the home test finds an instance that was not on screen
        // beforehand.
        RateAppPopup::Create(nullptr)->GetGameObject()->SetActive(false);
        clear = GameClearPopUp::Create(nullptr);
        StepSeconds(1);
    }
    void TearDown() override {
        // The engine must let go of the renderer before it is destroyed. The renderer itself is
        // freed further down, after EngineTest::TearDown, so it is still alive while the engine is
        // taken apart.
        if (render) E().RemoveSubsystem(render.get());
        ui.reset();
        ShareSheet::Reset();
        EngineTest::TearDown();
        render.reset();
        StoragePaths::SetRootOverride("");
        Screen::Reset();
    }
    int Shares() { return OffLineDataManager::Instance()->PlayGameData()->GameShareCount(); }
    bool Logged(const std::string& name) {
        std::ifstream in(DataDir() + "/state/analytics.jsonl");
        // The quotes are part of the search, so "share_fail" does not match a longer name that
        // starts the same way. If the file cannot be opened the loop never runs and the answer is
        // false.
        for (std::string l; std::getline(in, l);)
            if (l.find("\"" + name + "\"") != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<UISystem> ui;
    std::unique_ptr<RenderSystem> render;
    GameClearPopUp* clear = nullptr;
    Testing::TestLinks links;
};

TEST_F(GameClearServices, SharingTheWinTwiceCountsTwoSharesAndSaysWhereTheyWent) {
    RenderConfig cfg;
    cfg.kind = RenderBackendKind::Offscreen;
    // One sixth of the 1080x1920 screen on both sides, so the picture keeps its shape.
    cfg.width = 180;
    cfg.height = 320;
    render = RenderSystem::Create(cfg);
    // Without a GL context no picture can be made, and the share would fail for a reason this test
    // is not about.
    if (!render->Draws()) GTEST_SKIP() << "no offscreen GL context here";
    E().AddSubsystem(render.get());
    GameObject::Create("Camera")->AddComponent<Camera>();
    clear->OpenPopUp();
    StepSeconds(0.5);
    clear->OnClickShare();
    // Gives the share a few frames to finish before its message is read.
    StepFrames(3);
    ASSERT_TRUE(TossMessage::Instance()->IsShown());
    EXPECT_NE(TossMessage::Instance()->ShownText().find("state/shared"), std::string::npos)
        << TossMessage::Instance()->ShownText();
    // Pressed again without reopening the popup, which has to stay usable after a share.
    clear->OnClickShare();
    StepFrames(3);
    EXPECT_EQ(Shares(), 2);
    EXPECT_TRUE(clear->IsOpen()) << "the popup stays open";
    EXPECT_TRUE(Logged("share_success"));
    // Two files show that the second share got a name of its own; overwriting the first would
    // leave one.
    int pngs = 0;
    for (auto& e : std::filesystem::directory_iterator(DataDir() + "/state/shared"))
        pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 2);
}

TEST_F(GameClearServices, AFailedShareCountsNothing) {
    clear->OpenPopUp();
    StepSeconds(0.5);
    clear->OnClickShare(); // the headless renderer has no picture to share
    StepFrames(3);
    // The count alone would also be 0 if the button did nothing; the logged failure shows that the
    // share was tried.
    EXPECT_EQ(Shares(), 0);
    EXPECT_TRUE(Logged("share_fail"));
}

TEST_F(GameClearServices, HomeOpensTheRatingWhenDueInsteadOfAnInterstitial) {
    clear->OpenPopUp();
    StepSeconds(0.5);
    clear->OnClickHome();
    StepFrames(2);
    EXPECT_TRUE(RateAppPopup::Instance()->IsOpen());
    // SetUp has already requested ads, so this checks that the rating took the interstitial's
    // place.
    EXPECT_EQ(HouseAds::Current(), nullptr) << "no interstitial";
    // Opening the popup must itself use up the due state, even though the player has not answered
    // it.
    EXPECT_FALSE(OptionDataManager::Instance()->CheckRatePopOpen()) << "asked again in a day";
}

} // namespace
} // namespace Orvane
