/*
 * Checks the version type, the version declarations and the in-memory rules of the two save
 * records, without touching files. Versions are ordered by one rule and compared for equality by a
 * looser or stricter one, depending on the part, so several tests set the two side by side. The
 * record tests cover what resetting keeps and how lists are cleaned as they are read from JSON.
 */
#include <gtest/gtest.h>

#include "save/LocalGameData.h"
#include "save/LocalSkinData.h"
#include "save/ProtocolVersion.h"
#include "save/SerializableVersionAttribute.h"

namespace Orvane {
namespace {

// Two digits is a minimum, not a limit: 345 is written in full. The three-part form takes date,
// major and minor; a missing minor leaves the point with nothing after it.
TEST(ProtocolVersion, TextFormHasTwoDigitsEach) {
    EXPECT_EQ(ProtocolVersion(1, 0).ToString(), "01.00");
    EXPECT_EQ(ProtocolVersion(12, 345).ToString(), "12.345");
    EXPECT_EQ(ProtocolVersion(std::nullopt, 3, std::nullopt).ToString(), "03.");
}

// A later part counts only if the earlier ones tie: major 9 without a date still sorts before
// major 1 with one.
TEST(ProtocolVersion, OrdersByDateThenMajorThenImpliedMinor) {
    using V = ProtocolVersion;
    EXPECT_LT(V(1, 9), V(2, 0));
    EXPECT_LT(V(1, 0), V(1, 1));
    EXPECT_LT(V(std::nullopt, std::nullopt, 5), V(std::nullopt, 0, 0)) << "missing major sorts first";
    EXPECT_LT(V(std::nullopt, 9, 9), V(20260101, 1, 0)) << "missing date sorts first";
    EXPECT_LT(V(20250101, 9, 9), V(20260101, 1, 0));
    EXPECT_EQ(V(std::nullopt, 1, std::nullopt) <=> V(1, 0), std::strong_ordering::equal) << "implied minor 0";
}

// Equality does not follow the ordering. A missing minor ties with 0 in <=> but is unequal under
// ==, while two dates sort apart and still compare equal. Code that sorts and then removes equal
// neighbours has to allow for both.
TEST(ProtocolVersion, EqualityNeedsTheSameMinorPresence) {
    using V = ProtocolVersion;
    EXPECT_EQ(V(1, 0), V(1, 0));
    EXPECT_EQ(V(std::nullopt, 1, std::nullopt), V(std::nullopt, 1, std::nullopt));
    EXPECT_NE(V(std::nullopt, 1, std::nullopt), V(1, 0)) << "a missing minor is not a 0 minor for equality";
    EXPECT_NE(V(1, 0), V(2, 0));
    EXPECT_EQ(V(20250101, 1, 0), V(20260101, 1, 0)) << "the date takes no part in equality";
}

// The two 1.2 entries collapse to the first one's text, "b"; "again" is lost. Numbers here are
// unpadded, unlike in ProtocolVersion's text form.
TEST(SerializableVersionAttribute, SupportedVersionsAreUniqueAndAscending) {
    std::vector<SerializableVersionAttribute> d = {{1, 2, "b"}, {1, 0, "a"}, {1, 2, "again"}, {0, 9, "old"}};
    auto v = SerializableVersionAttribute::SupportedVersions(d);
    EXPECT_EQ(v, (std::vector<ProtocolVersion>{ProtocolVersion(0, 9), ProtocolVersion(1, 0),
                                               ProtocolVersion(1, 2)}));
    EXPECT_EQ(SerializableVersionAttribute::ToString(d), "0.9-old,1.0-a,1.2-b");
    EXPECT_EQ(SerializableVersionAttribute::ToString({}), "Null");
}

TEST(SerializableVersionAttribute, GameRecordDeclaresOnePointZero) {
    auto v = SerializableVersionAttribute::SupportedVersions(LocalGameData::SerializableVersions());
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], ProtocolVersion(1, 0));
    EXPECT_EQ(SerializableVersionAttribute::ToString(LocalSkinData::SerializableVersions()), "Null");
}

// The red dot shows because skins 4 and 2 are complete but not owned.
TEST(LocalSkinData, ListsKeepOrderWithoutDuplicates) {
    LocalSkinData s;
    s.MissionComplete(4);
    s.MissionComplete(2);
    s.MissionComplete(4);
    EXPECT_EQ(s.MissionCompleteList, (std::vector<int32_t>{4, 2}));
    EXPECT_TRUE(s.IsMissionComplete(2));
    EXPECT_FALSE(s.IsGetSkin(2));
    EXPECT_TRUE(s.IsRedDot());
    s.CurrentSkinIndex(4);
    s.Clear();
    EXPECT_TRUE(s.MissionCompleteList.empty());
    EXPECT_EQ(s.CurrentSkinIndex(), 4) << "Clear leaves the worn skin";
}

TEST(LocalGameData, DefaultDataResetsOnlyTheUserInfo) {
    LocalGameData g;
    g.GetUserInfoData().AuthProvider = Provider::Guest;
    g.GetUserInfoData().UserAge = 30;
    g.GetUserInfoData().UUID = "x";
    g.IsTutorialComplete(true);
    g.DefaultData();
    EXPECT_EQ(g.GetUserInfoData(), LocalUserInfoData{});
    EXPECT_TRUE(g.IsTutorialComplete());
}

// Each entry must be an integer that fits 32 bits. The text "2" is dropped, and so is 4294967296,
// which would turn into 0 if it were cut to 32 bits; -5 fits and stays.
TEST(LocalGameData, DuplicateAndForeignListEntriesAreCleanedOnLoad) {
    auto s = LocalSkinData::FromJson(SaveJson::Json::parse(R"({"GetSkinList":[1,1,"2",3,4294967296,-5]})"));
    EXPECT_EQ(s.GetSkinList, (std::vector<int32_t>{1, 3, -5}));
}

} // namespace
} // namespace Orvane
