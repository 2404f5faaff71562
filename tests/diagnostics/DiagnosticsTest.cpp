// Console lines with their time stamp and tag, log files with their line form and rotation, and the
// frame-time overlay's text.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagnostics/CommonDebug.h"
#include "diagnostics/CommonLog.h"
#include "diagnostics/FPSDisplay.h"
#include "diagnostics/LogSystem.h"
#include "platform/engine/Log.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/WallClock.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, so a test that looks for missing text should also look for text that must be there.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fixes the clock and sends log files to the test's own folder, so whole lines can be compared,
// time stamp included.
class Diagnostics : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before any log is opened, since logs without a folder of their own go to
        // state/logs under this root.
        StoragePaths::SetRootOverride(DataDir());
        Log::StartCapture();
        // 1 February 2024, 9:05:07.003 local time.
        std::tm tm{};
        // Years count from 1900 and months from 0, so month 1 is February. Day and month differ,
        // which shows their order in the stamps.
        tm.tm_year = 2024 - 1900;
        tm.tm_mon = 1;
        tm.tm_mday = 1;
        tm.tm_hour = 9;
        tm.tm_min = 5;
        tm.tm_sec = 7;
        // A negative value lets mktime work out whether daylight saving time applies.
        tm.tm_isdst = -1;
        // mktime gives whole seconds, so the 3 milliseconds are added afterwards.
        WallClock::SetVirtualStart(std::chrono::system_clock::from_time_t(std::mktime(&tm)) +
                                   std::chrono::milliseconds(3));
    }
    // The logs are closed while the test's folder is still the storage root. Filter and size
    // limits are static and would otherwise carry over into the next test.
    void TearDown() override {
        CommonDebug::SetTagFilter({});
        Log::StopCapture();
        CommonLog::UserLog().End();
        CommonLog::SystemLog().End();  // it opened under this test's folder
        LogSystem::MaxFileBytes = 1024 * 1024;
        LogSystem::KeptFiles = 3;
        EngineTest::TearDown();
        StoragePaths::SetRootOverride("");
    }
    // Counts lines, not hits: a line that holds the text twice adds 1.
    size_t CapturedWith(const std::string& needle) {
        size_t n = 0;
        for (const std::string& l : Log::Captured())
            n += l.find(needle) != std::string::npos;
        return n;
    }
};

TEST_F(Diagnostics, ConsoleLinesCarryTheDateAndTimeInBrackets) {
    CommonDebug::Log("hello");
    ASSERT_FALSE(Log::Captured().empty());
    const std::string& line = Log::Captured().back();
    EXPECT_NE(line.find("[01/02/2024 09:05:07]hello"), std::string::npos) << line;
    // Joined values are separated by one space, and a bool is written with a capital.
    CommonDebug::Logs("a", 1, 2.5, true);
    EXPECT_NE(Log::Captured().back().find("]a 1 2.5 True"), std::string::npos) << Log::Captured().back();
    CommonDebug::Logf("{0} of {1}", 3, "four");
    EXPECT_NE(Log::Captured().back().find("]3 of four"), std::string::npos);
}

// Values that fill the 200-unit console line to the last unit: the rest is cut, nothing is thrown.
TEST_F(Diagnostics, JoinedValuesThatFillTheConsoleLineAreCut) {
    const std::string tag = "[01/02/2024 09:05:07]";
    // The stamp takes 21 units, leaving 179 for the fill, so the 7 and the last word no longer
    // fit.
    const std::string fill(200 - tag.size(), 'x');
    ASSERT_NO_THROW(CommonDebug::Logs(fill, 7, "more"));
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_NE(Log::Captured().back().find(tag + fill), std::string::npos);
    EXPECT_EQ(Log::Captured().back().find("more"), std::string::npos);
}

TEST_F(Diagnostics, TaggedLinesCanBeNarrowedToSomeTags) {
    CommonDebug::Log("Ads", "banner shown", "yellow");
    CommonDebug::Log("Sound", "music on", "cyan");
    EXPECT_EQ(CapturedWith("<color=yellow><b>Ads</b>  banner shown</color>"), 1u);
    EXPECT_EQ(CapturedWith("<b>Sound</b>  music on"), 1u);
    // Once a filter is set, only the listed tags get through; an empty list lets all of them
    // through again.
    CommonDebug::SetTagFilter({"Sound"});
    CommonDebug::Log("Ads", "interstitial shown", "yellow");
    CommonDebug::Log("Sound", "music off", "cyan");
    EXPECT_EQ(CapturedWith("interstitial shown"), 0u) << "filtered out";
    EXPECT_EQ(CapturedWith("<b>Sound</b>  music off"), 1u);
    CommonDebug::SetTagFilter({});
    CommonDebug::Log("Ads", "back again", "yellow");
    EXPECT_EQ(CapturedWith("back again"), 1u);
}

TEST_F(Diagnostics, ALogLineStartsWithItsTimeWithoutLeadingZeros) {
    LogSystem log("Test.txt", "");
    ASSERT_TRUE(log.IsOpen());
    EXPECT_EQ(log.FilePath(), DataDir() + "/state/logs/Test.txt");
    log.Log("first");
    log.Log("{0} + {1}", 2, 3);
    // A value on its own, without a format, gets the same stamp and line end. The 3 milliseconds
    // of the clock appear as .3, without zeros in front.
    log.Log(UString::Arg(42));
    // Closes the file before it is read back.
    log.End();
    EXPECT_EQ(ReadAll(DataDir() + "/state/logs/Test.txt"),
              "[1/2/2024 9:5:7.3] first\n[1/2/2024 9:5:7.3] 2 + 3\n[1/2/2024 9:5:7.3] 42\n");
}

// A value or a format that fills the line buffer to the last unit still ends its line and throws
// nothing at the caller.
TEST_F(Diagnostics, ALineThatFillsTheWholeBufferIsEndedNotThrown) {
    const std::string stamp = "[1/2/2024 9:5:7.3] ";
    // Stamp and fill together take the whole capacity and leave no room for the line break.
    const std::string fill(static_cast<size_t>(LogSystem::kLineCapacity) - stamp.size(), 'x');
    LogSystem log("Full.txt", "");
    ASSERT_NO_THROW(log.Log(UString::Arg(fill)));
    ASSERT_NO_THROW(log.Log(std::string_view("{0}"), fill));
    log.Log("after");
    log.End();
    // One x gives way to the line break. Which one is dropped makes no difference, as they are all
    // alike.
    std::string cut = stamp + fill.substr(1) + "\n";
    // The last line shows that the two full ones left nothing behind in the buffer.
    EXPECT_EQ(ReadAll(DataDir() + "/state/logs/Full.txt"), cut + cut + stamp + "after\n");
}

TEST_F(Diagnostics, ReopeningALogKeepsTheEarlierLinesWhole) {
    {
        LogSystem log("Keep.txt", "");
        log.Log("a rather long first line");
    }
    LogSystem again("Keep.txt", "");
    again.Log("second");
    again.End();
    EXPECT_EQ(ReadAll(DataDir() + "/state/logs/Keep.txt"),
              "[1/2/2024 9:5:7.3] a rather long first line\n[1/2/2024 9:5:7.3] second\n");
}

TEST_F(Diagnostics, AFullLogFileIsRotatedAndTheOldestDropped) {
    // A line here takes 51 or 52 bytes, so one fits under the limit and two do not. Twelve lines
    // thus rotate often enough to push the oldest files out.
    LogSystem::MaxFileBytes = 100;
    LogSystem::KeptFiles = 2;
    LogSystem log("Rot.txt", "");
    for (int i = 0; i < 12; ++i)
        log.Log("line number {0} with some padding", i);
    log.End();
    std::string dir = DataDir() + "/state/logs/";
    EXPECT_TRUE(std::filesystem::exists(dir + "Rot.1.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir + "Rot.2.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir + "Rot.3.txt"));
    EXPECT_LT(std::filesystem::file_size(dir + "Rot.txt"), 100u);
    // The newest lines are in the current file and the one before; nothing is split across files.
    std::string current = ReadAll(dir + "Rot.1.txt") + ReadAll(dir + "Rot.txt");
    EXPECT_NE(current.find("line number 11 with"), std::string::npos);
    // The current file may be empty right after a rotation; otherwise a stamp has to stand at its
    // very start, which rules out a line cut in two.
    EXPECT_EQ(ReadAll(dir + "Rot.txt").find("[1/2"),
              ReadAll(dir + "Rot.txt").empty() ? std::string::npos : 0u);
}

TEST_F(Diagnostics, ALogThatCannotBeOpenedSaysSoOnceAndStaysClosed) {
    std::string blocker = DataDir() + "/blocker";
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // log tries to use its path as a folder.
    std::ofstream(blocker) << "a file where a folder should be";
    LogSystem log("X.txt", blocker);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(CapturedWith("[Error] CreateFile Fail / Message : "), 1u);
    // The second attempt fails the same way but adds no further message, so the count below stays
    // at 1.
    log.Begin("X.txt", blocker);
    log.Log("dropped");
    EXPECT_EQ(CapturedWith("[Error] CreateFile Fail"), 1u) << "no flood of the same complaint";
    EXPECT_EQ(log.FilePath(), DataDir() + "/state/logs/Log.txt")
        << "a line without a file tries the default Log.txt";
}

TEST_F(Diagnostics, ThePlayersSerialNamesItsLogAndNeverLeavesTheFolder) {
    CommonLog::SN("");
    EXPECT_FALSE(CommonLog::UserLog().IsOpen());
    CommonLog::SN("42");
    ASSERT_TRUE(CommonLog::UserLog().IsOpen());
    EXPECT_EQ(CommonLog::UserLog().FilePath(), DataDir() + "/state/logs/QRM_log_(42).txt");
    // Each dot and slash becomes an underscore, so the six characters before the word give six
    // underscores and the name cannot climb out of the logs folder.
    CommonLog::SN("../../evil");
    EXPECT_EQ(CommonLog::UserLog().FilePath(), DataDir() + "/state/logs/QRM_log_(______evil).txt");
    // An empty serial closes the log that the previous one opened.
    CommonLog::SN("");
    EXPECT_FALSE(CommonLog::UserLog().IsOpen());
}

TEST_F(Diagnostics, TheGameWritesNothingThroughTheCommonLogUnlessTurnedOn) {
    CommonLog::Enabled(false);
    CommonLog::Log("quiet");
    CommonLog::Enabled(true);
    CommonLog::Log("loud {0}", 1);
    CommonLog::Enabled(false);
    // The log is still open here, so the line must already have reached the file when Log returns.
    std::string text = ReadAll(CommonLog::SystemLog().FilePath());
    EXPECT_EQ(text.find("quiet"), std::string::npos);
    // Without this check a missing or empty file would pass as well.
    EXPECT_NE(text.find("loud 1"), std::string::npos);
}

TEST(FPSDisplayText, FrameTimeAndRateAreRounded) {
    EXPECT_EQ(FPSDisplay::Describe(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Describe(0.025f), "25.0 ms (40 fps)");
    // A frame time of zero gives a rate of 0 and not a division by zero. The other cases round:
    // 16.67 becomes 16.7, and 1 / 0.025 is 40.
    EXPECT_EQ(FPSDisplay::Describe(0), "0.0 ms (0 fps)");
}

TEST_F(Diagnostics, TheOverlayFollowsTheFrameTimeOnTheCanvas) {
    UISystem ui;
    FPSDisplay* d = FPSDisplay::Create();
    // Three seconds of frames let the shown value settle before it is compared.
    StepSeconds(3);
    EXPECT_NEAR(d->deltaTime, 1.0f / 60, 0.001f);
    EXPECT_EQ(d->Shown(), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Create(), d) << "one overlay";
    // The overlay is shared, so it is removed here, and one more frame runs while the UI system
    // still exists.
    Destroy(d->GetGameObject());
    StepFrames(1);
}

} // namespace
} // namespace Orvane
