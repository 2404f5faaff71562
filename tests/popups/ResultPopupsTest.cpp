/*
 * Plays the result popups through simulated time, pressing their buttons and checking what is
 * shown, which ads appear and what is saved. The fixture points storage at a test directory, loads
 * the game's tables and saves, readies the ads and then creates a game-over popup, which most
 * tests open and step through its countdown. Other tests create the next-day and clear popups
 * themselves. The character tests look at the stage camera, which draws the worn skin into a
 * texture that the popup displays.
 */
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
#include "popups/SkinBoxPopUp.h"
#include "popups/SkinStoreUI.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "save/OffLineDataManager.h"
#include "localization/LanguageType.h"
#include "save/OptionDataManager.h"
#include "services/ADManager.h"
#include "support/TestLanguage.h"
#include "support/GameStartupFixture.h"
#include "platform/ui/Text.h"
#include "ui/TextCountAnimation.h"
#include "data/CharacterSkinUtility.h"
#include "gameplay/InGameField.h"
#include "gameplay/RunnerAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "util/Extensions.h"
#include "ui/TextLookup.h"

namespace Orvane {
namespace {

// Common ground for the popup tests. The game-over popup is created but not opened, so each test
// picks the day and can set up skins or counters first.
class Popups : public Testing::PlainInGameTest {
protected:
    Testing::TestLanguage keys;  // every text reads as its key

    void SetUp() override {
        PlainInGameTest::SetUp();
        // Set before anything is loaded, so that the data managers read from and save to the
        // test's own directory.
        StoragePaths::SetRootOverride(DataDir());
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false, nullptr);
        OffLineDataManager::Instance()->LoadGameData();
        OffLineDataManager::Instance()->LoadSkinData();
        ads = ADManager::Instance();
        ads->Init();
        // Ads need simulated time after Init and again after the request. Tests that press a
        // button expect an ad to be there at once.
        StepSeconds(0.5);
        ads->RequestAll();
        StepSeconds(1);
        over = GameOverPopUp::Create(nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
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
    // 1.5 s in: each digit lasts 1.2 s, so 4 shows from 1.2 to 2.4 s. This is also still inside
    // the 1.8 s in which home is disabled.
    EXPECT_EQ(over->ShownDigit(), "4");
    EXPECT_FALSE(over->HomeEnabled()) << "the home button waits 1.8 s after opening";
    over->OnClickGoHome();
    EXPECT_TRUE(over->IsOpen()) << "home pressed too early does nothing";
    // 2.0 s in, just past the wait.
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
            // Set after opening, so it replaces whatever count the opening itself left behind.
            ads->ADAppearCount(appear);  // as if this many game-over popups had opened
            StepSeconds(2.0);
            ASSERT_TRUE(over->HomeEnabled());
            // Peeks at the number the click is about to draw: save the state, draw, put the state
            // back. This works only while the click's first draw is the same call and nothing else
            // draws in between. On day 1 a draw of 2 gives a need of 3, so a count of 2 shows no
            // ad and a count of 3 does.
            Random::State saved = Random::GetState();
            int need = Random::Range(2, 4) + (day < 2 ? 1 : 0);
            Random::SetState(saved);
            over->OnClickGoHome();
            bool shown = HouseAds::Current() != nullptr;
            EXPECT_EQ(shown, appear >= need) << "day " << day << " appear " << appear << " need " << need;
            // A shown ad resets the count and is closed here, so both paths reach the same final
            // check and no ad is left over for the next round.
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
    // The count comes from loaded data, so the test compares against its starting value and does
    // not assume zero.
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
    // One second is well short of the rewarded countdown, so closing now earns nothing. The popup
    // still closes, but the continue count stays as it was.
    StepSeconds(1.0);
    HouseAds::PressClose();
    StepSeconds(1.0);
    EXPECT_EQ(OffLineDataManager::Instance()->PlayGameData()->ContinueCount(), before);
    EXPECT_FALSE(over->IsOpen());
}

TEST(PrizeMoney, ScalesWithTheEliminatedPlayers) {
    // The prize is (456 - n) * 100,000,000: 456 - 274 = 182 and 456 - 183 = 273. With n = 0 it is
    // the whole 45.6 billion, which does not fit in 32 bits, hence the LL constants.
    EXPECT_EQ(NextDayPopUp::PrizeMoney(274), 182LL * 100000000);
    EXPECT_EQ(NextDayPopUp::PrizeMoney(183), 273LL * 100000000);
    EXPECT_EQ(NextDayPopUp::PrizeMoney(0), 45600000000LL);
}

TEST_F(Popups, NextDayButtonWaitsForTheCountingToEnd) {
    NextDayPopUp* next = NextDayPopUp::Create(nullptr);
    next->OpenPopUp();
    StepSeconds(0.3);
    EXPECT_FALSE(next->NextDayEnabled());
    // Pressed while disabled on purpose. The missing ad shows that the handler itself refuses the
    // press, not just the button's look.
    next->OnClickNextDay();
    EXPECT_EQ(HouseAds::Current(), nullptr) << "presses are ignored while counting";
    StepSeconds(4);
    EXPECT_TRUE(next->NextDayEnabled());
    next->OnClickNextDay();
    EXPECT_NE(HouseAds::Current(), nullptr) << "the next-day button shows an interstitial";
}

TEST_F(Popups, GameOverShowsTheCurrentSkinCaughtInItsShotPose) {
    InGameField::RegisterTemplates();
    LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
    // Chosen before opening, because the popup takes the skin worn at that moment. The second half
    // of the test repeats this with skin 12 to show that the choice is read again at each opening
    // and the first figure is not reused.
    skins->CurrentSkinIndex(7);
    over->OpenPopUp(2);
    StepSeconds(1.0);
    GameObject* group = over->RenderTextureGroup();
    ASSERT_TRUE(group->ActiveInHierarchy());
    GameObject* caught = over->Character();
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->Name(), CharacterSkinUtility::GetCharacterSkinInfo(7)->ThumbnailFileName());
    EXPECT_EQ(caught->Layer(), PopupLayout::CharacterStage::kLayer) << "only the stage camera sees it";
    // The true includes inactive objects in the search.
    Animator* a = caught->GetComponentInChildren<Animator>(true);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(AnimatorExtensions::IsCurrentState(a, 0, RunnerStates::Die));
    // A full second has passed since opening, so a playing animation would have moved on. Finding
    // exactly this time means that the pose is frozen.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, GameOverPopUp::kShotPoseTime, 1e-3)
        << "held in the moment of the shot";
    // The group's view shows what the stage camera draws.
    ASSERT_TRUE(over->Stage().camera->Enabled());
    // The group may hold several raw images; one of them showing the stage camera's texture is
    // enough. The texture is tested for null before its id is read.
    bool viewsStage = false;
    for (RawImage* raw : group->GetComponentsInChildren<RawImage>(true))
        viewsStage |= over->Stage().texture && raw->Texture() == over->Stage().texture->Id();
    EXPECT_TRUE(viewsStage);

    StepSeconds(6);  // the countdown goes home
    ASSERT_FALSE(over->IsOpen());
    // Closing must switch off the camera as well as the group, or the stage would go on being
    // drawn with nobody looking at it.
    EXPECT_FALSE(group->ActiveInHierarchy());
    EXPECT_FALSE(over->Stage().camera->Enabled());

    // Another skin worn by the next game over is the one caught then.
    skins->CurrentSkinIndex(12);
    over->OpenPopUp(1);
    StepSeconds(0.5);
    ASSERT_NE(over->Character(), nullptr);
    EXPECT_EQ(over->Character()->Name(), CharacterSkinUtility::GetCharacterSkinInfo(12)->ThumbnailFileName());
    EXPECT_TRUE(AnimatorExtensions::IsCurrentState(over->Character()->GetComponentInChildren<Animator>(true), 0,
                                                   RunnerStates::Die));
}

TEST_F(Popups, EveryCharacterStageIsOutOfSightOfTheOthers) {
    // A stage camera that could see another stage would draw that popup's character into its view.
    NextDayPopUp::Create(nullptr);
    GameClearPopUp::Create(nullptr);
    SkinGetPopUp::Create(nullptr);
    SkinStoreUI::Create(nullptr);
    std::vector<Camera*> stages;
    // Searches the whole scene, inactive objects included, since unopened popups may keep their
    // stage switched off. Cameras count as stages when their mask is exactly the stage layer,
    // which leaves out ordinary ones.
    for (GameObject* root : over->Stage().root->GetScene()->GetRootGameObjects())
        for (Camera* c : root->GetComponentsInChildren<Camera>(true))
            if (c->CullingMask() == Layers::Mask(PopupLayout::CharacterStage::kLayer)) stages.push_back(c);
    // Four popups created here plus the fixture's game-over popup. A fixed number keeps the pair
    // check below from passing because no camera was found.
    ASSERT_EQ(stages.size(), 5u);
    for (size_t i = 0; i < stages.size(); ++i)
        for (size_t j = i + 1; j < stages.size(); ++j) {
            Vector3 d = stages[i]->GetTransform()->Position() - stages[j]->GetTransform()->Position();
            // All stages share one layer, so distance is what separates them. Asking for more than
            // both far distances together makes the check independent of where the cameras point:
            // with far planes of 10 and 15 they must be over 25 apart.
            EXPECT_GT(d.Magnitude(), stages[i]->FarClipPlane() + stages[j]->FarClipPlane())
                << "stage cameras " << i << " and " << j << " are " << d.Magnitude() << " apart";
        }
}

// The caught view drawn offscreen: the figure stands out from the stage's background.
// Set EMBERTIDE_SCREENSHOT_DIR to keep the picture.
TEST_F(Popups, GameOverCaughtViewIsDrawn) {
    RenderConfig c;
    c.kind = RenderBackendKind::Offscreen;
    c.width = 540;
    c.height = 960;
    std::unique_ptr<RenderSystem> render;
    // A machine without a usable renderer either throws, which leaves the pointer null, or yields
    // another kind of backend. Both end in a skip, not a failure.
    try {
        render = RenderSystem::Create(c);
    } catch (const RenderError&) {
    }
    if (!render || render->Kind() != RenderBackendKind::Offscreen) GTEST_SKIP() << "no offscreen rendering here";
    UISystem ui;
    // Added before the popup opens, so that the second stepped below is also rendered and the
    // stage texture has content to read.
    E().AddSubsystem(render.get());
    InGameField::RegisterTemplates();
    OffLineDataManager::Instance()->SkinData()->CurrentSkinIndex(3);
    over->OpenPopUp(2);
    StepSeconds(1.0);
    ASSERT_NE(over->Character(), nullptr);
    if (const char* dir = std::getenv("EMBERTIDE_SCREENSHOT_DIR")) render->Screenshot(std::string(dir) + "/game_over_caught.png");
    // Pixels of what the stage camera drew that differ from the stage's plain background.
    ASSERT_NE(over->Stage().texture, nullptr);
    int w = 0, h = 0;
    // Reads the stage's own texture and not the screen, so nothing else in the popup can affect
    // the count. The size is returned through w and h, and each pixel takes four bytes.
    std::vector<uint8_t> px = render->ReadPixels(*over->Stage().texture, w, h);
    E().RemoveSubsystem(render.get());
    int figure = 0, total = w * h;
    // Has to match the background colour of the popup's stage; if that colour is changed, change
    // it here too.
    const Color32 bg = Color32::From(Color::Hex(0xFFE3E0));
    for (int i = 0; i < total; ++i) {
        const uint8_t* p = &px[static_cast<size_t>(i) * 4];
        // Adds up the differences of the three colour channels and ignores the fourth byte. A
        // pixel 20 off in each channel sums to 60 and still counts as background, which absorbs
        // small rounding.
        if (std::abs(p[0] - bg.r) + std::abs(p[1] - bg.g) + std::abs(p[2] - bg.b) > 60) ++figure;
    }
    ASSERT_GT(total, 1000);
    // The figure must cover between 5 and 90 percent of the view. The lower bound catches an empty
    // stage, the upper one a view whose background is not the expected colour, where nearly every
    // pixel would count.
    EXPECT_GT(figure, total / 20) << "the caught character is drawn in the view";
    EXPECT_LT(figure, total * 9 / 10) << "on its stage's background";
}

// A day lost to the countdown is worded as such; a shot keeps the elimination title.
TEST_F(Popups, GameOverTitleSaysWhetherTheTimeRanOut) {
    // The test language returns keys, so the titles below can be compared without depending on a
    // translation.
    game->Context().Language(keys);
    GameController* gc = GameObject::Create("GameController")->AddComponent<GameController>();
    for (bool timeUp : {true, false}) {
        gc->IsTimeUp(timeUp);
        // A new popup for each round, opened after the flag is set, so that no title carries over
        // from the round before.
        GameOverPopUp* popup = GameOverPopUp::Create(nullptr);
        popup->OpenPopUp(2);
        StepSeconds(0.2);
        EXPECT_EQ(popup->TitleShown(), timeUp ? "GAMEOVER_TIME_UP" : "GAMEOVER_TITLE");
        EXPECT_TRUE(popup->ContinueShown()) << "the same flow either way";
    }
}

// Both result popups show the prize they compute, grouped the way the game's language writes numbers.
TEST_F(Popups, PrizesAreComputedAndGroupedByTheLanguage) {
    // The expected texts for one language. The two amounts are 456 and 455 times 100,000,000, so
    // they differ by one player's share.
    struct Case {
        Orvane::LanguageType language;
        const char* nextDay;  // no game running: nobody was eliminated yet, the whole pot is left
        const char* gameClear;
    };
    const Case cases[] = {{Orvane::LanguageType::English, "45,600,000,000", "45,500,000,000"},
                          {Orvane::LanguageType::German, "45.600.000.000", "45.500.000.000"}};
    for (const Case& c : cases) {
        // Set before the popups are created, so that they format their numbers in this language
        // from the start.
        OptionDataManager::Instance()->LanguageType(c.language);
        NextDayPopUp* next = NextDayPopUp::Create(nullptr);
        next->OpenPopUp();
        // The next-day amount counts up, so it is read only after the count has had time to
        // finish; an earlier reading could give a number on the way.
        StepSeconds(4);
        EXPECT_EQ(next->MoneyShown(), c.nextDay);
        GameClearPopUp* clear = GameClearPopUp::Create(nullptr);
        clear->OpenPopUp();
        StepSeconds(0.5);
        EXPECT_EQ(clear->MoneyShown(), c.gameClear);
    }
    // The option belongs to a shared manager, so it is put back to English. The checks above do
    // not stop the test when they fail, so this line is still reached.
    OptionDataManager::Instance()->LanguageType(Orvane::LanguageType::English);
}

} // namespace
} // namespace Orvane
