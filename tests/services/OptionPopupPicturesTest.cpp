// Pictures of the option popups for a person to look at:
// EMBERTIDE_SCREENSHOT_DIR=/tmp/x et_test_services --gtest_filter='*Pictures*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "localization/LanguagePopup.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/OptionDataManager.h"
#include "services/AgePopup.h"
#include "services/NotificationPolicyPopup.h"
#include "services/OptionPopupsFixture.h"
#include "services/SettingPopup.h"
#include "support/Pictures.h"
#include "ui/MessageBox.h"

namespace Orvane {
namespace {

using OptionPopupPictures = Testing::OptionPopupsTest;

// Walks through the popups in one session, so each one is closed before the next picture needs a
// clear screen.
TEST_F(OptionPopupPictures, PicturesOfSettingsLanguagesAgeAndNotice) {
    Testing::Pictures pictures;
    // Open answers with the reason why no pictures can be taken, or with an empty string when it
    // is ready. The reason skips the test instead of failing it.
    if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
    auto shot = [&](const std::string& name) {
        // Gives a popup or a change on it time to settle before the picture is taken.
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
    // Every name drawn from its own font, none with a missing glyph.
    for (int i = 0; i < LanguageTypes::Count; ++i) {
        LangauageScrollItem* row = LanguagePopup::Instance()->Row(static_cast<LanguageType>(i));
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->LabelText()->MissingGlyphs()) << row->LabelText()->GetText();
    }
    LanguagePopup::Instance()->Row(LanguageType::Thai)->OnClickLanguage();
    shot("languages_question");
    // Removes the question without answering it, so it does not cover the list in the next
    // picture.
    MessageBoxUtility::MessageBoxClear();
    // Position 0 is the end of the list, which brings the last languages into view.
    LanguagePopup::Instance()->List()->Scroll()->VerticalNormalizedPosition(0);
    shot("languages_end");
    LanguagePopup::Instance()->ClosePopUp(false);
    settings->ClosePopUp(false);
    StepSeconds(0.5);
    AgePopup::Instance()->Open();
    shot("age_not_chosen");
    // The wheel counts from zero: entry 24 is the one pictured as age 25. The wait lets the wheel
    // come to rest.
    AgePopup::Instance()->Wheel()->MoveTo(24);
    StepSeconds(1.5);
    shot("age_25");
    AgePopup::Instance()->OnClickCheckButton();
    StepSeconds(0.5);
    NotificationPolicyPopup::Instance()->Open({});
    shot("notice");
    pictures.Close();
}

TEST_F(OptionPopupPictures, LanguagePicturesInKoreanJapaneseAndThai) {
    Testing::Pictures pictures;
    if (std::string why = pictures.Open(E()); !why.empty()) GTEST_SKIP() << why;
    for (LanguageType t : {LanguageType::Korean, LanguageType::Japanese, LanguageType::Thai}) {
        // The language is set before the popup opens, so that it opens with its texts in that
        // language.
        OptionDataManager::Instance()->LanguageType(t);
        SettingPopup::Instance()->OpenPopup();
        StepSeconds(0.6);
        EXPECT_TRUE(pictures.Take(std::string("settings_") + LanguageTypes::Name(t)));
        SettingPopup::Instance()->ClosePopUp(false);
        StepSeconds(0.4);
    }
    pictures.Close();
}

} // namespace
} // namespace Orvane
