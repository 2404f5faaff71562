#include <gtest/gtest.h>

#include "data/MissionType.h"
#include "data/ParseUtility.h"
#include "data/ParsingExtensions.h"

namespace Orvane {
namespace {

TEST(ParseUtility, StrictNumbers) {
    EXPECT_EQ(ParseUtility::GetValue<int>("42"), 42);
    EXPECT_EQ(ParseUtility::GetValue<int>(" -3 "), -3);
    EXPECT_EQ(ParseUtility::GetValue<int64_t>("9000000000"), 9000000000);
    EXPECT_EQ(ParseUtility::GetValue<int16_t>("-32768"), -32768);
    EXPECT_EQ(ParseUtility::GetValue<uint8_t>("255"), 255);
    EXPECT_FLOAT_EQ(ParseUtility::GetValue<float>("2.5"), 2.5f);
    for (const char* bad : {"", "12abc", "1.5", "3000000000", "x"}) EXPECT_THROW(ParseUtility::GetValue<int>(bad), std::runtime_error) << bad;
    EXPECT_THROW(ParseUtility::GetValue<uint8_t>("256"), std::runtime_error);
    EXPECT_THROW(ParseUtility::GetValue<int16_t>("40000"), std::runtime_error);
    EXPECT_THROW(ParseUtility::GetValue<float>("fast"), std::runtime_error);
}

TEST(ParseUtility, BoolStringEnumAndOthers) {
    EXPECT_TRUE(ParseUtility::GetValue<bool>("TrUe"));
    EXPECT_FALSE(ParseUtility::GetValue<bool>("1"));
    EXPECT_FALSE(ParseUtility::GetValue<bool>("yes"));
    EXPECT_EQ(ParseUtility::GetValue<std::string>(" as is "), " as is ");
    EXPECT_EQ(ParseUtility::GetValue<MissionType>("GameShare"), MissionType::GameShare);
    EXPECT_EQ(ParseUtility::GetValue<MissionType>("9"), MissionType::HaveSkin);
    EXPECT_THROW(ParseUtility::GetValue<MissionType>("Nope"), std::runtime_error);
    // Types without a conversion give their zero value.
    EXPECT_EQ(ParseUtility::GetValue<double>("1.5"), 0.0);
    EXPECT_EQ(ParseUtility::GetValue<uint32_t>("7"), 0u);
}

TEST(ParsingExtensions, FallBackToTheDefault) {
    EXPECT_EQ(ParsingExtensions::Parse("12", int32_t(-1)), 12);
    EXPECT_EQ(ParsingExtensions::Parse("12abc", int32_t(-1)), -1);
    EXPECT_EQ(ParsingExtensions::Parse("-1", uint32_t(9)), 9u);
    EXPECT_EQ(ParsingExtensions::Parse("300", uint8_t(1)), 1);
    EXPECT_EQ(ParsingExtensions::Parse("-128", int8_t(0)), -128);
    EXPECT_DOUBLE_EQ(ParsingExtensions::Parse("1e3", 0.0), 1000.0);
    EXPECT_FLOAT_EQ(ParsingExtensions::Parse("nan", 4.0f), 4.0f);
    EXPECT_TRUE(ParsingExtensions::Parse("TRUE", false));
    EXPECT_FALSE(ParsingExtensions::Parse("False", true));
    EXPECT_TRUE(ParsingExtensions::Parse("maybe", true));
}

} // namespace
} // namespace Orvane
