// Save files from outside the game's own hand: absurd nesting, absurd size, numbers past their fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SaveTestSupport.h"
#include "platform/engine/Log.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane::Testing {
namespace {

// Counts lines, not occurrences, so a line that holds the text twice adds one. The callers expect
// exactly 1, which catches both a silent load and a repeated warning.
int WarningsMentioning(const std::string& needle) {
    int n = 0;
    for (const auto& line : Log::Captured())
        n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

TEST_F(SaveTest, DeeplyNestedSaveStartsFreshAndIsKeptAside) {
    // The brackets balance, so the text is well-formed JSON and only its depth of 200000 can make
    // the load give up.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    struct Case {
        std::string path;
        std::string json;
    };
    // The second case puts a good _aliveSec of 5 ahead of the deep part; the 0 expected below
    // shows that fields before the nesting are not kept either.
    const Case cases[] = {
        {SkinPath(), "{\"MissionCompleteList\":" + deep + "}"},
        {GamePath(), "{\"_aliveSec\":5,\"_userInfoData\":{\"UUID\":" + deep + "}}"},
    };
    for (const Case& c : cases) {
        GameContext::Current().Saves().ReopenRecords();
        auto bytes = Sealed(c.json);
        WriteRaw(c.path, bytes);
        Log::StartCapture();
        M().LoadOfflineData();
        // One warning per round: the other record is absent in the first round, and in the second
        // it is the well-formed one saved at the end of the first.
        EXPECT_EQ(WarningsMentioning("nests deeper than"), 1) << c.path;
        Log::StopCapture();
        EXPECT_EQ(M().PlayGameData()->AliveSec(), 0) << "started fresh";
        EXPECT_TRUE(M().SkinData()->MissionCompleteList.empty());
        auto kept = KeptCopies(c.path);
        ASSERT_EQ(kept.size(), 1u) << c.path;
        EXPECT_TRUE(kept[0] == bytes);
        // The game goes on saving over it.
        ASSERT_TRUE(M().SaveGameData());
        ASSERT_TRUE(M().SaveSkinData());
        // A load returns false when it read the file and true when it had to start a new record,
        // as with the oversized save below.
        EXPECT_FALSE(M().LoadGameData());
        EXPECT_FALSE(M().LoadSkinData());
        EXPECT_EQ(KeptCopies(c.path).size(), 1u) << "the saves leave it";
    }
}

// The file holds no sealed record at all, so the size warning shows that the length is checked
// before the content.
TEST_F(SaveTest, OversizedSaveIsMovedAsideUnread) {
    FileUtil::EnsureDirectory(GamePath().substr(0, GamePath().find_last_of('/')));
    // Sparse: large on paper, nothing to write.
    { std::ofstream(GamePath(), std::ios::binary); }
    std::filesystem::resize_file(GamePath(), 80u << 20);
    Log::StartCapture();
    EXPECT_TRUE(M().LoadGameData());
    EXPECT_EQ(WarningsMentioning("larger than"), 1);
    Log::StopCapture();
    EXPECT_FALSE(FileUtil::Exists(GamePath()));
    auto kept = KeptNames(GamePath());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(kept[0]), 80u << 20);
    ASSERT_TRUE(M().SaveGameData());
    EXPECT_EQ(KeptNames(GamePath()), kept) << "the next save leaves it";
    EXPECT_EQ(std::filesystem::file_size(kept[0]), 80u << 20);
}

TEST_F(SaveTest, CountersPastTheirFieldSaturateAndNegativeCountsReadZero) {
    struct Case {
        const char* text;
        int32_t count;    // what a counter (_aliveSec, ...) reads
        int32_t index;    // what a plain number (_currentSkinIndex) reads
    };
    constexpr int32_t max = 2147483647, min = -2147483647 - 1;
    // A counter clamps to 0..max, a plain number to min..max: 2147483648 reads max in both rather
    // than wrapping to min, and -1 reads 0 as a counter but -1 as an index. 1e10 is also a float,
    // yet past the range it saturates, while 1e3 reads 0 and not 1000.
    const Case cases[] = {
        {"12", 12, 12},
        {"0", 0, 0},
        {"2147483647", max, max},
        {"2147483648", max, max},
        {"4294967296", max, max},
        {"9223372036854775807", max, max},
        {"18446744073709551615", max, max},
        {"123456789012345678901234567890", max, max}, // past 64 bits: read as a float
        {"1e10", max, max},
        {"-1", 0, -1},
        {"-2147483648", 0, min},
        {"-2147483649", 0, min},
        {"-9223372036854775808", 0, min},
        {"-1e30", 0, min},
        {"1e3", 0, 0},   // a fraction or exponent in range is of the wrong type, as before
        {"2.5", 0, 0},
        {"\"7\"", 0, 0},
    };
    for (const Case& c : cases) {
        GameContext::Current().Saves().ReopenRecords();
        const std::string v = c.text;
        // One text goes into all the counters at once, UserAge in its nested object included. The
        // key _gameOuntCount is the spelling that GameOutCount() reads.
        WriteRaw(GamePath(), Sealed("{\"_gamePassCount\":" + v + ",\"_gameWinCount\":" + v +
                                    ",\"_continueCount\":" + v + ",\"_gameShareCount\":" + v +
                                    ",\"_aliveSec\":" + v + ",\"_gameOuntCount\":" + v +
                                    ",\"_userInfoData\":{\"UserAge\":" + v + "}}"));
        WriteRaw(SkinPath(), Sealed("{\"_currentSkinIndex\":" + v + "}"));
        // False proves that the file was read, so a 0 below comes from the value's own rule and
        // not from a fresh record.
        EXPECT_FALSE(M().LoadGameData()) << v;
        EXPECT_FALSE(M().LoadSkinData()) << v;
        const LocalGameData& g = *M().PlayGameData();
        EXPECT_EQ(g.GamePassCount(), c.count) << v;
        EXPECT_EQ(g.GameWinCount(), c.count) << v;
        EXPECT_EQ(g.ContinueCount(), c.count) << v;
        EXPECT_EQ(g.GameShareCount(), c.count) << v;
        EXPECT_EQ(g.AliveSec(), c.count) << v;
        EXPECT_EQ(g.GameOutCount(), c.count) << v;
        EXPECT_EQ(g.GetUserInfoData().UserAge, c.count) << v;
        EXPECT_EQ(M().SkinData()->CurrentSkinIndex(), c.index) << v;
    }
}

TEST_F(SaveTest, SaturatedCounterIsWrittenBackInTheSameFormat) {
    WriteRaw(GamePath(), Sealed(R"({"_aliveSec":99999999999,"_gamePassCount":-3})"));
    EXPECT_FALSE(M().LoadGameData());
    ASSERT_TRUE(M().SaveGameData());
    // The search texts include the space after the colon and the comma, so they pin the layout as
    // well as the clamped values: 99999999999 became 2147483647 and -3 became 0.
    std::string text = Opened(GamePath());
    EXPECT_NE(text.find("\"_aliveSec\": 2147483647,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"_gamePassCount\": 0,"), std::string::npos) << text;
    GameContext::Current().Saves().ReopenRecords();
    EXPECT_FALSE(M().LoadGameData());
    EXPECT_EQ(M().PlayGameData()->AliveSec(), 2147483647);
}

} // namespace
} // namespace Orvane::Testing
