#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "data/CSVDataManager.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "gameplay/GameController.h"
#include "popups/GameClearPopUp.h"
#include "popups/GameOverPopUp.h"
#include "popups/NextDayPopUp.h"
#include "save/OffLineDataManager.h"
#include "localization/LanguageType.h"
#include "save/OptionDataManager.h"
#include "services/ADManager.h"
#include "support/GameStartupFixture.h"
#include "platform/ui/Text.h"
#include "ui/TextCountAnimation.h"
#include "ui/TextLookup.h"

namespace Orvane {
namespace {

class Popups : public Testing::PlainInGameTest {
protected:
    void SetUp() override {
        PlainInGameTest::SetUp();
        StoragePaths::SetRootOverride(DataDir());
        OffLineDataManager::ResetInstance();
        HouseAds::Reset();
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false, nullptr);
        OffLineDataManager::Instance()->LoadGameData();
        OffLineDataManager::Instance()->LoadSkinData();
        ads = ADManager::Instance();
        ads->Init();
        StepSeconds(0.5);
        ads->RequestAll();
        StepSeconds(1);
        over = GameOverPopUp::Create(nullptr);
    }
    void TearDown() override {
        HouseAds::Reset();
        EngineTest::TearDown();
        OffLineDataManager::ResetInstance();
        StoragePaths::SetRootOverride("");
    }
    ADManager* ads = nullptr;
    GameOverPopUp* over = nullptr;
};

TEST_F(Popups, GameOverCountsDownSixDigitsInSixSecondsThenGoesHome) {
    over->OpenPopUp(3);
    StepSeconds(0.2);
    EXPECT_TRUE(over->ContinueShown());
    EXPECT_EQ(over->ShownDigit(), "5");
    StepSeconds(1.3);
    EXPECT_EQ(over->ShownDigit(), "4");
    EXPECT_FALSE(over->HomeEnabled()) << "the home button waits 1.8 s after opening";
    over->OnClickGoHome();
    EXPECT_TRUE(over->IsOpen()) << "home pressed too early does nothing";
    StepSeconds(0.5);
    EXPECT_TRUE(over->HomeEnabled());
    StepSeconds(4.4);  // 6.15 s in: five digits of 1.2 s are done
    EXPECT_FALSE(over->IsOpen()) << "the countdown went home by itself";
    EXPECT_EQ(over->ShownDigit(), "0");
}

TEST_F(Popups, HomeShowsAnInterstitialOnlyWhenEnoughGameOversCameSinceTheLast) {
    for (int day : {3, 1}) {
        for (int appear : {1, 2, 3}) {
            over->OpenPopUp(day);
            ads->ADAppearCount(appear);  // as if this many game-over popups had opened
            StepSeconds(2.0);
            ASSERT_TRUE(over->HomeEnabled());
            Random::State saved = Random::GetState();
            int need = Random::Range(2, 4) + (day < 2 ? 1 : 0);
            Random::SetState(saved);
            over->OnClickGoHome();
            bool shown = HouseAds::Current() != nullptr;
            EXPECT_EQ(shown, appear >= need) << "day " << day << " appear " << appear << " need " << need;
            if (shown) {
                EXPECT_EQ(ads->ADAppearCount(), 0);
                StepSeconds(3.5);
                HouseAds::PressClose();
            }
            StepSeconds(1.0);
            EXPECT_FALSE(over->IsOpen());
        }
    }
}

TEST_F(Popups, ContinueAfterAWatchedAdRaisesTheContinueCount) {
    int before = OffLineDataManager::Instance()->PlayGameData()->ContinueCount();
    over->OpenPopUp(2);
    StepSeconds(0.5);
    over->OnClickContinue();
    ASSERT_NE(HouseAds::Current(), nullptr);
    StepSeconds(5.5);  // the rewarded countdown runs out: reward earned
    HouseAds::PressClose();
    StepSeconds(1.0);
    EXPECT_EQ(OffLineDataManager::Instance()->PlayGameData()->ContinueCount(), before + 1);
    EXPECT_FALSE(over->IsOpen());
}

TEST_F(Popups, ContinueClosedEarlyGoesHomeWithoutAContinue) {
    int before = OffLineDataManager::Instance()->PlayGameData()->ContinueCount();
    over->OpenPopUp(2);
    StepSeconds(0.5);
    over->OnClickContinue();
    StepSeconds(1.0);
    HouseAds::PressClose();
    StepSeconds(1.0);
    EXPECT_EQ(OffLineDataManager::Instance()->PlayGameData()->ContinueCount(), before);
    EXPECT_FALSE(over->IsOpen());
}

TEST(PrizeMoney, ScalesWithTheEliminatedPlayers) {
    EXPECT_EQ(NextDayPopUp::PrizeMoney(274), 182LL * 100000000);
    EXPECT_EQ(NextDayPopUp::PrizeMoney(183), 273LL * 100000000);
    EXPECT_EQ(NextDayPopUp::PrizeMoney(0), 45600000000LL);
}

TEST_F(Popups, NextDayButtonWaitsForTheCountingToEnd) {
    NextDayPopUp* next = NextDayPopUp::Create(nullptr);
    next->OpenPopUp();
    StepSeconds(0.3);
    EXPECT_FALSE(next->NextDayEnabled());
    next->OnClickNextDay();
    EXPECT_EQ(HouseAds::Current(), nullptr) << "presses are ignored while counting";
    StepSeconds(4);
    EXPECT_TRUE(next->NextDayEnabled());
    next->OnClickNextDay();
    EXPECT_NE(HouseAds::Current(), nullptr) << "the next-day button shows an interstitial";
}

// A day lost to the countdown is worded as such; a shot keeps the elimination title.
TEST_F(Popups, GameOverTitleSaysWhetherTheTimeRanOut) {
    auto saved = TextLookup::Provider;
    TextLookup::Provider = [](const std::string& k) { return k; };
    GameController* gc = GameObject::Create("GameController")->AddComponent<GameController>();
    for (bool timeUp : {true, false}) {
        gc->IsTimeUp(timeUp);
        GameOverPopUp* popup = GameOverPopUp::Create(nullptr);
        popup->OpenPopUp(2);
        StepSeconds(0.2);
        EXPECT_EQ(popup->TitleShown(), timeUp ? "GAMEOVER_TIME_UP" : "GAMEOVER_TITLE");
        EXPECT_TRUE(popup->ContinueShown()) << "the same flow either way";
    }
    TextLookup::Provider = saved;
}

// Both result popups show the prize they compute, grouped the way the game's language writes numbers.
TEST_F(Popups, PrizesAreComputedAndGroupedByTheLanguage) {
    struct Case {
        Orvane::LanguageType language;
        const char* nextDay;  // no game running: nobody was eliminated yet, the whole pot is left
        const char* gameClear;
    };
    const Case cases[] = {{Orvane::LanguageType::English, "45,600,000,000", "45,500,000,000"},
                          {Orvane::LanguageType::German, "45.600.000.000", "45.500.000.000"}};
    for (const Case& c : cases) {
        OptionDataManager::Instance()->LanguageType(c.language);
        NextDayPopUp* next = NextDayPopUp::Create(nullptr);
        next->OpenPopUp();
        StepSeconds(4);
        EXPECT_EQ(next->MoneyShown(), c.nextDay);
        GameClearPopUp* clear = GameClearPopUp::Create(nullptr);
        clear->OpenPopUp();
        StepSeconds(0.5);
        EXPECT_EQ(clear->MoneyShown(), c.gameClear);
    }
    OptionDataManager::Instance()->LanguageType(Orvane::LanguageType::English);
}

} // namespace
} // namespace Orvane
