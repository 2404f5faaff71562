// The whole game from process start, played through the real buttons by the bot: days cleared through
// the next-day popup and its interstitial, a game over continued through a rewarded ad, a game over
// that goes home, and a won game that returns to the ready screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameWiring.h"
#include "app/Startup.h"
#include "core/SceneControllManager.h"
#include "gameplay/GameController.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/MainUI.h"
#include "gameplay/PlayerBot.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/storage/StoragePaths.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#include "services/HouseAdArt.h"
#include "services/HouseAdOverlay.h"
#include "popups/GameClearPopUp.h"
#include "popups/GameOverPopUp.h"
#include "popups/NextDayPopUp.h"
#include "popups/PopupBot.h"
#include "popups/SkinBoxPopUp.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "scenes/StartupScenes.h"
#include "support/GameStartupFixture.h"
#include "support/Pictures.h"
#include "ui/TextCountAnimation.h"

namespace Orvane {
namespace {

class WholeLoop : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        AppOptions options;
        options.autoplay = "careful,continue";
        options.crowd = 20;
        InstallGame(*game);
        Boot(options, game->Hooks().buildInGameField);
    }
    bool ReadyShown() {
        MainUI* m = MainUI::Instance();
        return m && m->GameReadyGroup() && m->GameReadyGroup()->ActiveInHierarchy();
    }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        std::ifstream in(DataDir() + "/state/analytics.jsonl");
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l)["name"]);
        return out;
    }
};

TEST_F(WholeLoop, DaysGameOversAContinueAndAWonGameThroughTheRealButtons) {
    // Logo -> in-game -> ready screen.
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    // The bot starts day 1 and clears it; the next-day popup counts and its button waits.
    NextDayPopUp* next = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (next = NextDayPopUp::Instance()) && next->IsOpen(); }, 60));
    StepSeconds(0.5);
    EXPECT_FALSE(next->NextDayEnabled()) << "still counting";
    ASSERT_TRUE(RunUntil([&] { return next->NextDayEnabled(); }, 10));
    // The band shows the day's prize, "0" too (nobody caught): it is never left empty.
    GameController* dayOne = GameController::Instance();
    EXPECT_EQ(next->MoneyShown(), TextCountAnimation::FormatNumber(NextDayPopUp::PrizeMoney(dayOne->SurvivorCount()), true));
    ASSERT_TRUE(RunUntil([&] { return HouseAds::Current() != nullptr; }, 10)) << "next day shows an interstitial";
    EXPECT_EQ(HouseAds::Current()->kind, HouseAds::FullScreenKind::Interstitial);
    StepFrames(1);
    ASSERT_NE(HouseAdOverlay::Instance(), nullptr);
    EXPECT_EQ(HouseAdOverlay::Instance()->Art()->Texture(), HouseAdArt::Scene(HouseAds::Current()->creative)->Id())
        << "the ad shows its own game's scene";
    // Then the skin box: the first start's skin, taken for an ad (the goal missions want more days).
    SkinGetPopUp* box = SkinGetPopUp::Instance();
    ASSERT_TRUE(RunUntil([&] { return box->IsOpen(); }, 15));
    ASSERT_TRUE(RunUntil([&] { return !box->IsOpen(); }, 40));
    EXPECT_TRUE(OffLineDataManager::Instance()->SkinData()->IsGetSkin(2)) << "the first start's skin";
    EXPECT_FALSE(OffLineDataManager::Instance()->SkinData()->IsMissionComplete(4)) << "not after one day";
    GameController* gc = GameController::Instance();
    ASSERT_TRUE(RunUntil([&] { return gc->DayCount() == 2 && gc->GameStartCor().IsRunning(); }, 15));

    // Day 2: the bot turns reckless and is caught; it continues through a rewarded ad.
    PlayerBot::Instance()->SetMode(PlayerBot::Mode::Reckless);
    GameOverPopUp* over = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (over = GameOverPopUp::Instance()) && over->IsOpen(); }, 60));
    int day = over->DayCount();
    EXPECT_EQ(day, 2);
    int dayStartShown = gc->PrevSurvivorCount();
    ASSERT_TRUE(RunUntil([&] { return HouseAds::Current() != nullptr; }, 10));
    EXPECT_EQ(HouseAds::Current()->kind, HouseAds::FullScreenKind::Rewarded);
    // (through the skin box: the lost game's and the continue's skins)
    ASSERT_TRUE(RunUntil([&] { return !over->IsOpen() && gc->GameStartCor().IsRunning(); }, 45));
    EXPECT_EQ(gc->DayCount(), day) << "a continue replays the same day";
    EXPECT_EQ(gc->SurvivorCount(), dayStartShown) << "with the day's starting crowd";
    EXPECT_EQ(OffLineDataManager::Instance()->PlayGameData()->ContinueCount(), 1);

    // Caught again the same day: this time the bot goes home, to the ready screen.
    ASSERT_TRUE(RunUntil([&] { return over->IsOpen(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return !over->IsOpen(); }, 20));
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 40));

    // A careful game is won; game clear goes home to a fresh ready screen.
    PlayerBot::Instance()->SetMode(PlayerBot::Mode::Careful);
    GameClearPopUp* clear = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (clear = GameClearPopUp::Instance()) && clear->IsOpen(); }, 600));
    ASSERT_TRUE(RunUntil([&] { return !clear->IsOpen() && ReadyShown(); }, 60));

    std::vector<std::string> ev = Events();
    auto at = [&](const std::string& name, size_t from = 0) {
        for (size_t i = from; i < ev.size(); ++i)
            if (ev[i] == name) return i;
        return ev.size();
    };
    size_t online = at("online_play");
    // A first start: the bot plays the tutorial on day 1 before clearing it.
    size_t tutorialStart = at("tutorial_start", online);
    size_t tutorialDone = at("tutorial_complete", tutorialStart);
    size_t firstClear = at("day_clear", tutorialDone);
    size_t cont = at("continue_game", firstClear);
    size_t home = at("gameover_pop_home_btn_click", cont);
    size_t last = at("last_clear", home);
    EXPECT_LT(online, tutorialStart);
    EXPECT_LT(tutorialStart, tutorialDone);
    EXPECT_LT(tutorialDone, firstClear);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "tutorial_start"), 1);
    EXPECT_TRUE(OffLineDataManager::Instance()->PlayGameData()->IsTutorialComplete());
    EXPECT_LT(firstClear, cont);
    EXPECT_LT(cont, home);
    EXPECT_LT(home, last);
    EXPECT_LT(last, ev.size());
}

// Pictures of every popup and both full-screen ads, for a person to look at:
// EMBERTIDE_SCREENSHOT_DIR=/tmp et_test_app --gtest_filter='*Pictures*'
TEST_F(WholeLoop, PicturesOfThePopupsAndAds) {
    Testing::Pictures pictures;
    if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
    // The bot holds still while the picture is taken.
    auto shot = [&](const char* name) {
        PopupBot::Instance()->Enabled(false);
        StepSeconds(0.5);
        EXPECT_TRUE(pictures.Take(name));
        PopupBot::Instance()->Enabled(true);
    };
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    StepSeconds(1);
    shot("ready");
    NextDayPopUp* next = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (next = NextDayPopUp::Instance()) && next->IsOpen(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return next->NextDayEnabled(); }, 10));
    shot("next_day");
    ASSERT_TRUE(RunUntil([&] { return HouseAds::Current() != nullptr; }, 10));
    StepSeconds(1);
    shot("interstitial");
    // The skin box after the next day: the box just up, bursting open, and the won skin on show.
    SkinGetPopUp* box = SkinGetPopUp::Instance();
    ASSERT_TRUE(RunUntil([&] { return box->IsOpen(); }, 15));
    PopupBot::Instance()->Enabled(false);
    auto snap = [&](const char* name) { EXPECT_TRUE(pictures.Take(name)); };
    StepSeconds(0.5);
    snap("skin_box_closed");
    StepSeconds(0.75);
    snap("skin_box_opening");
    ASSERT_TRUE(RunUntil([&] { return box->ExitEnabled(); }, 5));
    StepSeconds(0.3);
    snap("skin_box_skin");
    PopupBot::Instance()->Enabled(true);
    PlayerBot::Instance()->SetMode(PlayerBot::Mode::Reckless);
    GameOverPopUp* over = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (over = GameOverPopUp::Instance()) && over->IsOpen(); }, 60));
    shot("game_over");
    StepSeconds(1.6);
    shot("game_over_home");
    ASSERT_TRUE(RunUntil([&] { return HouseAds::Current() != nullptr; }, 10));
    StepSeconds(2);
    shot("rewarded");
    PlayerBot::Instance()->SetMode(PlayerBot::Mode::Careful);
    GameClearPopUp* clear = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (clear = GameClearPopUp::Instance()) && clear->IsOpen(); }, 900));
    ASSERT_TRUE(RunUntil([&] { return clear->MoneyBurstPlayed(); }, 10));
    shot("game_clear");
    pictures.Close();
}

} // namespace
} // namespace Orvane
