// The skin store in the running game: opened from the main screen's shop button, choosing, locked
// and takeable skins, mission progress, paging, the back key, and the chosen skin on the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "app/App.h"
#include "core/FadeInOut.h"
#include "core/SceneBase.h"
#include "data/CSVDataManager.h"
#include "gameplay/GameController.h"
#include "gameplay/HudBuilder.h"
#include "gameplay/MainUI.h"
#include "gameplay/SurvivorObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/PackagedResources.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/storage/StoragePaths.h"
#include "popups/ScrollDotGroup.h"
#include "popups/SkinBoxPopUp.h"
#include "popups/SkinScrollController.h"
#include "popups/SkinScrollItemGroup.h"
#include "popups/SkinStoreUI.h"
#include "save/OffLineDataManager.h"
#include "services/ADManager.h"
#include "support/GameStartupFixture.h"
#include "popups/dialogs/MessageBox.h"
#include "support/Pictures.h"
#include "support/AnalyticsLog.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane {
namespace {

class SkinStore : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        pictures.Open(E());  // pictures only when asked for (and drawable here)
        options.crowd = 12;
        NoticeAnsweredEarlier();
        InstallGame(*game);
        Boot(options, game->Hooks().buildInGameField);
        WaitForReady();
    }
    void WaitForReady() {
        ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 20)) << "the ready screen never showed";
        // The field is built while the previous scene still shows; the fade-in and the opening come after.
        StepSeconds(2);
        ASSERT_TRUE(RunUntil([&] { return ReadyShown() && !(FadeInOut::Instance() && FadeInOut::Instance()->IsFade()); }, 20));
        StepSeconds(0.5);
    }
    void TearDown() override {
        pictures.Close();
        GameStartupTest::TearDown();
    }
    bool ReadyShown() {
        MainUI* m = MainUI::Instance();
        return m && m->GameReadyGroup() && m->GameReadyGroup()->ActiveInHierarchy() &&
               !(GameController::Instance() && GameController::Instance()->IsOpening());
    }
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->ActiveInHierarchy()) << go->Name() << " is not on screen";
        Vector2 p = go->GetComponent<RectTransform>()->WorldRect().Center();
        Pointer(PointerPhase::Began, p);
        Pointer(PointerPhase::Ended, p);
    }
    // A finger as the event system gets it from the device.
    void Pointer(PointerPhase phase, Vector2 p) {
        EventSystem::Current()->QueuePointer(0, phase, p);
        StepFrames(1);
    }
    SkinStoreUI* OpenByShopButton() {
        Tap(HudBuilder::SkinShopButton()->GetGameObject());
        StepSeconds(0.5);  // the open tween and the page build
        SkinStoreUI* s = SkinStoreUI::Instance();
        return s && s->IsOpen() ? s : nullptr;
    }
    // The slot showing `skin` on a page that is on screen.
    SkinScrollItem* Slot(SkinStoreUI* store, int skin) {
        for (TableViewCell<std::vector<int>>* c : store->ScrollController()->LiveCells()) {
            if (!c->GetGameObject()->ActiveSelf()) continue;
            for (const Ref<SkinScrollItem>& it : static_cast<SkinScrollItemGroup*>(c)->Items())
                if (it && it->GetGameObject()->ActiveSelf() && it->CurrentData() == skin) return it.Get();
        }
        return nullptr;
    }
    LocalSkinData* Skins() { return OffLineDataManager::Instance()->SkinData(); }
    // The skin record as its file holds it (the records in memory are replaced by the file's).
    LocalSkinData SavedSkins() {
        GameContext::Current().Saves().ReopenRecords();
        OffLineDataManager::Instance()->LoadGameData();
        OffLineDataManager::Instance()->LoadSkinData();
        return *OffLineDataManager::Instance()->SkinData();
    }
    std::vector<nlohmann::json> Events() { return Testing::AnalyticsEvents(DataDir() + "/state/analytics.jsonl"); }
    bool Logged(const std::string& name) {
        for (auto& e : Events())
            if (e["name"] == name) return true;
        return false;
    }
    std::string PlayerSkinName() {
        GameController* gc = GameController::Instance();
        SurvivorObject* p = gc ? gc->PlayerCharacter() : nullptr;
        return p ? p->GetGameObject()->Name() : "";
    }
    void Picture(const char* name) {
        if (!pictures.Ready()) return;
        StepSeconds(0.3);
        EXPECT_TRUE(pictures.Take(name));
    }

    AppOptions options;
    Testing::Pictures pictures;
};

TEST_F(SkinStore, ShopButtonOpensTheStoreOnTheWornSkinAndLogsTheButton) {
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(Logged("character_pop_btn_click"));
    EXPECT_EQ(store->PreviewIndex(), 1);
    EXPECT_NE(store->Character(), nullptr) << "the worn skin stands on the preview stage";
    EXPECT_TRUE(store->ItemGetGroup(0)->ActiveSelf());
    EXPECT_FALSE(store->ItemGetGroup(1)->ActiveSelf());
    // 40 skins: pages of 16, 16 and 8; the first page shown, only the next arrow.
    SkinScrollController* list = store->ScrollController();
    EXPECT_EQ(list->PageCount(), 3);
    EXPECT_EQ(list->CurrentPage(), 0);
    EXPECT_EQ(store->Dots()->ShownDots(), 3);
    EXPECT_EQ(store->Dots()->LitDot(), 0);
    EXPECT_FALSE(list->PageMoveButton(0)->ActiveSelf());
    EXPECT_TRUE(list->PageMoveButton(1)->ActiveSelf());
    Picture("skin_store_first_page");
}

TEST_F(SkinStore, SlotsShowLockedTakeableOwnedAndWornSkins) {
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    struct Case {
        int skin;
        bool lock, ad, dim, select;
    };
    // Skin 1 is worn; skin 2 (own one skin) and 3 (an ad) are takeable from the first start; 4 is locked.
    for (Case c : {Case{1, false, false, false, true}, Case{2, false, true, true, false}, Case{3, false, true, true, false},
                   Case{4, true, false, true, false}}) {
        SkinScrollItem* slot = Slot(store, c.skin);
        ASSERT_NE(slot, nullptr) << "skin " << c.skin;
        EXPECT_EQ(slot->LockShown(), c.lock) << "skin " << c.skin;
        EXPECT_EQ(slot->AdShown(), c.ad) << "skin " << c.skin;
        EXPECT_EQ(slot->DimShown(), c.dim) << "skin " << c.skin;
        EXPECT_EQ(slot->SelectShown(), c.select) << "skin " << c.skin;
    }
}

TEST_F(SkinStore, TappingALockedSkinPreviewsItsMissionButNeverChoosesIt) {
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    GameObject* playerBefore = GameController::Instance()->PlayerCharacter()->GetGameObject();
    Tap(Slot(store, 4)->GetGameObject());
    EXPECT_EQ(store->PreviewIndex(), 4);
    EXPECT_EQ(Skins()->CurrentSkinIndex(), 1);
    EXPECT_TRUE(Slot(store, 1)->SelectShown());
    EXPECT_FALSE(Slot(store, 4)->SelectShown());
    EXPECT_TRUE(store->ItemGetGroup(1)->ActiveSelf());
    EXPECT_EQ(store->MissionText(), "Reach the goal ×4");
    EXPECT_EQ(store->MissionCountText(), "0/4");
    EXPECT_FLOAT_EQ(store->GaugeFill(), 0);
    Picture("skin_store_locked");
    store->GetCharacter(2);  // takeable: its mission is done, an ad takes it
    EXPECT_EQ(store->MissionCountText(), "1/1");
    EXPECT_FLOAT_EQ(store->GaugeFill(), 1);
    Picture("skin_store_takeable");
    Tap(store->CloseButton());
    StepSeconds(0.5);
    EXPECT_EQ(SavedSkins().CurrentSkinIndex(), 1);
    EXPECT_EQ(GameController::Instance()->PlayerCharacter()->GetGameObject(), playerBefore)
        << "closing with the same skin leaves the player model alone";
}

TEST_F(SkinStore, ChoosingAnOwnedSkinSavesItAndThePlayerWearsItNowAndAfterARestart) {
    Skins()->MissionComplete(5);
    Skins()->GetSkin(5);
    OffLineDataManager::Instance()->SaveSkinData();
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(PlayerSkinName(), "Skin_01");
    Tap(Slot(store, 5)->GetGameObject());
    EXPECT_EQ(Skins()->CurrentSkinIndex(), 5);
    EXPECT_EQ(store->PreviewIndex(), 5);
    EXPECT_TRUE(Slot(store, 5)->SelectShown());
    EXPECT_FALSE(Slot(store, 1)->SelectShown()) << "the selection mark moves off the old skin";
    EXPECT_TRUE(store->ItemGetGroup(0)->ActiveSelf());
    EXPECT_EQ(store->OwnedText(), "In Use");
    Picture("skin_store_chosen");
    Tap(store->CloseButton());
    StepSeconds(0.5);
    EXPECT_FALSE(store->IsOpen());
    EXPECT_EQ(PlayerSkinName(), "Skin_05");
    EXPECT_TRUE(ReadyShown());
    // Closed again with the same skin, the character on the field is left as it is.
    SurvivorObject* wearer = GameController::Instance()->PlayerCharacter();
    ASSERT_NE(OpenByShopButton(), nullptr);
    Tap(Slot(store, 5)->GetGameObject());
    Tap(store->CloseButton());
    StepSeconds(0.5);
    EXPECT_EQ(GameController::Instance()->PlayerCharacter(), wearer);
    // A restart: the records come back from their files and the field is built anew.
    EXPECT_EQ(SavedSkins().CurrentSkinIndex(), 5);
    SceneManager::LoadScene("InGame");
    StepFrames(2);
    WaitForReady();
    EXPECT_EQ(PlayerSkinName(), "Skin_05");
}

TEST_F(SkinStore, BackKeyClosesTheStoreAndTheFieldCameraComesBack) {
    Camera* field = Camera::Main();
    ASSERT_NE(field, nullptr);
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(field->Enabled()) << "the field is covered: its camera rests";
    Input::BackKey();
    StepFrames(1);
    EXPECT_FALSE(store->IsOpen());
    StepSeconds(0.5);
    EXPECT_TRUE(field->Enabled());
    EXPECT_TRUE(ReadyShown());
    EXPECT_EQ(store->LoadedTemplates(), 0u);
    // The back key now asks to quit, it no longer reaches the store.
    Input::BackKey();
    StepFrames(1);
    EXPECT_FALSE(store->IsOpen());
}

// The store is on the popup stack from the first frame of its opening motion, so the back key can
// reach it before the motion has finished.
TEST_F(SkinStore, BackKeyDuringTheOpeningMotionStillLeavesTheFieldCameraOn) {
    Camera* field = Camera::Main();
    ASSERT_NE(field, nullptr);
    Tap(HudBuilder::SkinShopButton()->GetGameObject());
    SkinStoreUI* store = SkinStoreUI::Instance();
    ASSERT_TRUE(store && store->IsOpen());
    Input::BackKey();
    StepFrames(1);
    EXPECT_FALSE(store->IsOpen());
    StepSeconds(0.5);
    EXPECT_TRUE(field->Enabled()) << "the field stays dark after the store has closed";
    EXPECT_EQ(store->Character(), nullptr) << "no preview is made for a store that closed";
    EXPECT_EQ(store->LoadedTemplates(), 0u);
    EXPECT_TRUE(ReadyShown());
    // And the next opening works as usual.
    ASSERT_NE(OpenByShopButton(), nullptr);
    EXPECT_FALSE(field->Enabled());
    EXPECT_NE(store->Character(), nullptr);
}

TEST_F(SkinStore, MissionProgressReadsThePlayersCounters) {
    LocalGameData* game = OffLineDataManager::Instance()->PlayGameData();
    game->GamePassCount(2);
    game->AliveSec(1);
    game->GameOutCount(13);
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    struct Case {
        int skin;
        const char* text;
        const char* count;
        float fill;
    };
    for (Case c : {Case{4, "Reach the goal ×4", "2/4", 2.0f / 4.0f},
                   Case{7, "Survive 240 seconds in total", "1/240", 0.15f},  // a started mission always shows
                   Case{12, "Lose a game ×6", "6/6", 1.0f},                 // past the goal: the goal both sides
                   Case{16, "Skins to collect: 8", "1/8", 0.15f},
                   Case{17, "Continue a game ×5", "0/5", 0.0f}}) {
        store->GetCharacter(c.skin);
        EXPECT_EQ(store->MissionText(), c.text) << "skin " << c.skin;
        EXPECT_EQ(store->MissionCountText(), c.count) << "skin " << c.skin;
        EXPECT_NEAR(store->GaugeFill(), c.fill, 1e-6f) << "skin " << c.skin;
    }
    store->GetCharacter(23);  // a skin for an ad: no count to show
    EXPECT_EQ(store->MissionText(), "Watch an ad to get this skin");
}

TEST_F(SkinStore, TakingASkinForARewardedAdOwnsWearsAndLogsIt) {
    Camera* field = Camera::Main();
    ASSERT_NE(field, nullptr);
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(MainUI::Instance()->RedDot()->ActiveSelf());
    Tap(Slot(store, 3)->GetGameObject());
    StepSeconds(0.5);
    ASSERT_NE(HouseAds::Current(), nullptr) << "a rewarded ad shows";
    StepSeconds(5.5);
    HouseAds::PressClose();
    StepSeconds(1.0);
    // Skins waiting in the box come first: it closes the store, shows them, then grants and reopens it.
    SkinGetPopUp* box = SkinGetPopUp::Instance();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsOpen()) << "the first start's skins wait in the box";
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(Skins()->IsGetSkin(3)) << "granted only once the box is worked off";
    for (int i = 0; i < 10 && box->IsOpen(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return !box->IsOpen() || box->ExitEnabled(); }, 10));
        if (box->IsOpen()) Tap(box->ExitButton());
        StepSeconds(0.5);
    }
    ASSERT_FALSE(box->IsOpen());
    StepSeconds(0.5);
    EXPECT_TRUE(store->IsOpen()) << "the box reopens the store it closed";
    EXPECT_TRUE(Skins()->IsGetSkin(3));
    EXPECT_EQ(Skins()->CurrentSkinIndex(), 3);
    EXPECT_EQ(store->PreviewIndex(), 3);
    SkinScrollItem* slot = Slot(store, 3);
    EXPECT_TRUE(slot->SelectShown());
    EXPECT_FALSE(slot->AdShown());
    EXPECT_FALSE(slot->DimShown());
    EXPECT_FALSE(Slot(store, 1)->SelectShown());
    std::vector<nlohmann::json> got;
    for (auto& e : Events())
        if (e["name"] == "character_get") got.push_back(e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].dump().find("\"index\""), std::string::npos) << got[0].dump();
    // The reopened store covers the field again; closing it puts the new skin on the field.
    EXPECT_FALSE(field->Enabled());
    EXPECT_NE(store->Character(), nullptr);
    Input::BackKey();
    StepSeconds(0.5);
    EXPECT_FALSE(store->IsOpen());
    EXPECT_TRUE(field->Enabled());
    EXPECT_EQ(PlayerSkinName(), "Skin_03");
    LocalSkinData saved = SavedSkins();
    EXPECT_TRUE(saved.IsGetSkin(3));
    EXPECT_EQ(saved.CurrentSkinIndex(), 3);
}

TEST_F(SkinStore, RedDotFollowsTakeableSkinsWhenTheStoreCloses) {
    // Take every takeable skin; taking one may unlock more (skins to collect), so walk by index.
    for (size_t i = 0; i < Skins()->MissionCompleteList.size(); ++i)
        Skins()->GetSkin(Skins()->MissionCompleteList[i]);
    ASSERT_FALSE(Skins()->IsRedDot());
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    Tap(store->CloseButton());
    StepSeconds(0.5);
    EXPECT_FALSE(MainUI::Instance()->RedDot()->ActiveSelf());
    Skins()->MissionComplete(9);
    ASSERT_NE(OpenByShopButton(), nullptr);
    Tap(store->CloseButton());
    StepSeconds(0.5);
    EXPECT_TRUE(MainUI::Instance()->RedDot()->ActiveSelf());
}

TEST_F(SkinStore, ArrowsAndSwipesTurnThePagesAndTheDotsFollow) {
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    SkinScrollController* list = store->ScrollController();
    Tap(list->PageMoveButton(1));
    StepSeconds(1.5);
    EXPECT_EQ(list->CurrentPage(), 1);
    EXPECT_EQ(store->Dots()->LitDot(), 1);
    EXPECT_TRUE(list->PageMoveButton(0)->ActiveSelf());
    EXPECT_TRUE(list->PageMoveButton(1)->ActiveSelf());
    EXPECT_NE(Slot(store, 17), nullptr) << "the second page shows skins 17 to 32";
    // A quick swipe to the left turns to the last page of eight.
    Vector2 c = list->GetGameObject()->GetComponent<RectTransform>()->WorldRect().Center();
    Pointer(PointerPhase::Began, c);
    for (int i = 1; i <= 8; ++i) Pointer(PointerPhase::Moved, c + Vector2{-25.0f * i, 0});
    Pointer(PointerPhase::Ended, c + Vector2{-200, 0});
    StepSeconds(1.5);
    EXPECT_EQ(list->CurrentPage(), 2);
    EXPECT_EQ(store->Dots()->LitDot(), 2);
    EXPECT_TRUE(list->PageMoveButton(0)->ActiveSelf());
    EXPECT_FALSE(list->PageMoveButton(1)->ActiveSelf());
    EXPECT_NE(Slot(store, 40), nullptr);
    EXPECT_EQ(Slot(store, 41), nullptr);
    // Reopened, the store starts on the first page again.
    Tap(store->CloseButton());
    StepSeconds(0.5);
    ASSERT_NE(OpenByShopButton(), nullptr);
    EXPECT_EQ(list->CurrentPage(), 0);
    EXPECT_NE(Slot(store, 1), nullptr);
}

class SkinStoreWithoutAds : public SkinStore {
protected:
    SkinStoreWithoutAds() { options.ads = "error"; }
};

TEST_F(SkinStoreWithoutAds, AnAdThatCannotShowExplainsItselfAndGrantsNothing) {
    SkinStoreUI* store = OpenByShopButton();
    ASSERT_NE(store, nullptr);
    Tap(Slot(store, 3)->GetGameObject());
    ASSERT_TRUE(RunUntil([] { return MessageBox::Instance() && MessageBox::Instance()->IsShowing(); }, 3));
    // The network's own words are not for the player.
    EXPECT_EQ(MessageBox::Instance()->ShownText(), "No ads available right now.\nPlease try again later.");
    EXPECT_FALSE(Skins()->IsGetSkin(3));
    EXPECT_EQ(Skins()->CurrentSkinIndex(), 1);
    EXPECT_TRUE(Slot(store, 3)->AdShown());
    EXPECT_TRUE(store->IsOpen());
    StepSeconds(0.5);
    Tap(MessageBox::Instance()->ConfirmButton());
    StepSeconds(0.5);
    EXPECT_FALSE(MessageBox::Instance()->IsShowing());
    EXPECT_TRUE(store->IsOpen()) << "the message box takes the back key and the tap, not the store";
}

} // namespace
} // namespace Orvane
