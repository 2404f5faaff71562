// The settings reached from the HUD of the real game: the first-start notification notice, a
// language change that reloads the in-game scene, and what a later start skips.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/GameWiring.h"
#include "gameplay/HudBuilder.h"
#include "gameplay/MainUI.h"
#include "popups/options/LanguagePopup.h"
#include "localization/LanguageUtility.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "save/OptionDataManager.h"
#include "scenes/StartupScenes.h"
#include "popups/options/NotificationPolicyPopup.h"
#include "popups/options/SettingPopup.h"
#include "support/GameStartupFixture.h"
#include "popups/dialogs/MessageBox.h"
#include "support/Pictures.h"

namespace Orvane {
namespace {

namespace LN = LocalNotifications;

// Plays the settings through pointer events on the real HUD and popups, then checks stored options
// and pending notifications. Each test calls Start itself, so it can prepare stored answers or a
// renderer before the game boots.
class SettingsFlow : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        // Notification state is global to the process, so it is cleared on both sides of a test;
        // leftovers would spoil the counts of pending notifications.
        LN::Reset();
    }
    void TearDown() override {
        LN::Reset();
        GameStartupTest::TearDown();
    }
    void Start() {
        InstallGame(*game);
        Boot(AppOptions{}, game->Hooks().buildInGameField);
    }
    // True once the start group is visible and the scene has finished its start steps. The null
    // checks matter because this is polled during boot and scene reloads, when the HUD or scene
    // may not exist.
    bool ReadyShown() {
        MainUI* m = MainUI::Instance();
        return m && m->GameReadyGroup() && m->GameReadyGroup()->ActiveInHierarchy() && InGameScene::Instance() &&
               InGameScene::Instance()->StartSceneDone();
    }
    bool NoticeOpen() { return NotificationPolicyPopup::Instance() && NotificationPolicyPopup::Instance()->IsOpen(); }
    // Presses and releases at the centre of the button's current rectangle, then steps 0.3 seconds
    // so the click and what it opens can take effect. A failed ASSERT leaves only this helper: the
    // failure is recorded, but the calling test goes on.
    void Tap(GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy()) << button->Name();
        Vector2 p = button->GetComponent<RectTransform>()->WorldRect().Center();
        EventSystem::Current()->QueuePointer(4, PointerPhase::Began, p);
        EventSystem::Current()->QueuePointer(4, PointerPhase::Ended, p);
        StepSeconds(0.3);
    }
    std::string StartCaption() {
        // The search includes inactive children, so the caption is found even while its object is
        // hidden. No text gives an empty string.
        Text* t = HudBuilder::StartButton()->GetGameObject()->GetComponentInChildren<Text>(true);
        return t ? t->GetText() : "";
    }
};

TEST_F(SettingsFlow, TheNoticeComesAtTheFirstStartAndAgreeingSchedulesTheDailyNotifications) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return NoticeOpen(); }, 10));
    // Half a second passes with the notice open, so the check below shows a start-up that is held
    // back and not merely slow.
    StepSeconds(0.5);
    EXPECT_FALSE(ReadyShown()) << "the start-up waits for the answer";
    Tap(NotificationPolicyPopup::Instance()->AgreementToggle()->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    EXPECT_TRUE(OptionDataManager::Instance()->CheckPolicy());
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::Authorized);
    StepFrames(3);
    // The same count is expected in two tests further down, so a change to the daily schedule has
    // to be made in all three.
    EXPECT_EQ(LN::PendingNow().size(), 17u);
}

TEST_F(SettingsFlow, NotAgreeingAsksNoPermissionAndSchedulesNothing) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return NoticeOpen(); }, 10));
    StepSeconds(0.5);
    Tap(NotificationPolicyPopup::Instance()->LaterButton());
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    StepFrames(3);
    EXPECT_FALSE(OptionDataManager::Instance()->CheckPolicy());
    // NotDetermined means that permission was never asked for, which a refusal would not leave
    // behind.
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::NotDetermined);
    EXPECT_TRUE(LN::PendingNow().empty());
}

TEST_F(SettingsFlow, ALaterStartWithTheNoticeAnsweredSkipsItAndRebuildsTheSchedule) {
    // Has to come before Start, because the boot decides from the stored answer whether to open
    // the notice.
    NoticeAnsweredEarlier(true);
    Start();
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    EXPECT_FALSE(NoticeOpen());
    StepFrames(3);
    EXPECT_EQ(LN::PendingNow().size(), 17u);
}

TEST_F(SettingsFlow, ChoosingKoreanInTheListReloadsTheGameInKoreanWithoutTheFirstStartSteps) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return NoticeOpen(); }, 10));
    StepSeconds(0.5);
    Tap(NotificationPolicyPopup::Instance()->LaterButton());  // not agreeing: the notice stays unanswered
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    // Compared with the language table and not a literal, so rewording the caption does not break
    // the test.
    EXPECT_EQ(StartCaption(), LanguageUtility::GetDescription("MAIN_START", LanguageType::English));

    Tap(HudBuilder::SettingButton()->GetGameObject());
    ASSERT_TRUE(SettingPopup::Instance()->IsOpen());
    Tap(SettingPopup::Instance()->LanguageButton());
    LanguagePopup* list = LanguagePopup::Instance();
    ASSERT_TRUE(list->IsOpen());
    // Choosing the language in use must neither ask nor get in the way: the Korean row is tapped
    // next without reopening the list.
    Tap(list->Row(LanguageType::English)->GetGameObject());
    EXPECT_FALSE(MessageBox::Instance()->IsShowing()) << "the current language asks nothing";
    Tap(list->Row(LanguageType::Korean)->GetGameObject());
    ASSERT_TRUE(MessageBox::Instance()->IsShowing());
    EXPECT_NE(MessageBox::Instance()->ShownText().find("한국어"), std::string::npos);
    // Follows the present HUD and turns false once that HUD is destroyed. Without it the wait
    // below could end at once, because ReadyShown is still true for the old scene.
    Ref<MainUI> oldHud(MainUI::Instance());
    Tap(MessageBox::Instance()->ConfirmButton());
    // A new store reads the saved file, not the option held in memory. Korean is 0, so the default
    // of -1 tells a missing key from the right value.
    EXPECT_EQ(PreferenceStore(PreferenceStore::DefaultPath()).GetInt("LanguageType", -1), 0) << "saved at once";

    ASSERT_TRUE(RunUntil([&] { return !oldHud && ReadyShown(); }, 15)) << "the scene was built anew";
    EXPECT_EQ(StartCaption(), LanguageUtility::GetDescription("MAIN_START", LanguageType::Korean));
    // Also rules out that both languages share one text, which would let the check above pass
    // without any change.
    EXPECT_NE(StartCaption(), LanguageUtility::GetDescription("MAIN_START", LanguageType::English));
    // The notice was left unanswered, so it would show up again here if those steps were repeated.
    EXPECT_FALSE(NoticeOpen()) << "the first-start steps do not run again after a language change";
    EXPECT_FALSE(SettingPopup::Instance()->IsOpen());
    Tap(HudBuilder::SettingButton()->GetGameObject());
    EXPECT_EQ(SettingPopup::Instance()->LanguageButtonText(), "한국어");
}

// The language list reloads the scene with the settings still open: switching notifications off
// there must still cancel what is pending, as closing the settings would.
TEST_F(SettingsFlow, NotificationsSwitchedOffBeforeALanguageChangeAreCancelled) {
    NoticeAnsweredEarlier(true);
    Start();
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    StepFrames(3);
    // Makes sure there is something to cancel; otherwise the empty list at the end would prove
    // nothing.
    ASSERT_EQ(LN::PendingNow().size(), 17u);
    Tap(HudBuilder::SettingButton()->GetGameObject());
    Tap(SettingPopup::Instance()->NotiButton());
    // The button flips the setting, so this confirms it was on before the tap. The settings popup
    // is deliberately not closed from here on.
    ASSERT_FALSE(OptionDataManager::Instance()->LocalPush());
    Tap(SettingPopup::Instance()->LanguageButton());
    Tap(LanguagePopup::Instance()->Row(LanguageType::Korean)->GetGameObject());
    ASSERT_TRUE(MessageBox::Instance()->IsShowing());
    Ref<MainUI> oldHud(MainUI::Instance());
    Tap(MessageBox::Instance()->ConfirmButton());
    // Waits for the old HUD to go and the new one to be ready, so the checks below look at the
    // state after the reload.
    ASSERT_TRUE(RunUntil([&] { return !oldHud && ReadyShown(); }, 15));
    StepFrames(3);
    EXPECT_TRUE(LN::PendingNow().empty());
    // 0 is a stored "off"; -1 would mean that the choice was never written.
    EXPECT_EQ(PreferenceStore(PreferenceStore::DefaultPath()).GetInt("LocalPush", -1), 0);
}

// The reverse case: after "later" the setting is off and permission has not been asked for. One
// tap switches it on, and the reload has to bring up the request although the settings were never
// closed by hand.
TEST_F(SettingsFlow, NotificationsSwitchedOnBeforeALanguageChangeAskForPermission) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return NoticeOpen(); }, 10));
    StepSeconds(0.5);
    Tap(NotificationPolicyPopup::Instance()->LaterButton());
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    Tap(HudBuilder::SettingButton()->GetGameObject());
    Tap(SettingPopup::Instance()->NotiButton());
    // Stops here if the tap switched the setting off instead, since the rest relies on it being
    // on.
    ASSERT_TRUE(OptionDataManager::Instance()->LocalPush());
    Tap(SettingPopup::Instance()->LanguageButton());
    Tap(LanguagePopup::Instance()->Row(LanguageType::Japanese)->GetGameObject());
    Ref<MainUI> oldHud(MainUI::Instance());
    Tap(MessageBox::Instance()->ConfirmButton());
    ASSERT_TRUE(RunUntil([&] { return !oldHud && ReadyShown(); }, 15));
    StepFrames(3);
    // Had the request been lost in the reload, the status would still be NotDetermined, as it is
    // after declining the notice.
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::Authorized);
    EXPECT_EQ(PreferenceStore(PreferenceStore::DefaultPath()).GetInt("LocalPush", -1), 1);
}

// Pictures of the option popups over the game itself:
// EMBERTIDE_SCREENSHOT_DIR=/tmp/x et_test_app --gtest_filter='*SettingsPictures*'
TEST_F(SettingsFlow, SettingsPicturesOverTheGame) {
    Testing::Pictures pictures;
    // An empty string means pictures can be taken; otherwise it holds the reason, which becomes
    // the skip message. Checked before Start, so a skipped run does not boot the game.
    if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
    // Waits half a second so that the popup just opened can settle. A picture that fails is
    // reported without stopping the ones after it.
    auto shot = [&](const char* name) {
        StepSeconds(0.5);
        EXPECT_TRUE(pictures.Take(name));
    };
    Start();
    ASSERT_TRUE(RunUntil([&] { return NoticeOpen(); }, 10));
    shot("game_notice");
    Tap(NotificationPolicyPopup::Instance()->AgreementToggle()->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    Tap(HudBuilder::SettingButton()->GetGameObject());
    shot("game_settings");
    Tap(SettingPopup::Instance()->LanguageButton());
    shot("game_languages");
    Tap(LanguagePopup::Instance()->Row(LanguageType::Japanese)->GetGameObject());
    shot("game_language_confirm");
    Tap(MessageBox::Instance()->ConfirmButton());
    ASSERT_TRUE(RunUntil([&] { return ReadyShown(); }, 15));
    StepSeconds(1);
    shot("game_ready_japanese");
    // Closed here while the engine is still running, ahead of TearDown.
    pictures.Close();
}

} // namespace
} // namespace Orvane
