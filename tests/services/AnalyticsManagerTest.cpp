/*
 * Checks which events reach the log and which remote values the game gets, with LocalAnalytics
 * writing and reading files in the test's data directory. Settings go in before Init, and some
 * frames must then pass before the gate opens and the remote values are in place. A remote file or
 * value that cannot be used leaves the default, 40 for gameover_time and 0 for char_get_opentype,
 * and the tests count the log lines that say so.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "services/AnalyticsManager.h"
#include "support/EngineFixture.h"
#include "support/AnalyticsLog.h"

namespace Orvane {
namespace {

class Analytics : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalAnalytics::Settings s;
        s.logPath = DataDir() + "/analytics.jsonl";
        LocalAnalytics::Configure(s);
    }
    std::vector<nlohmann::json> Lines() { return Testing::AnalyticsEvents(DataDir() + "/analytics.jsonl"); }
};

TEST_F(Analytics, EventsBeforeTheGateAreDroppedAndAfterItLoggedWithParameters) {
    AnalyticsManager* a = AnalyticsManager::Instance();
    a->Init();
    // Logged in the same frame as Init, before the gate opens. It is dropped, not queued: the file
    // ends up with app_start, which the test does not log itself, and day_clear.
    a->LogEvent("too_early");
    StepFrames(10);
    ASSERT_TRUE(a->IsInit());
    a->LogEvent("day_clear", "day", 1);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "app_start");
    EXPECT_EQ(lines[1]["name"], "day_clear");
    EXPECT_EQ(lines[1]["parameters"]["day"], 1);
    EXPECT_TRUE(lines[1]["time"].is_string());
}

TEST_F(Analytics, WithoutRemoteValuesTheDefaultsHold) {
    AnalyticsManager* a = AnalyticsManager::Instance();
    a->Init();
    StepFrames(10);
    EXPECT_EQ(a->GetABTestValue("gameover_time"), 40);
    EXPECT_EQ(a->GetABTestValue("char_get_opentype"), 0);
}

TEST_F(Analytics, RemoteValuesFromTheConfiguredFileAreActivated) {
    // The file has one of the two keys; the other keeps its default, so remote values replace
    // defaults key by key.
    std::ofstream(DataDir() + "/remote.json") << R"({"gameover_time": 55})";
    LocalAnalytics::Settings s = LocalAnalytics::Current();
    s.remoteSource = DataDir() + "/remote.json";
    LocalAnalytics::Configure(s);
    AnalyticsManager* a = AnalyticsManager::Instance();
    a->Init();
    StepFrames(10);
    EXPECT_EQ(a->GetABTestValue("gameover_time"), 55);
    EXPECT_EQ(a->GetABTestValue("char_get_opentype"), 0);
}

struct UnreadableRemote {
    const char* name;
    std::string text;
    size_t sizeOnDisk; // 0: as written
    const char* reason;
};

class AnalyticsUnreadableRemote : public Analytics, public ::testing::WithParamInterface<UnreadableRemote> {};

TEST_P(AnalyticsUnreadableRemote, LeavesTheDefaultsWithOneLogLine) {
    const UnreadableRemote& c = GetParam();
    const std::string path = DataDir() + "/remote.json";
    std::ofstream(path, std::ios::trunc) << c.text;
    // Growing the file pads it with zero bytes. For "large" that makes 67108864 bytes behind a
    // text that would be valid alone, so the size is what is refused.
    if (c.sizeOnDisk) std::filesystem::resize_file(path, c.sizeOnDisk);
    LocalAnalytics::Settings s = LocalAnalytics::Current();
    s.remoteSource = path;
    LocalAnalytics::Configure(s);
    Log::StartCapture();
    AnalyticsManager* a = AnalyticsManager::Instance();
    a->Init();
    StepFrames(10);
    int lines = 0;
    // A line counts only if it has both the general message and the case's reason, so a refusal on
    // other grounds fails the case.
    for (const auto& line : Log::Captured())
        lines += line.find("Remote values could not be read") != std::string::npos &&
                 line.find(c.reason) != std::string::npos;
    Log::StopCapture();
    EXPECT_EQ(lines, 1);
    // The "syntax" text holds 55 and lacks only its closing brace; 40 shows that nothing is taken
    // from a broken file.
    EXPECT_EQ(a->GetABTestValue("gameover_time"), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AnalyticsUnreadableRemote,
    ::testing::Values(
        UnreadableRemote{"deep", "{\"gameover_time\":" + std::string(200000, '[') + std::string(200000, ']') + "}", 0,
                         "nests deeper than"},
        UnreadableRemote{"large", "{\"gameover_time\": 55}", 64u << 20, "larger than"},
        UnreadableRemote{"syntax", "{\"gameover_time\": 55", 0, "is not valid JSON"}),
    [](const ::testing::TestParamInfo<UnreadableRemote>& i) { return std::string(i.param.name); });

// A remote value the game cannot use keeps the shipped default and says so in one line.
TEST_F(Analytics, UnusableRemoteValuesKeepTheDefault) {
    // Text is accepted if it is purely a whole number: "30" gives 30, but "30 " with its trailing
    // space is refused. 45.5 is not rounded, true is not taken as 1, and a gameover_time of 10 or
    // 600 passes while 0, -5 and 99999999999 do not.
    struct Case {
        const char* json;
        const char* key;
        int64_t expected;
        bool logged;
    } cases[] = {
        {R"({"gameover_time": "abc"})", "gameover_time", 40, true},
        {R"({"gameover_time": 0})", "gameover_time", 40, true},
        {R"({"gameover_time": -5})", "gameover_time", 40, true},
        {R"({"gameover_time": 99999999999})", "gameover_time", 40, true},
        {R"({"gameover_time": 99999999999999999999999})", "gameover_time", 40, true},
        {R"({"gameover_time": 45.5})", "gameover_time", 40, true},
        {R"({"gameover_time": "30 "})", "gameover_time", 40, true},
        {R"({"gameover_time": null})", "gameover_time", 40, true},
        {R"({"gameover_time": "30"})", "gameover_time", 30, false},
        {R"({"gameover_time": 10})", "gameover_time", 10, false},
        {R"({"gameover_time": 600})", "gameover_time", 600, false},
        {R"({"char_get_opentype": 2})", "char_get_opentype", 0, true},
        {R"({"char_get_opentype": true})", "char_get_opentype", 0, true},
        {R"({"char_get_opentype": 1})", "char_get_opentype", 1, false},
    };
    LocalAnalytics::Settings s = LocalAnalytics::Current();
    s.remoteSource = DataDir() + "/remote.json";
    LocalAnalytics::Configure(s);
    AnalyticsManager* a = AnalyticsManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The start-up chain once more, over this file.
        LocalAnalytics::RemoteConfig::Reset();
        std::ofstream(DataDir() + "/remote.json") << c.json;
        // The fetch is handed over as the callback of setting the defaults, so the file must
        // already be written at this point.
        a->SetABTestDefaultValue([a] { a->FetchABTestValue({}); });
        StepFrames(10);
        // The capture starts after the fetch, so only lines written by the reads below are
        // counted.
        Log::StartCapture();
        EXPECT_EQ(a->GetABTestValue(c.key), c.expected);
        // The second read must give the same value without a second log line.
        EXPECT_EQ(a->GetABTestValue(c.key), c.expected);
        size_t lines = 0;
        for (const auto& line : Log::Captured()) lines += line.find(c.key) != std::string::npos;
        Log::StopCapture();
        EXPECT_EQ(lines, c.logged ? 1u : 0u);
    }
}

TEST_F(Analytics, UnavailableServiceNeverOpensTheGate) {
    LocalAnalytics::Settings s = LocalAnalytics::Current();
    s.dependenciesAvailable = false;
    LocalAnalytics::Configure(s);
    AnalyticsManager* a = AnalyticsManager::Instance();
    a->Init();
    StepFrames(10);
    EXPECT_FALSE(a->IsInit());
    a->LogEvent("x");
    // Empty of app_start too, which a working start logs by itself, so the closed gate holds back
    // more than the event above.
    EXPECT_TRUE(Lines().empty());
}

} // namespace
} // namespace Orvane
