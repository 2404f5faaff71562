/*
 * Checks which language a start ends up with, given a faked device locale, the lang option and a
 * stored choice, and that the matching font is loaded. The fixture registers the startup step and
 * replaces the environment reader, so a test fills _env first and only then touches GameManager or
 * the options. These settings are process-wide, which is why TearDown puts them back.
 */
#include "localization/LocalizationStartup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "localization/FontUtility.h"
#include "localization/LanguageService.h"
#include "localization/LanguageUtility.h"
#include "platform/engine/EngineOptions.h"
#include "platform/render/TextShaper.h"
#include "save/OptionDataManager.h"
#include "support/EngineFixture.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"
#include "support/RunServices.h"

namespace Orvane {
namespace {

class LocalizationStart : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _context.Language(_language);
        _savedLang = EngineOptions::Current().lang;
        // An option left over from the run would win over the device locale, so it is saved above
        // and cleared here.
        EngineOptions::Current().lang.clear();
        // The returned pointer refers to text inside _env and lasts only until that entry changes.
        // The reader also holds this fixture, so TearDown has to remove it.
        DeviceLanguage::SetEnvironmentReader([this](const char* name) -> const char* {
            auto it = _env.find(name);
            return it == _env.end() ? nullptr : it->second.c_str();
        });
        LocalizationStartup::Register();
    }
    void TearDown() override {
        GameManager::SetStartupStep(GameManager::StartupStep::Fonts, nullptr);
        TextShaper::DefaultLanguage("en");
        DeviceLanguage::SetEnvironmentReader({});
        EngineOptions::Current().lang = _savedLang;
        EngineTest::TearDown();
    }
    std::map<std::string, std::string> _env;
    std::string _savedLang;
    GameContext _context;
    Testing::RunServices _services{_context};
    LanguageService _language;
};

TEST_F(LocalizationStart, FirstStartTakesTheDeviceLanguageAndLoadsItsFont) {
    _env = {{"LANG", "th_TH.UTF-8"}};
    // Asking for the manager is what sets the start going; the locale must already be in _env by
    // now.
    GameManager::Instance();
    EXPECT_EQ(OptionDataManager::Instance()->LanguageType(), LanguageType::Thai);
    EXPECT_TRUE(FontUtility::LoadedDone());
    EXPECT_EQ(FontUtility::Instance()->CurrentFontType(), LanguageType::Thai);
    EXPECT_EQ(FontUtility::Instance()->CurrentFont()->Name(), "Font/NotoSerifThai-Bold");
}

TEST_F(LocalizationStart, LangOptionSetsTheLanguageOfAFirstStartOnly) {
    _env = {{"LANG", "de_DE.UTF-8"}};
    EngineOptions::Current().lang = "ja";
    OptionDataManager::Instance()->LoadOptionData();
    EXPECT_EQ(OptionDataManager::Instance()->LanguageType(), LanguageType::Japanese);
    // A stored choice wins over the device and the option from then on.
    OptionDataManager::Instance()->LanguageType(LanguageType::Korean);
    OptionDataManager::Instance()->SaveOptionData();
    // Reopening makes the next load read what was saved. The option still says ja and the device
    // de, so Korean can only come from the store.
    GameContext::Current().Saves().ReopenOptions();
    OptionDataManager::Instance()->LoadOptionData();
    EXPECT_EQ(OptionDataManager::Instance()->LanguageType(), LanguageType::Korean);
}

TEST_F(LocalizationStart, UkrainianDeviceStartsInEnglishLatvianInRussianBasqueInSpanish) {
    const std::pair<const char*, LanguageType> cases[] = {
        {"uk_UA.UTF-8", LanguageType::English}, {"lv_LV.UTF-8", LanguageType::Russian},
        {"eu_ES.UTF-8", LanguageType::Spanish}};
    for (auto [locale, expected] : cases) {
        _env = {{"LC_ALL", locale}};
        // The test saves nothing between rounds, so after reopening, each locale is judged as a
        // first start.
        GameContext::Current().Saves().ReopenOptions();
        EXPECT_EQ(OptionDataManager::Instance()->LanguageType(), expected) << locale;
    }
}

} // namespace
} // namespace Orvane
