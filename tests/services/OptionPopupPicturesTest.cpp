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

namespace Orvane {
namespace {

using OptionPopupPictures = Testing::OptionPopupsTest;

TEST_F(OptionPopupPictures, PicturesOfSettingsLanguagesAgeAndNotice) {
    const char* dir = std::getenv("EMBERTIDE_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set EMBERTIDE_SCREENSHOT_DIR to take the pictures";
    RenderConfig cfg;
    cfg.kind = RenderBackendKind::Offscreen;
    std::unique_ptr<RenderSystem> render = RenderSystem::Create(cfg);
    if (!render->Draws()) GTEST_SKIP() << "no offscreen GL context here";
    E().AddSubsystem(render.get());
    auto shot = [&](const std::string& name) {
        StepSeconds(0.6);
        EXPECT_TRUE(render->Screenshot(std::string(dir) + "/" + name + ".png"));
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
    LanguagePopup::Instance()->List()->Scroll()->VerticalNormalizedPosition(0);
    shot("languages_end");
    LanguagePopup::Instance()->ClosePopUp(false);
    settings->ClosePopUp(false);
    StepSeconds(0.5);
    AgePopup::Instance()->Open();
    shot("age_not_chosen");
    AgePopup::Instance()->Wheel()->MoveTo(24);
    StepSeconds(1.5);
    shot("age_25");
    AgePopup::Instance()->OnClickCheckButton();
    StepSeconds(0.5);
    NotificationPolicyPopup::Instance()->Open({});
    shot("notice");
    E().RemoveSubsystem(render.get());
}

TEST_F(OptionPopupPictures, LanguagePicturesInKoreanJapaneseAndThai) {
    const char* dir = std::getenv("EMBERTIDE_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set EMBERTIDE_SCREENSHOT_DIR to take the pictures";
    RenderConfig cfg;
    cfg.kind = RenderBackendKind::Offscreen;
    std::unique_ptr<RenderSystem> render = RenderSystem::Create(cfg);
    if (!render->Draws()) GTEST_SKIP() << "no offscreen GL context here";
    E().AddSubsystem(render.get());
    for (LanguageType t : {LanguageType::Korean, LanguageType::Japanese, LanguageType::Thai}) {
        OptionDataManager::Instance()->LanguageType(t);
        SettingPopup::Instance()->OpenPopup();
        StepSeconds(0.6);
        EXPECT_TRUE(render->Screenshot(std::string(dir) + "/settings_" + LanguageTypes::Name(t) + ".png"));
        SettingPopup::Instance()->ClosePopUp(false);
        StepSeconds(0.4);
    }
    E().RemoveSubsystem(render.get());
}

} // namespace
} // namespace Orvane
