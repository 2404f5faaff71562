/*
 * Checks the path from a key to the text shown: the table in use is asked first, then the shipped
 * one, and if both fail the key itself is returned. Small CSV tables built from kHeader and Row
 * are loaded by the fixture, so each expected cell can be read off the test. The language is
 * either passed in or taken from the options, and line breaks are put in before arguments are
 * filled in. The last tests call CompositeFormat directly, without tables.
 */
#include "localization/LanguageUtility.h"

#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "save/OptionDataManager.h"

namespace Orvane {
namespace {

using Lookup = Testing::LocalizationTest;

// Column names, then a line of column types. The columns do not follow the order of LanguageType:
// Japanese is third there but comes after Italian here, so reading cells by enum number would give
// wrong texts.
const std::string kHeader =
    "Key,Korean,English,Indonesia,ChineseSimplified,ChineseTraditional,Portuguese,Spanish,Russian,German,French,"
    "Turkish,Italian,Japanese,Thai,Vietnamese\n"
    "string,string,string,string,string,string,string,string,string,string,string,string,string,string,string,"
    "string\n";

// Builds a full row whose cells are the prefix plus a code for the column: Row("BOTH", "new-") has
// "new-de" under German. The codes must stay in the order of kHeader.
std::string Row(const std::string& key, const std::string& prefix) {
    std::string r = key;
    for (const char* c : {"ko", "en", "id", "zhs", "zht", "pt", "es", "ru", "de", "fr", "tr", "it", "ja", "th", "vi"})
        r += "," + prefix + c;
    return r + "\n";
}

TEST_F(Lookup, BackslashNInACellBecomesALineBreak) {
    // The doubled backslash puts the two characters backslash and n into the cell; a real line end
    // would finish the CSV row instead.
    LoadTables(kHeader, kHeader + "TWO,a\\nb,first\\nsecond\\n,x,x,x,x,x,x,x,x,x,x,x,x,x\n");
    EXPECT_EQ(LanguageUtility::GetDescription("TWO", LanguageType::English), "first\nsecond\n");
    EXPECT_EQ(LanguageUtility::GetDescription("TWO", LanguageType::Korean), "a\nb");
}

TEST_F(Lookup, KeyMissingFromTheTableInUseIsFoundInTheShippedTable) {
    // The first argument is the shipped table, the second the one in use. BOTH is in each, and the
    // one in use wins.
    LoadTables(kHeader + Row("OLD", "shipped-") + Row("BOTH", "shipped-"), kHeader + Row("BOTH", "new-"));
    EXPECT_EQ(LanguageUtility::GetDescription("OLD", LanguageType::German), "shipped-de");
    EXPECT_EQ(LanguageUtility::GetDescription("BOTH", LanguageType::German), "new-de");
}

TEST_F(Lookup, KeyInNeitherTableShowsTheKeyItself) {
    LoadTables(kHeader + Row("A", "x"), kHeader + Row("A", "y"));
    EXPECT_EQ(LanguageUtility::GetDescription("NOT_THERE", LanguageType::Thai), "NOT_THERE");
}

TEST_F(Lookup, WithoutTablesEveryKeyShowsItself) {
    EXPECT_EQ(LanguageUtility::GetDescription("CONFIRM", LanguageType::English), "CONFIRM");
    // The key comes back as the format, and as it has no placeholder the argument 3 leaves no
    // trace.
    EXPECT_EQ(LanguageUtility::GetDescriptionFormat("DAY", 3), "DAY");
}

TEST_F(Lookup, CellAbsentFromAShortRowShowsTheKeyAndAnEmptyCellShowsNothing) {
    // SHORT ends after the Indonesia column; EMPTY has an empty English cell.
    LoadTables(kHeader, kHeader + "SHORT,ko,en,id\nEMPTY,ko,,id,x,x,x,x,x,x,x,x,x,x,x,x\n");
    EXPECT_EQ(LanguageUtility::GetDescription("SHORT", LanguageType::Indonesian), "id");
    EXPECT_EQ(LanguageUtility::GetDescription("SHORT", LanguageType::Vietnamese), "SHORT");
    // An empty cell is a present value, so it does not fall back to the key as an absent one does.
    EXPECT_EQ(LanguageUtility::GetDescription("EMPTY", LanguageType::English), "");
}

TEST_F(Lookup, EveryLanguageReadsItsOwnColumn) {
    // With an empty prefix each cell is just its column's code, so a mixed-up column shows up by
    // name.
    LoadTables(kHeader, kHeader + Row("K", ""));
    const std::pair<LanguageType, const char*> cases[] = {
        {LanguageType::Korean, "ko"},      {LanguageType::English, "en"},
        {LanguageType::Japanese, "ja"},    {LanguageType::ChineseSimplified, "zhs"},
        {LanguageType::ChineseTraditional, "zht"}, {LanguageType::Indonesian, "id"},
        {LanguageType::Portuguese, "pt"},  {LanguageType::Spanish, "es"},
        {LanguageType::Russian, "ru"},     {LanguageType::German, "de"},
        {LanguageType::French, "fr"},      {LanguageType::Turkish, "tr"},
        {LanguageType::Italian, "it"},     {LanguageType::Thai, "th"},
        {LanguageType::Vietnamese, "vi"},
    };
    for (auto [type, cell] : cases) EXPECT_EQ(LanguageUtility::GetDescription("K", type), cell) << LanguageTypes::Name(type);
}

TEST_F(Lookup, MaxAndOutOfRangeValuesReadEnglish) {
    LoadTables(kHeader, kHeader + Row("K", ""));
    // Valid numbers are 0 to 14, so 15 is the first one past the end.
    for (int v : {15, 16, 99, -1, 1 << 30})
        EXPECT_EQ(LanguageUtility::GetDescription("K", static_cast<LanguageType>(v)), "en") << v;
    // The same fallback has to hold when the value comes from the options and not from an
    // argument.
    OptionDataManager::Instance()->LanguageType(LanguageType::Max);
    EXPECT_EQ(LanguageUtility::GetDescription("K"), "en");
}

TEST_F(Lookup, CurrentLanguageComesFromTheOptions) {
    // The prefix goes in front of each code, so DAY reads "{0} ja" in Japanese and becomes "7 ja"
    // with 7.
    LoadTables(kHeader, kHeader + Row("K", "") + Row("DAY", "{0} "));
    OptionDataManager::Instance()->LanguageType(LanguageType::Japanese);
    EXPECT_EQ(LanguageUtility::GetDescription("K"), "ja");
    EXPECT_EQ(LanguageUtility::GetDescriptionFormat("DAY", 7), "7 ja");
    OptionDataManager::Instance()->LanguageType(LanguageType::Thai);
    EXPECT_EQ(LanguageUtility::GetDescription("K"), "th");
}

TEST_F(Lookup, FormattingAppliesAfterTheLineBreaksAndKeepsBackslashesOfArguments) {
    LoadTables(kHeader, kHeader + "MSG,x,Change to {0}?\\nThe game restarts.,x,x,x,x,x,x,x,x,x,x,x,x,x\n");
    OptionDataManager::Instance()->LanguageType(LanguageType::English);
    // The argument contains a backslash followed by n. If line breaks were replaced after
    // formatting, the path C:\new would be torn in two.
    EXPECT_EQ(LanguageUtility::GetDescriptionFormat("MSG", "C:\\new"), "Change to C:\\new?\nThe game restarts.");
}

TEST(CompositeFormat, FillsPlaceholdersWithTheirFormats) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // The results follow .NET composite formatting. D3 counts digits without the sign, so -7 gives
    // -007; a positive width pads on the left and a negative one on the right; doubled braces
    // stand for one literal brace. The N0 value is too large for 32 bits, so it also shows that
    // wide integers survive.
    const Case cases[] = {
        {"{0}", {5}, "5"},
        {"{1} then {0}", {"a", "b"}, "b then a"},
        {"OPTION_POP_LANGUAGE_BUTTON_{0:D2}", {3}, "OPTION_POP_LANGUAGE_BUTTON_03"},
        {"{0:D2}", {14}, "14"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:N0}", {27300000000LL}, "27,300,000,000"},
        {"{0:F1}", {2.26}, "2.3"},
        {"{0}", {0.5}, "0.5"},
        {"{0,4}|{1,-3}|", {7, "ab"}, "   7|ab |"},
        {"{{0}} {0}", {1}, "{0} 1"},
        {"{0:X2}", {255}, "FF"},
        {"{0}", {true}, "True"},
        {"{0}", {std::string("한국어")}, "한국어"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
}

TEST(CompositeFormat, PlaceholderWithoutItsArgumentOrMalformedStaysAsWritten) {
    // Number 1 needs a second argument, so its placeholder stays visible in the text while number
    // 0 is still filled in.
    EXPECT_EQ(CompositeFormat::Format("{0} and {1}", {1}), "1 and {1}");
    EXPECT_EQ(CompositeFormat::Format("{x} {0", {1}), "{x} {0");
    EXPECT_EQ(CompositeFormat::Format("{-1}", {1}), "{-1}");
    EXPECT_EQ(CompositeFormat::Format("", {}), "");
}

TEST(CompositeFormat, AlignmentCountsCharactersNotBytes) {
    // The word has three characters but nine bytes in UTF-8. Width 4 leaves one space; counted in
    // bytes there would be none.
    EXPECT_EQ(CompositeFormat::Format("{0,4}", {"ไทย"}), " ไทย");
}

} // namespace
} // namespace Orvane
