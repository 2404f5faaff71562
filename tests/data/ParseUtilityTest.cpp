/*
 * Compares the ways in which text becomes a value and how each one reports bad input. ParseUtility
 * throws, ParsingExtensions returns the default passed by the caller, and the CSVConvert parsers
 * return an empty optional. The last test holds the double parser against strtod, bit for bit.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/CSVConvert.h"
#include "data/MissionType.h"
#include "data/ParseUtility.h"
#include "data/ParsingExtensions.h"

namespace Orvane {
namespace {

TEST(ParseUtility, StrictNumbers) {
    EXPECT_EQ(ParseUtility::GetValue<int>("42"), 42);
    // Spaces around the number are allowed, but the rest of the text must be the number and
    // nothing else.
    EXPECT_EQ(ParseUtility::GetValue<int>(" -3 "), -3);
    EXPECT_EQ(ParseUtility::GetValue<int64_t>("9000000000"), 9000000000);
    EXPECT_EQ(ParseUtility::GetValue<int16_t>("-32768"), -32768);
    EXPECT_EQ(ParseUtility::GetValue<uint8_t>("255"), 255);
    EXPECT_FLOAT_EQ(ParseUtility::GetValue<float>("2.5"), 2.5f);
    // 3000000000 is well formed but above the int limit of 2147483647. It throws and does not
    // wrap.
    for (const char* bad : {"", "12abc", "1.5", "3000000000", "x"})
        EXPECT_THROW(ParseUtility::GetValue<int>(bad), std::runtime_error) << bad;
    EXPECT_THROW(ParseUtility::GetValue<uint8_t>("256"), std::runtime_error);
    EXPECT_THROW(ParseUtility::GetValue<int16_t>("40000"), std::runtime_error);
    EXPECT_THROW(ParseUtility::GetValue<float>("fast"), std::runtime_error);
}

TEST(ParseUtility, BoolStringEnumAndOthers) {
    EXPECT_TRUE(ParseUtility::GetValue<bool>("TrUe"));
    EXPECT_FALSE(ParseUtility::GetValue<bool>("1"));
    // A bool conversion does not throw on unknown words: what is not "true" in some case is false.
    EXPECT_FALSE(ParseUtility::GetValue<bool>("yes"));
    EXPECT_EQ(ParseUtility::GetValue<std::string>(" as is "), " as is ");
    EXPECT_EQ(ParseUtility::GetValue<MissionType>("GameShare"), MissionType::GameShare);
    EXPECT_EQ(ParseUtility::GetValue<MissionType>("9"), MissionType::HaveSkin);
    EXPECT_THROW(ParseUtility::GetValue<MissionType>("Nope"), std::runtime_error);
    // Types without a conversion give their zero value.
    EXPECT_EQ(ParseUtility::GetValue<double>("1.5"), 0.0);
    // uint32_t counts as a type without a conversion, so even a valid "7" gives 0 and no error.
    EXPECT_EQ(ParseUtility::GetValue<uint32_t>("7"), 0u);
}

TEST(ParsingExtensions, FallBackToTheDefault) {
    EXPECT_EQ(ParsingExtensions::Parse("12", int32_t(-1)), 12);
    EXPECT_EQ(ParsingExtensions::Parse("12abc", int32_t(-1)), -1);
    // The sign is refused for an unsigned type, so the default 9 comes back and not a wrapped
    // 4294967295.
    EXPECT_EQ(ParsingExtensions::Parse("-1", uint32_t(9)), 9u);
    EXPECT_EQ(ParsingExtensions::Parse("300", uint8_t(1)), 1);
    EXPECT_EQ(ParsingExtensions::Parse("-128", int8_t(0)), -128);
    EXPECT_DOUBLE_EQ(ParsingExtensions::Parse("1e3", 0.0), 1000.0);
    EXPECT_FLOAT_EQ(ParsingExtensions::Parse("nan", 4.0f), 4.0f);
    EXPECT_TRUE(ParsingExtensions::Parse("TRUE", false));
    EXPECT_FALSE(ParsingExtensions::Parse("False", true));
    // Only true and false are recognised, in any case. Other words leave the default as it was.
    EXPECT_TRUE(ParsingExtensions::Parse("maybe", true));
}

} // namespace
} // namespace Orvane

namespace Orvane {
namespace {

TEST(DecimalParse, MatchesTheCLibraryOnTableLikeNumbers) {
    // Picked for hard rounding. 9007199254740993 is 2^53 + 1, halfway between two doubles, 1e22 is
    // the last power of ten a double holds exactly, and 4.9e-324 is the smallest positive double.
    // 1e-400 underflows to zero and still counts as parsed.
    const char* samples[] = {"0.1",
                             "180",
                             "-0.25",
                             "3.14159",
                             "1.5e2",
                             ".5",
                             "5.",
                             "123456789012345678",
                             "12345678901234567890123",
                             "0.000001234",
                             "9007199254740993",
                             "1e22",
                             "1e23",
                             "2.2250738585072014e-308",
                             "4.9e-324",
                             "1e-400",
                             "0.30000000000000004"};
    for (const char* s : samples) {
        auto v = CSVConvert::TryParseDouble(s);
        ASSERT_TRUE(v) << s;
        // Compares for equality, not closeness, so an error in the last bit fails.
        EXPECT_EQ(*v, std::strtod(s, nullptr)) << s;
    }
    EXPECT_FALSE(CSVConvert::TryParseDouble("1e999"));
    // 1e39 fits a double but is above the float limit of about 3.4e38. Overflow gives no value,
    // not infinity.
    EXPECT_FALSE(CSVConvert::TryParseFloat("1e39"));
    // strtod would accept 0x10, inf and nan; this parser takes plain decimal notation only.
    for (const char* bad : {"", ".", "e5", "1e", "0x10", "inf", "nan", "1,5", "--1", "+-1", "1.2.3"})
        EXPECT_FALSE(CSVConvert::TryParseDouble(bad)) << bad;
    EXPECT_EQ(*CSVConvert::TryParseFloat("0.1"), 0.1f);
}

} // namespace
} // namespace Orvane
