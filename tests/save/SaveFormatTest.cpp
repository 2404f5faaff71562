// Saves written by the desktop build after a whole game (tests/save/fixtures/desktop, default key).
// Every build must read them and, writing the same records again, produce the same bytes: so a save
// moves between the desktop and the browser in both directions. The browser build runs this too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/storage/FileUtil.h"
#include "save/LocalGameData.h"
#include "save/LocalSkinData.h"
#include "save/OffLineDataUtility.h"
#include "save/SaveSettings.h"

namespace Orvane {
namespace {

class SaveFormat : public ::testing::Test {
protected:
    // The default key, whatever key this machine's configuration names.
    void SetUp() override {
        if (const char* k = std::getenv(SaveSettings::kFileKeyEnv)) _oldKey = k;
        ::setenv(SaveSettings::kFileKeyEnv, SaveSettings::kDefaultFileKey, 1);
    }
    void TearDown() override {
        if (_oldKey) ::setenv(SaveSettings::kFileKeyEnv, _oldKey->c_str(), 1);
        else ::unsetenv(SaveSettings::kFileKeyEnv);
    }
    static OffLineDataUtility::Bytes Fixture(const std::string& name) {
        auto bytes = FileUtil::ReadFile(std::string(EMBERTIDE_SOURCE_DIR) + "/tests/save/fixtures/desktop/" + name);
        EXPECT_TRUE(bytes) << name;
        return bytes.value_or(OffLineDataUtility::Bytes{});
    }
    std::optional<std::string> _oldKey;
};

TEST_F(SaveFormat, DesktopGameRecordReadsBackAndWritesTheSameBytes) {
    const auto bytes = Fixture("GameData.data");
    auto json = OffLineDataUtility::DecodeRecord(bytes);
    ASSERT_TRUE(json);
    LocalGameData g = LocalGameData::FromJson(*json);
    EXPECT_EQ(g.GamePassCount(), 8);
    EXPECT_EQ(g.GameWinCount(), 1);
    EXPECT_EQ(g.AliveSec(), 146);
    EXPECT_TRUE(g.IsTutorialComplete());
    auto again = OffLineDataUtility::EncodeRecord(g.ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, bytes);
}

TEST_F(SaveFormat, DesktopSkinRecordReadsBackAndWritesTheSameBytes) {
    const auto bytes = Fixture("SkinData.data");
    auto json = OffLineDataUtility::DecodeRecord(bytes);
    ASSERT_TRUE(json);
    LocalSkinData s = LocalSkinData::FromJson(*json);
    EXPECT_EQ(s.MissionCompleteList, (std::vector<int32_t>{1, 2, 3, 6, 13, 23, 4, 8, 7, 10}));
    EXPECT_EQ(s.GetSkinList, (std::vector<int32_t>{1, 2, 4, 8, 7}));
    EXPECT_EQ(s.CurrentSkinIndex(), 1);
    auto again = OffLineDataUtility::EncodeRecord(s.ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, bytes);
}

} // namespace
} // namespace Orvane
