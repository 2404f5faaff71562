// The shipped Language table: every key in all fifteen languages, placeholders that agree, and every
// key that the other tables and the code use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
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

// Reads in binary mode, so line ends arrive exactly as stored. A file that cannot be opened gives
// an empty string, not an error, which is why callers check that they got something.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Parsed on the first call and then shared by the tests of this process, so treat the table as
// read-only.
std::shared_ptr<LanguageTable> Shipped() {
    static std::shared_ptr<LanguageTable> table = CSVUtility::DeserializeDictionary<std::string, LanguageCSVData>(
        ReadFile(std::string(EMBERTIDE_RESOURCE_DIR) + "/CSVData/Language.csv"), "Language");
    return table;
}

// Collects the argument numbers a text uses, without their formats: "{1} of {0:D2}" gives {"0",
// "1"}. Being a set, it ignores order and repeats, so a translation may move its placeholders
// around.
std::set<std::string> Placeholders(const std::string& text) {
    // Group 1 is the number; the optional part takes an alignment or format such as ",4" or ":D2"
    // up to the closing brace. Braces without digits, as in "{x}", do not match.
    static const std::regex re(R"(\{(\d+)(?:[,:][^}]*)?\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

TEST(LanguageTable, EveryKeyHasAllFifteenLanguagesFilled) {
    auto table = Shipped();
    // Without a lower limit, an empty table would pass the loop below.
    ASSERT_GT(table->Count(), 100u);
    static const std::regex keyShape("[A-Z][A-Z0-9_]*");
    for (const auto& [key, row] : *table) {
        EXPECT_TRUE(std::regex_match(key, keyShape)) << key;
        for (int t = 0; t < LanguageTypes::Count; ++t) {
            auto type = static_cast<LanguageType>(t);
            // The cell is optional: a row that is too short has no value, and an empty cell has an
            // empty one. Both fail here.
            const auto& cell = LanguageUtility::GetDescription(row, type);
            EXPECT_TRUE(cell && !cell->empty()) << key << " / " << LanguageTypes::ColumnName(type);
        }
    }
}

TEST(LanguageTable, PlaceholdersAgreeAcrossLanguages) {
    for (const auto& [key, row] : *Shipped()) {
        // English is the reference; a translation that drops or adds a number differs from this
        // set.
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
            // The two characters backslash and n are the one escape allowed. In "a\nb" the
            // backslash is at 1, n follows, and the search goes on at 3. A backslash at the end,
            // or before another character, fails.
            for (size_t i = cell.find('\\'); i != std::string::npos; i = cell.find('\\', i + 2))
                EXPECT_TRUE(i + 1 < cell.size() && cell[i + 1] == 'n') << key << ": lone backslash";
        }
}

TEST(LanguageTable, LanguageNamesAreEachWrittenInTheirOwnLanguage) {
    auto table = Shipped();
    // Ordered by LanguageType number, not by the columns of the table, since the index also builds
    // the key: 2 is Japanese and belongs to OPTION_POP_LANGUAGE_BUTTON_02.
    const char* own[LanguageTypes::Count] = {"한국어", "English", "日本語", "简体中文", "繁體中文",
                                             "Bahasa Indonesia", "Português", "Español", "Русский", "Deutsch",
                                             "Français", "Türkçe", "Italiano", "ไทย", "Tiếng Việt"};
    for (int i = 0; i < LanguageTypes::Count; ++i) {
        std::string key = CompositeFormat::Format("OPTION_POP_LANGUAGE_BUTTON_{0:D2}", {i});
        const LanguageCSVData* row = table->Find(key);
        // Stops here on a missing row, because the loop below dereferences it.
        ASSERT_NE(row, nullptr) << key;
        for (int t = 0; t < LanguageTypes::Count; ++t)
            EXPECT_EQ(LanguageUtility::GetDescription(*row, static_cast<LanguageType>(t)).value_or(""), own[i]) << key;
    }
}

TEST(LanguageTable, KeysTheGameNamesExist) {
    auto table = Shipped();
    std::vector<std::string> keys = {"MAIN_NOTICE_TITLE", "CONFIRM", "CANCEL", "YES", "NO", "RETURN_TO_TITLE_SEC_COUNT",
                                     "OPTION_LOG_OUT", "OFFLINE_MSG_02", "OPTION_LANGUAGE_CHANGE",
                                     "SAVE_FAILED_MSG"};
    // Adds SKIN_NAME_01 to SKIN_NAME_40; D2 pads the number to two digits.
    for (int i = 1; i <= 40; ++i) keys.push_back(CompositeFormat::Format("SKIN_NAME_{0:D2}", {i}));
    for (const auto& k : keys) EXPECT_TRUE(table->ContainsKey(k)) << k;
    // These two texts are formatted with one argument, so they must use number 0 and no other.
    EXPECT_EQ(Placeholders(table->Find("OPTION_LANGUAGE_CHANGE")->English().value_or("")), std::set<std::string>{"0"});
    EXPECT_EQ(Placeholders(table->Find("RETURN_TO_TITLE_SEC_COUNT")->English().value_or("")),
              std::set<std::string>{"0"});
}

using LanguageKeysOfTables = Testing::EngineTest;

// Loads the other tables through the manager and follows each text key they hold back to the
// Language table. The manager is a shared instance, so it is reset before the load and again at
// the end.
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
        // Contents holds only the front of the key and the variants count from 1: PUSH_CONTENTS_03
        // with a count of 2 needs PUSH_CONTENTS_03_01 and PUSH_CONTENTS_03_02.
        for (int i = 1; i <= n.ContentsCount(); ++i) {
            std::string key = n.Contents() + CompositeFormat::Format("_{0:D2}", {i});
            EXPECT_TRUE(table->ContainsKey(key)) << key;
        }
    }
    const CharacterSkinTable* skins = CSVDataManager::Instance()->CHARACTERSKININFO();
    ASSERT_NE(skins, nullptr);
    for (const auto& s : *skins) {
        // Built from the index in the skin table, so a newly added skin needs its name in the
        // Language table as well.
        std::string key = CompositeFormat::Format("SKIN_NAME_{0:D2}", {s.Index()});
        EXPECT_TRUE(table->ContainsKey(key)) << key;
    }
    CSVDataManager::Instance()->ResetForTests();
}

// Text keys written in the game's code: literals handed to the lookups, and literals that look like
// keys of the table's screens.
bool IsKeyShaped(const std::string& s) {
    // The underscore is required, so MAIN_LAST_DAY is collected but a single word such as CONFIRM
    // is not; KeysTheGameNamesExist lists such words by hand. The size test also makes reading
    // s[0] valid.
    if (s.size() < 3 || s.find('_') == std::string::npos || !(s[0] >= 'A' && s[0] <= 'Z')) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return s.back() != '_';  // keys built with a number ("..._{0:D2}") are checked by their own tests
}

// Catches keys that are not written directly inside a lookup call, for example ones kept in an
// array first. A new family of keys needs its prefix here to be found that way.
bool HasScreenPrefix(const std::string& s) {
    for (const char* p : {"MAIN_", "OPTION_", "GAMEOVER_", "NEXTDAY_", "GAMECLEAR_", "SKINBOX_", "SKINSTORE_",
                          "MISSION_DESC_", "PUSH_", "SKIN_NAME_", "TUTORIAL_", "AD_ERROR_", "RATE_", "POLICY_", "AGE_",
                          "SHARE_"})
        if (s.rfind(p, 0) == 0) return true;
    return false;
}

// Tells whether the literal opening at quote is the first argument of a lookup. It walks back over
// blanks to a "(" and then over the name before it; a literal after a comma is refused.
bool AfterLookup(const std::string& text, size_t quote) {
    size_t i = quote;
    while (i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\n' || text[i - 1] == '\t')) --i;
    if (i == 0 || text[i - 1] != '(') return false;
    size_t end = i - 1, start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_')) --start;
    // The walk stops at the first character that cannot be in a name, so for t->Language("...")
    // this is just "Language", whatever object the call is made on.
    std::string name = text.substr(start, end - start);
    return name == "GetDescription" || name == "GetDescriptionFormat" || name == "Language" || name == "T" ||
           name == "LocalizedLabel";
}

// Scans the .cpp and .h files under src for string literals, keeps those that are shaped like keys
// and either have a known prefix or stand in a lookup call, and looks each up in the shipped
// table.
TEST(LanguageTable, EveryKeyTheCodeUsesExists) {
    auto table = Shipped();
    std::set<std::string> used;
    std::filesystem::path src = std::string(EMBERTIDE_SOURCE_DIR) + "/src";
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = ReadFile(e.path());
        for (size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
            size_t close = text.find('"', q + 1);
            if (close == std::string::npos) break;
            std::string lit = text.substr(q + 1, close - q - 1);
            if (IsKeyShaped(lit) && (HasScreenPrefix(lit) || AfterLookup(text, q))) used.insert(lit);
            // Continues behind the closing quote; otherwise it would be taken for the start of the
            // next literal.
            q = close;
        }
    }
    // Guards against a scan that found nothing, which would let the loop below pass without a
    // check.
    EXPECT_FALSE(used.empty());
    for (const auto& k : used) EXPECT_TRUE(table->ContainsKey(k)) << k << " is used in code but not in the table";
}

} // namespace
} // namespace Orvane
