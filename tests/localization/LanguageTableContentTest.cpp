// The shipped Language table: every key in all fifteen languages, placeholders that agree, and every
// key that the other tables and the code use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "data/CSVDataManager.h"
#include "data/CSVUtility.h"
#include "data/LanguageCSVData.h"
#include "localization/LanguageUtility.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<LanguageTable> Shipped() {
    static std::shared_ptr<LanguageTable> table = CSVUtility::DeserializeDictionary<std::string, LanguageCSVData>(
        ReadFile(std::string(EMBERTIDE_RESOURCE_DIR) + "/CSVData/Language.csv"), "Language");
    return table;
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex re(R"(\{(\d+)(?:[,:][^}]*)?\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

TEST(LanguageTable, EveryKeyHasAllFifteenLanguagesFilled) {
    auto table = Shipped();
    ASSERT_GT(table->Count(), 100u);
    static const std::regex keyShape("[A-Z][A-Z0-9_]*");
    for (const auto& [key, row] : *table) {
        EXPECT_TRUE(std::regex_match(key, keyShape)) << key;
        for (int t = 0; t < LanguageTypes::Count; ++t) {
            auto type = static_cast<LanguageType>(t);
            const auto& cell = LanguageUtility::GetDescription(row, type);
            EXPECT_TRUE(cell && !cell->empty()) << key << " / " << LanguageTypes::ColumnName(type);
        }
    }
}

TEST(LanguageTable, PlaceholdersAgreeAcrossLanguages) {
    for (const auto& [key, row] : *Shipped()) {
        std::set<std::string> english = Placeholders(row.English().value_or(""));
        for (int t = 0; t < LanguageTypes::Count; ++t) {
            auto type = static_cast<LanguageType>(t);
            EXPECT_EQ(Placeholders(LanguageUtility::GetDescription(row, type).value_or("")), english)
                << key << " / " << LanguageTypes::ColumnName(type);
        }
    }
}

TEST(LanguageTable, NoCellCarriesARawLineBreakOrStrayEscape) {
    for (const auto& [key, row] : *Shipped())
        for (int t = 0; t < LanguageTypes::Count; ++t) {
            std::string cell = LanguageUtility::GetDescription(row, static_cast<LanguageType>(t)).value_or("");
            EXPECT_EQ(cell.find('\r'), std::string::npos) << key;
            for (size_t i = cell.find('\\'); i != std::string::npos; i = cell.find('\\', i + 2))
                EXPECT_TRUE(i + 1 < cell.size() && cell[i + 1] == 'n') << key << ": lone backslash";
        }
}

TEST(LanguageTable, LanguageNamesAreEachWrittenInTheirOwnLanguage) {
    auto table = Shipped();
    const char* own[LanguageTypes::Count] = {"한국어", "English", "日本語", "简体中文", "繁體中文",
                                             "Bahasa Indonesia", "Português", "Español", "Русский", "Deutsch",
                                             "Français", "Türkçe", "Italiano", "ไทย", "Tiếng Việt"};
    for (int i = 0; i < LanguageTypes::Count; ++i) {
        std::string key = CompositeFormat::Format("OPTION_POP_LANGUAGE_BUTTON_{0:D2}", {i});
        const LanguageCSVData* row = table->Find(key);
        ASSERT_NE(row, nullptr) << key;
        for (int t = 0; t < LanguageTypes::Count; ++t)
            EXPECT_EQ(LanguageUtility::GetDescription(*row, static_cast<LanguageType>(t)).value_or(""), own[i]) << key;
    }
}

TEST(LanguageTable, KeysTheGameNamesExist) {
    auto table = Shipped();
    std::vector<std::string> keys = {"MAIN_NOTICE_TITLE", "CONFIRM", "CANCEL", "YES", "NO", "RETURN_TO_TITLE_SEC_COUNT",
                                     "OPTION_LOG_OUT", "OFFLINE_MSG_02", "OPTION_LANGUAGE_CHANGE"};
    for (int i = 1; i <= 40; ++i) keys.push_back(CompositeFormat::Format("SKIN_NAME_{0:D2}", {i}));
    for (const auto& k : keys) EXPECT_TRUE(table->ContainsKey(k)) << k;
    EXPECT_EQ(Placeholders(table->Find("OPTION_LANGUAGE_CHANGE")->English().value_or("")), std::set<std::string>{"0"});
    EXPECT_EQ(Placeholders(table->Find("RETURN_TO_TITLE_SEC_COUNT")->English().value_or("")),
              std::set<std::string>{"0"});
}

using LanguageKeysOfTables = Testing::EngineTest;

TEST_F(LanguageKeysOfTables, EveryKeyTheOtherTablesUseExists) {
    CSVDataManager::Instance()->ResetForTests();
    CSVDataManager::Instance()->DefaultLoadCSVData();
    CSVDataManager::Instance()->LoadCSVData(false);
    auto table = Shipped();
    const MissionTable* missions = CSVDataManager::Instance()->MISSIONINFO();
    ASSERT_NE(missions, nullptr);
    for (const auto& m : *missions) EXPECT_TRUE(table->ContainsKey(m.MissinoDesc())) << m.MissinoDesc();
    const NotificationInfoTable* pushes = CSVDataManager::Instance()->NOTIFICATIONINFO();
    ASSERT_NE(pushes, nullptr);
    for (const auto& n : *pushes) {
        EXPECT_TRUE(table->ContainsKey(n.Title())) << n.Title();
        for (int i = 1; i <= n.ContentsCount(); ++i) {
            std::string key = n.Contents() + CompositeFormat::Format("_{0:D2}", {i});
            EXPECT_TRUE(table->ContainsKey(key)) << key;
        }
    }
    const CharacterSkinTable* skins = CSVDataManager::Instance()->CHARACTERSKININFO();
    ASSERT_NE(skins, nullptr);
    for (const auto& s : *skins) {
        std::string key = CompositeFormat::Format("SKIN_NAME_{0:D2}", {s.Index()});
        EXPECT_TRUE(table->ContainsKey(key)) << key;
    }
    CSVDataManager::Instance()->ResetForTests();
}

// Text keys written in the game's code: literals handed to the lookups, and literals that look like
// keys of the table's screens.
TEST(LanguageTable, EveryKeyTheCodeUsesExists) {
    auto table = Shipped();
    static const std::regex call(
        R"((?:GetDescription|GetDescriptionFormat|Language|\bT)\(\s*"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)\")");
    static const std::regex prefixed(
        "\"((?:MAIN|OPTION|GAMEOVER|NEXTDAY|GAMECLEAR|SKINBOX|SKINSTORE|MISSION_DESC|PUSH|SKIN_NAME|TUTORIAL|"
        "AD_ERROR|RATE|POLICY|AGE|SHARE)_[A-Z0-9_]+)\"");
    std::set<std::string> used;
    std::filesystem::path src = std::string(EMBERTIDE_SOURCE_DIR) + "/src";
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = ReadFile(e.path());
        for (const std::regex* re : {&call, &prefixed})
            for (auto it = std::sregex_iterator(text.begin(), text.end(), *re); it != std::sregex_iterator(); ++it) {
                std::string key = (*it)[1];
                // Keys built with a number ("..._{0:D2}") are checked by their own tests.
                if (key.back() == '_') continue;
                used.insert(key);
            }
    }
    for (const auto& k : used) EXPECT_TRUE(table->ContainsKey(k)) << k << " is used in code but not in the table";
}

} // namespace
} // namespace Orvane
