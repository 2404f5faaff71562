/*
 * Checks how the game picks its starting language: from the --lang option if it names a known
 * language, else from the locale variables of the environment, else English. The choice takes two
 * steps, first from a locale name to a SystemLanguage and then to one of the game's own languages,
 * and several system languages share one game language. The environment is read through a
 * replaceable function, so these tests never depend on the machine they run on.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "localization/LanguageUtility.h"
#include "localization/SystemLanguage.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/Log.h"

namespace Orvane {
namespace {

class DeviceLanguageEnv : public ::testing::Test {
protected:
    void SetUp() override {
        _savedLang = EngineOptions::Current().lang;
        // The option outranks the environment, so a value left in it would hide what these tests
        // set up. TearDown puts it back.
        EngineOptions::Current().lang.clear();
        // The reader points into this fixture, which is why TearDown must remove it before the
        // fixture is destroyed.
        DeviceLanguage::SetEnvironmentReader([this](const char* name) -> const char* {
            auto it = _env.find(name);
            // Null for an unset variable, as getenv does. The returned pointer is good only until
            // that entry of the map changes.
            return it == _env.end() ? nullptr : it->second.c_str();
        });
    }
    void TearDown() override {
        DeviceLanguage::SetEnvironmentReader({});
        EngineOptions::Current().lang = _savedLang;
    }
    std::map<std::string, std::string> _env;
    std::string _savedLang;
};

TEST(DeviceLanguage, LocaleNamesMapToTheGameLanguage) {
    // Encoding and modifier suffixes do not affect the result. For Chinese a script outranks the
    // region: zh_HK gives Traditional, but zh-Hans-HK gives Simplified, and a bare zh counts as
    // Simplified. Languages without a counterpart in the game may go to a related one, such as
    // Latvian to Russian, or else to English.
    const std::pair<const char*, LanguageType> cases[] = {
        {"ko_KR.UTF-8", LanguageType::Korean},
        {"en_US.UTF-8", LanguageType::English},
        {"en_GB", LanguageType::English},
        {"ja_JP.eucJP", LanguageType::Japanese},
        {"zh_TW.UTF-8", LanguageType::ChineseTraditional},
        {"zh_HK", LanguageType::ChineseTraditional},
        {"zh-Hant", LanguageType::ChineseTraditional},
        {"zh_CN.GB18030", LanguageType::ChineseSimplified},
        {"zh_SG", LanguageType::ChineseSimplified},
        {"zh-Hans-HK", LanguageType::ChineseSimplified},
        {"zh", LanguageType::ChineseSimplified},
        {"id_ID", LanguageType::Indonesian},
        {"in", LanguageType::Indonesian},
        {"pt_BR.UTF-8", LanguageType::Portuguese},
        {"pt_PT", LanguageType::Portuguese},
        {"es_MX", LanguageType::Spanish},
        {"ru_RU.KOI8-R", LanguageType::Russian},
        {"de_AT", LanguageType::German},
        {"fr_CA", LanguageType::French},
        {"tr_TR", LanguageType::Turkish},
        {"it_IT@euro", LanguageType::Italian},
        {"th_TH.TIS-620", LanguageType::Thai},
        {"vi_VN", LanguageType::Vietnamese},
        {"uk_UA.UTF-8", LanguageType::English},
        {"lv_LV", LanguageType::Russian},
        {"lt_LT", LanguageType::Russian},
        {"be_BY", LanguageType::Russian},
        {"eu_ES", LanguageType::Spanish},
        {"ca_ES.UTF-8", LanguageType::Spanish},
        {"pl_PL", LanguageType::English},
        {"sr_RS@latin", LanguageType::English},
        {"ar_EG", LanguageType::English},
        {"af_ZA", LanguageType::English},
        {"C", LanguageType::English},
        {"C.UTF-8", LanguageType::English},
        {"POSIX", LanguageType::English},
        {"", LanguageType::English},
        {"xx_YY", LanguageType::English},
    };
    for (auto [locale, expected] : cases)
        EXPECT_EQ(LanguageUtility::LanguageForSystemLanguage(DeviceLanguage::FromLocale(locale)), expected) << locale;
}

TEST(DeviceLanguage, SystemLanguageTableOfAllFortyThreeValues) {
    using S = SystemLanguage;
    using L = LanguageType;
    // Lists just the values that do not become English; the loop takes a code absent from here as
    // one that must.
    const std::map<S, L> notEnglish = {
        {S::Basque, L::Spanish},         {S::Belarusian, L::Russian},   {S::Catalan, L::Spanish},
        {S::Chinese, L::ChineseSimplified}, {S::French, L::French},    {S::German, L::German},
        {S::Indonesian, L::Indonesian},  {S::Italian, L::Italian},      {S::Japanese, L::Japanese},
        {S::Korean, L::Korean},          {S::Latvian, L::Russian},      {S::Lithuanian, L::Russian},
        {S::Portuguese, L::Portuguese},  {S::Russian, L::Russian},      {S::Spanish, L::Spanish},
        {S::Thai, L::Thai},              {S::Turkish, L::Turkish},      {S::Vietnamese, L::Vietnamese},
        {S::ChineseSimplified, L::ChineseSimplified}, {S::ChineseTraditional, L::ChineseTraditional},
    };
    // Runs past both ends of the table, from -3 to 45, so codes outside the enum are shown to fall
    // back to English too.
    for (int code = -3; code <= 45; ++code) {
        auto s = static_cast<S>(code);
        auto it = notEnglish.find(s);
        L expected = it == notEnglish.end() ? L::English : it->second;
        EXPECT_EQ(LanguageUtility::LanguageForSystemLanguage(s), expected) << "code " << code;
    }
}

TEST_F(DeviceLanguageEnv, LcAllWinsOverLcMessagesOverLangOverLanguage) {
    // All four variables name different languages, so each answer shows which one was used. The
    // steps below take away the strongest one left each time.
    _env = {{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "ko_KR.UTF-8"}};
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::Korean);
    // An empty value counts as unset: the search moves on to LC_MESSAGES and does not stop at
    // English.
    _env["LC_ALL"] = "";
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::Japanese);
    _env.erase("LC_MESSAGES");
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::German);
    _env.erase("LANG");
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::French);
    _env.clear();
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::English);
}

TEST_F(DeviceLanguageEnv, LanguagePriorityListTakesItsFirstKnownEntry) {
    // The unknown "xx" is skipped, pt_BR is the first entry that is known, and "en" after it is
    // not reached.
    _env = {{"LANGUAGE", "xx:pt_BR:en"}};
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::Portuguese);
    // Empty entries between the colons are passed over as well.
    _env = {{"LANGUAGE", "::vi"}};
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::Vietnamese);
}

TEST_F(DeviceLanguageEnv, LangOptionOverridesTheEnvironment) {
    _env = {{"LC_ALL", "ko_KR.UTF-8"}};
    EngineOptions::Current().lang = "th";
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::Thai);
    EngineOptions::Current().lang = "zh-TW";
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::ChineseTraditional);
    // Ukrainian is a known language that the game shows in English. The answer is therefore
    // English, not the Korean still set in LC_ALL, which would be used if the option were unknown.
    EngineOptions::Current().lang = "uk";
    EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), LanguageType::English);
}

TEST_F(DeviceLanguageEnv, UnknownLangOptionSaysSoAndUsesTheDeviceLanguage) {
    // The field lines is the number of log lines expected about the option: 1 for an unknown
    // value, 0 for a known one. "C" is a valid locale name in the environment, but as an option it
    // is unknown, so the device's Japanese is used.
    struct Case {
        const char* lang;
        const char* lcAll;
        LanguageType expected;
        size_t lines;
    } cases[] = {
        {"xx", "ko_KR.UTF-8", LanguageType::Korean, 1},
        {"C", "ja_JP.UTF-8", LanguageType::Japanese, 1},
        {"../en", "th_TH", LanguageType::Thai, 1},
        {"xx", "", LanguageType::English, 1},
        {"ko", "th_TH", LanguageType::Korean, 0},
    };
    for (const Case& c : cases) {
        _env = {{"LC_ALL", c.lcAll}};
        EngineOptions::Current().lang = c.lang;
        // Started before the report and stopped in each round, so a case counts only its own
        // lines.
        Log::StartCapture();
        DeviceLanguage::ReportUnknownLangOption();
        // Asked for more than once (the options are made, then loaded): still the one line.
        EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), c.expected) << c.lang;
        EXPECT_EQ(LanguageUtility::GetDefaultLanguage(), c.expected) << c.lang;
        size_t lines = 0;
        // The comparison adds 0 or 1 for each captured line. The colon after the value makes the
        // whole value match, so a longer one that merely begins the same way is not counted.
        for (const auto& line : Log::Captured())
            lines += line.find(std::string("--lang ") + c.lang + ":") != std::string::npos;
        Log::StopCapture();
        EXPECT_EQ(lines, c.lines) << c.lang;
    }
}

TEST(LanguageTypes, ColumnsAndNames) {
    // The column heading in the text table and the display name differ for this language, so one
    // cannot stand in for the other.
    EXPECT_STREQ(LanguageTypes::ColumnName(LanguageType::Indonesian), "Indonesia");
    EXPECT_STREQ(LanguageTypes::Name(LanguageType::Indonesian), "Indonesian");
    // Values outside the real languages, Max and negative ones alike, read the English column,
    // while Name still gives Max its own name.
    EXPECT_STREQ(LanguageTypes::ColumnName(LanguageType::Max), "English");
    EXPECT_STREQ(LanguageTypes::ColumnName(static_cast<LanguageType>(-4)), "English");
    EXPECT_STREQ(LanguageTypes::Name(LanguageType::Max), "Max");
    EXPECT_STREQ(LanguageTypes::HanForms(LanguageType::ChineseTraditional), "zh-Hant");
}

} // namespace
} // namespace Orvane
