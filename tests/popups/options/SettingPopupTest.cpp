/*
 * Works the settings popup by its buttons and separates what a switch does at once from what waits
 * until the popup goes. Volumes and off markers change with the tap, while saving, cancelling
 * notifications and asking for permission happen on closing or when the popup is destroyed. Tests
 * therefore check the option manager or the sound source right after a tap, and the disk after
 * Close(). Scheduling notifications is left to a separate update call, which stands for the next
 * start. The language list opened from the popup is tested here too, with its refilled rows and
 * its place above the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/AudioAnalysis.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "popups/options/LanguagePopup.h"
#include "platform/audio/AudioClip.h"
#include "platform/input/Input.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/OptionDataManager.h"
#include "services/NotificationManager.h"
#include "popups/dialogs/MessageBox.h"
#include "popups/options/SettingPopup.h"
#include "support/OptionPopupsFixture.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane {
namespace {

namespace LN = LocalNotifications;

class SettingPopupTest : public Testing::OptionPopupsTest {
protected:
    void SetUp() override {
        OptionPopupsTest::SetUp();
        popup = SettingPopup::Instance();
        ASSERT_NE(popup, nullptr);
    }
    // A failed assertion in this helper ends the helper, not the test that called it. The same
    // holds for Close().
    void Open() {
        popup->OpenPopup();
        StepSeconds(0.3);
        ASSERT_TRUE(popup->IsOpen());
    }
    void Close() {
        Tap(popup->CloseButton());
        StepSeconds(0.3);
        ASSERT_FALSE(popup->IsOpen());
    }
    SceneBase* Scene() { return GameManager::SceneCtr()->GetScene<SceneBase>(); }
    // Builds a new store on every call, so the values are read from the saved file and not from
    // the option manager.
    static PreferenceStore Disk() { return PreferenceStore(PreferenceStore::DefaultPath()); }
    SettingPopup* popup = nullptr;
};

TEST_F(SettingPopupTest, SwitchingSoundOffSilencesTheMusicAtOnceAndStaysOffAfterARestart) {
    SoundManager::Instance()->Play(FXSound::Main_BGM, AudioType::BGM, 1, true);
    Open();
    StepSeconds(0.5);
    Tap(popup->SoundButton());
    EXPECT_TRUE(popup->OffMarkerShown(MainOption::MA_SOUND));
    EXPECT_EQ(OptionDataManager::Instance()->EffectVloume(), 0.0f);
    EXPECT_EQ(OptionDataManager::Instance()->BGMVloume(), 0.0f);
    StepSeconds(0.1);
    // Comes to about 0.93 seconds into the recording. The silent part is measured from 0.1 seconds
    // later, about 1.03, which keeps the moment of switching out of it.
    double switchedAt = 0.4 + 0.5 + 2 / 60.0;
    StepSeconds(0.8);
    // The output is closed before its recording is loaded, so that the file is complete.
    audio->Close();
    auto clip = AudioClip::LoadFile(wav);
    ASSERT_TRUE(clip);
    int ch = clip->Channels();
    const int rate = AudioFormat::kSampleRate;
    auto before = Testing::MonoOf(clip->Buffer(), ch, int64_t(0.4 * rate), int64_t(0.8 * rate));
    auto after = Testing::MonoOf(clip->Buffer(), ch, int64_t((switchedAt + 0.1) * rate));
    // An empty stretch would say nothing about silence.
    ASSERT_FALSE(after.empty());
    // The average level shows that music was there, while the check for silence uses the peak, so
    // that a single loud sample is enough to fail it.
    EXPECT_GT(Testing::Rms(before), 0.01) << "the music played before";
    EXPECT_LT(Testing::Peak(after), 1e-4) << "and is silent after the switch";

    Close();  // the options are saved when the popup closes
    PreferenceStore disk = Disk();
    // The default of -1 keeps a missing key from passing as a stored zero.
    EXPECT_EQ(disk.GetFloat("EffectVloume", -1), 0.0f);
    EXPECT_EQ(disk.GetFloat("BGMVloume", -1), 0.0f);
    // Reopening and loading again stand in for a restart, so the volume and the marker checked
    // below come from what was saved.
    GameContext::Current().Saves().ReopenOptions();
    OptionDataManager::Instance()->LoadOptionData();
    EXPECT_EQ(OptionDataManager::Instance()->EffectVloume(), 0.0f);
    Open();
    EXPECT_TRUE(popup->OffMarkerShown(MainOption::MA_SOUND)) << "the switch shows the stored state";
}

TEST_F(SettingPopupTest, TheSoundSwitchTurnsAnyAudibleVolumeOffAndSilenceFullyOn) {
    // The effect volume alone decides the direction, and both volumes then get the same value.
    // With effects at 0.4 and music at 1.0 the tap turns both to 0; with effects at 0 and music at
    // 0.7 it turns both to 1.
    struct Case {
        float effect, bgm;
        float expected;
    } cases[] = {{1.0f, 1.0f, 0.0f}, {0.4f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.7f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        OptionDataManager::Instance()->EffectVloume(c.effect);
        OptionDataManager::Instance()->BGMVloume(c.bgm);
        // Opened after the volumes are set, because the marker has to show the state found on
        // opening.
        Open();
        EXPECT_EQ(popup->OffMarkerShown(MainOption::MA_SOUND), !(c.effect > 0));
        Tap(popup->SoundButton());
        EXPECT_EQ(OptionDataManager::Instance()->EffectVloume(), c.expected);
        EXPECT_EQ(OptionDataManager::Instance()->BGMVloume(), c.expected);
        EXPECT_EQ(popup->OffMarkerShown(MainOption::MA_SOUND), c.expected == 0.0f);
        AudioSource* bgm = SoundManager::Instance()->GetAudioSource(AudioType::BGM);
        ASSERT_NE(bgm, nullptr);
        // The sound source has to follow as well, not just the stored option.
        EXPECT_EQ(bgm->Volume(), c.expected);
        Close();
    }
}

TEST_F(SettingPopupTest, SwitchingNotificationsOffCancelsThePendingOnesWhenThePopupCloses) {
    OptionDataManager::Instance()->LocalPush(true);
    NotificationSchedule::UpdatePush();
    // Scheduling needs a few frames before the pending list can be counted.
    StepFrames(3);
    ASSERT_EQ(LN::PendingNow().size(), 17u);
    Open();
    EXPECT_FALSE(popup->OffMarkerShown(MainOption::MA_LOCAL_PUSH));
    Tap(popup->NotiButton());
    EXPECT_TRUE(popup->OffMarkerShown(MainOption::MA_LOCAL_PUSH));
    EXPECT_FALSE(OptionDataManager::Instance()->LocalPush());
    // Until the popup closes the switch can still be turned back without losing the schedule.
    EXPECT_EQ(LN::PendingNow().size(), 17u) << "nothing is cancelled before the popup closes";
    Close();
    EXPECT_TRUE(LN::PendingNow().empty());
    // A missing key would read as -1, so 0 proves that the option was written as off.
    EXPECT_EQ(Disk().GetInt("LocalPush", -1), 0);
    // The next start with notifications off schedules nothing.
    NotificationSchedule::UpdatePush();
    StepFrames(3);
    EXPECT_TRUE(LN::PendingNow().empty());
}

TEST_F(SettingPopupTest, SwitchingNotificationsOnAsksForPermissionAndTheNextStartSchedulesAgain) {
    // Both starting conditions are asserted, so the permission and the stored option seen later
    // must come from this test's tap.
    ASSERT_FALSE(OptionDataManager::Instance()->LocalPush());
    ASSERT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::NotDetermined);
    Open();
    Tap(popup->NotiButton());
    EXPECT_FALSE(popup->OffMarkerShown(MainOption::MA_LOCAL_PUSH));
    Close();
    // The answer to the permission request arrives a few frames after the popup has closed.
    StepFrames(3);
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::Authorized) << "asked when the popup closed";
    EXPECT_TRUE(LN::PendingNow().empty()) << "switching on schedules nothing by itself";
    EXPECT_EQ(Disk().GetInt("LocalPush", -1), 1);
    NotificationSchedule::UpdatePush();  // what the next start does
    StepFrames(3);
    EXPECT_EQ(LN::PendingNow().size(), 17u);
}

// The scene may go with the settings still open (a language change, the end of the game): what
// closing applies is applied then.
TEST_F(SettingPopupTest, SettingsGoneWhileOpenStillSaveAndAskForPermission) {
    ASSERT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::NotDetermined);
    Open();
    Tap(popup->NotiButton());
    ASSERT_TRUE(popup->IsOpen());
    // Destroys the popup without its close button or animation, so the usual closing path never
    // runs.
    DestroyImmediate(popup->GetGameObject());
    // Read before another frame is stepped: the options have to be saved during the destruction
    // itself.
    EXPECT_EQ(Disk().GetInt("LocalPush", -1), 1);
    StepFrames(3);
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::Authorized);
}

TEST_F(SettingPopupTest, TheBackKeyClosesTheLanguageListFirstThenTheSettings) {
    Open();
    Tap(popup->LanguageButton());
    StepSeconds(0.3);
    LanguagePopup* lang = LanguagePopup::Instance();
    ASSERT_TRUE(lang->IsOpen());
    // The list lies on top of the settings, and both count as open popups.
    EXPECT_EQ(Scene()->PopUpCount(), 2);
    Scene()->CheckEscape();
    StepSeconds(0.3);
    EXPECT_FALSE(lang->IsOpen());
    EXPECT_TRUE(popup->IsOpen()) << "one back key closes only the newest popup";
    Scene()->CheckEscape();
    StepSeconds(0.3);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Scene()->PopUpCount(), 0);
}

TEST_F(SettingPopupTest, TheLanguageListKeepsOnlyTheRowsInViewAndRefillsThemWhileScrolling) {
    // With Thai as the current language, exactly the Thai row may carry the mark, wherever its
    // cell is reused.
    OptionDataManager::Instance()->LanguageType(LanguageType::Thai);
    Open();
    Tap(popup->LanguageButton());
    StepSeconds(0.3);
    LangauageScrollController* list = LanguagePopup::Instance()->List();
    ASSERT_EQ(list->Data().size(), static_cast<size_t>(LanguageTypes::Count));
    // The rows that can reach into the view and half a row of margin at each end at once.
    float view = list->GetGameObject()->GetComponent<RectTransform>()->GetRect().height;
    // A view 300 high with rows of 100 would give ceil(400 / 100) + 1 = 5: the view and two
    // half-row margins span four rows, and one more can reach in when the rows lie across the
    // edges.
    size_t most = static_cast<size_t>(std::ceil((view + list->_baseHeight) / list->_baseHeight)) + 1;
    // If all rows fitted into the view, the limit on cells would hold without any reuse.
    ASSERT_LT(most, static_cast<size_t>(LanguageTypes::Count)) << "the list is longer than its view";
    ASSERT_FALSE(list->Rows().empty());
    EXPECT_EQ(list->Rows().front()->CurrentData(), LanguageType::Korean) << "opened at the top";
    std::set<LanguageType> seen;
    size_t maxLive = 0;
    // Runs after every scroll step. A refilled row must show the name and mark of its new
    // language, with nothing left from the one it held before.
    auto look = [&] {
        maxLive = std::max(maxLive, list->LiveCells().size());
        for (LangauageScrollItem* row : list->Rows()) {
            seen.insert(row->CurrentData());
            EXPECT_EQ(row->LabelText()->GetText(), LanguagePopup::LanguageName(row->CurrentData()));
            EXPECT_EQ(row->ShowsCurrent(), row->CurrentData() == LanguageType::Thai);
        }
    };
    // Down to the end and back up in small steps.
    for (int i = 0; i <= 40; ++i) {
        // Goes from 1 down to 0 and back: i = 5 gives 0.75, i = 20 gives 0, i = 30 gives 0.5 and i
        // = 40 gives 1 again.
        list->Scroll()->VerticalNormalizedPosition(1 - (i <= 20 ? i : 40 - i) / 20.0f);
        StepFrames(1);
        look();
        if (i == 20) {
            EXPECT_EQ(list->Rows().back()->CurrentData(), LanguageType::Vietnamese) << "the end shows the last row";
            // A row that only exists at the end works like any other.
            Tap(LanguagePopup::Instance()->Row(LanguageType::Vietnamese)->GetGameObject());
            EXPECT_TRUE(MessageBox::Instance()->IsShowing());
            // Clears the question unanswered, so the way back up runs without a box over the list.
            MessageBoxUtility::MessageBoxClear();
            StepFrames(1);
        }
    }
    // Every language has to appear in some row during the walk, even though few rows are live at a
    // time.
    EXPECT_EQ(seen.size(), static_cast<size_t>(LanguageTypes::Count));
    EXPECT_LE(maxLive, most);
    EXPECT_LE(list->CreatedCellCount(), static_cast<int>(most)) << "rows are refilled, not made anew";
    EXPECT_EQ(list->Rows().front()->CurrentData(), LanguageType::Korean);
}

TEST_F(SettingPopupTest, TheLanguageButtonNamesTheCurrentLanguageInItself) {
    for (LanguageType t : {LanguageType::English, LanguageType::Korean, LanguageType::Thai}) {
        OptionDataManager::Instance()->LanguageType(t);
        Open();
        EXPECT_EQ(popup->LanguageButtonText(), LanguagePopup::LanguageName(t));
        // rfind with position 0 looks at the start of the text alone, so a result of 0 would mean
        // that the label shows an untranslated key.
        EXPECT_NE(popup->LanguageButtonText().rfind("OPTION_", 0), 0u) << "a name, not a key";
        Close();
    }
}

} // namespace
} // namespace Orvane
