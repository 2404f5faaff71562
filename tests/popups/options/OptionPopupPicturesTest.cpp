// Pictures of the option popups for a person to look at:
// EMBERTIDE_SCREENSHOT_DIR=/tmp/x et_test_services --gtest_filter='*Pictures*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "localization/LanguageUtility.h"
#include "popups/options/LanguagePopup.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/OptionDataManager.h"
#include "popups/options/AgePopup.h"
#include "popups/options/NotificationPolicyPopup.h"
#include "support/OptionPopupsFixture.h"
#include "popups/options/SettingPopup.h"
#include "support/Pictures.h"
#include "popups/dialogs/MessageBox.h"

namespace Orvane {
namespace {

using OptionPopupPictures = Testing::OptionPopupsTest;

// Runs as one long session, in which each picture depends on the state the steps before it left
// behind.
TEST_F(OptionPopupPictures, PicturesOfSettingsLanguagesAgeAndNotice) {
    Testing::Pictures pictures;
    // Open() returns the reason when no pictures can be taken and an empty string on success, so
    // the test is skipped and doesn't fail.
    if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
    // Waits for animations to finish before taking the picture. A picture of something in motion
    // has to call Take() directly.
    auto shot = [&](const std::string& name) {
        StepSeconds(0.6);
        EXPECT_TRUE(pictures.Take(name));
    };
    SettingPopup* settings = SettingPopup::Instance();
    settings->OpenPopup();
    shot("settings");
    settings->OnClickSoundOption();
    shot("settings_sound_off");
    settings->OnClickLanguage();
    shot("languages");
    // Every name drawn from its own font, none with a missing glyph, checked as the rows scroll by.
    LangauageScrollController* list = LanguagePopup::Instance()->List();
    // A row can be live at more than one scroll position, so languages are collected in a set;
    // reaching the full count proves that the three positions covered the whole list.
    std::set<LanguageType> checked;
    // Position 1 is the top of the list and 0 its end.
    for (float pos : {1.0f, 0.5f, 0.0f}) {
        list->Scroll()->VerticalNormalizedPosition(pos);
        // Gives the list time to refill its rows before their labels are read.
        StepFrames(2);
        for (LangauageScrollItem* row : list->Rows()) {
            EXPECT_FALSE(row->LabelText()->MissingGlyphs()) << row->LabelText()->GetText();
            checked.insert(row->CurrentData());
        }
    }
    EXPECT_EQ(checked.size(), static_cast<size_t>(LanguageTypes::Count));
    // At the end of the list now, where Thai's row is live.
    LangauageScrollItem* thai = LanguagePopup::Instance()->Row(LanguageType::Thai);
    ASSERT_NE(thai, nullptr);
    thai->OnClickLanguage();
    shot("languages_question");
    // Takes the question away unanswered, so the next picture shows the list itself.
    MessageBoxUtility::MessageBoxClear();
    shot("languages_end");
    // Closed from the top down, the list before the settings it was opened from.
    LanguagePopup::Instance()->ClosePopUp(false);
    settings->ClosePopUp(false);
    StepSeconds(0.5);
    AgePopup::Instance()->Open();
    shot("age_not_chosen");
    // Entries count from zero, so entry 24 is age 25.
    AgePopup::Instance()->Wheel()->MoveTo(24);
    StepSeconds(1.5);
    shot("age_25");
    // On the way to the first entry, and there.
    AgePopup::Instance()->Wheel()->MoveTo(0);
    // Eight frames leave the wheel in mid-glide, which the wait in shot() would miss.
    StepFrames(8);
    EXPECT_TRUE(pictures.Take("age_gliding"));
    StepSeconds(1.5);
    shot("age_1");
    AgePopup::Instance()->Wheel()->MoveTo(24);
    StepSeconds(1.5);
    // Confirms age 25, which closes the popup before the notice opens.
    AgePopup::Instance()->OnClickCheckButton();
    StepSeconds(0.5);
    // Nobody waits for the answer here, so the callback is empty.
    NotificationPolicyPopup::Instance()->Open({});
    shot("notice");
    pictures.Close();
}

TEST_F(OptionPopupPictures, LanguagePicturesInKoreanJapaneseAndThai) {
    Testing::Pictures pictures;
    if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
    for (LanguageType t : {LanguageType::Korean, LanguageType::Japanese, LanguageType::Thai}) {
        // Set before the popup opens, so its texts come up in this language.
        OptionDataManager::Instance()->LanguageType(t);
        SettingPopup::Instance()->OpenPopup();
        StepSeconds(0.6);
        EXPECT_TRUE(pictures.Take(std::string("settings_") + LanguageTypes::Name(t)));
        SettingPopup::Instance()->ClosePopUp(false);
        StepSeconds(0.4);
        // The message box in the same language: its title, text and both buttons.
        MessageBoxUtility::MessageBoxConfirmCancel(LanguageUtility::GetDescriptionFormat("OPTION_LANGUAGE_CHANGE", "English"));
        StepSeconds(0.6);
        EXPECT_TRUE(pictures.Take(std::string("message_box_") + LanguageTypes::Name(t)));
        // The box is cleared before the next round switches the language, so no box with old texts
        // is left in the next picture.
        MessageBoxUtility::MessageBoxClear();
        StepSeconds(0.3);
    }
    pictures.Close();
}

} // namespace
} // namespace Orvane
