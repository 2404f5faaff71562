// The game program stopped by a signal while a bot plays headless: it quits as the player would,
// says why in its log, exits 0, and its save holds every day it had cleared.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/storage/StoragePaths.h"
#include "save/LocalGameData.h"
#include "save/OffLineDataUtility.h"
#include "support/EngineFixture.h"

extern char** environ;

namespace Orvane {
namespace {

struct GameRun {
    int status = 0;
    std::vector<std::string> lines;  // the program's log, one entry a line
};

// Starts the game, reads its log as it comes and sends `sig` once a line holds `trigger`.
GameRun PlayAndSignal(const std::string& dataDir, const std::string& trigger, int sig) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {EMBERTIDE_GAME_PROGRAM, "--headless", "--autoplay=careful", "--games", "3",
                                     "--seed", "3", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The program as a player starts it: not in the tests' mode.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "EMBERTIDE_TEST=", 15) != 0) env.push_back(*e);
    env.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    GameRun run;
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(rc);
        close(pipeFds[0]);
        return run;
    }
    bool sent = false;
    std::string pending;
    char buf[4096];
    for (;;) {
        ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            run.lines.push_back(pending.substr(0, nl));
            if (!sent && run.lines.back().find(trigger) != std::string::npos) {
                kill(pid, sig);
                sent = true;
            }
        }
    }
    close(pipeFds[0]);
    while (waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(sent) << "the game ended before its log said '" << trigger << "'";
    return run;
}

std::optional<LocalGameData> ReadSave(const std::string& dataDir) {
    std::ifstream in(dataDir + "/data/Data/GameData.data", std::ios::binary);
    if (!in) return std::nullopt;
    OffLineDataUtility::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key as the game sees it, looked up under the game's own folders.
    StoragePaths::SetRootOverride(dataDir);
    auto json = OffLineDataUtility::DecodeRecord(bytes);
    StoragePaths::SetRootOverride("");
    if (!json) return std::nullopt;
    return LocalGameData::FromJson(*json);
}

struct SignalCase {
    const char* name;
    const char* trigger;  // the log line after which the signal is sent
    int sig;
    int minCleared;       // days the save must hold at least
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class StopSignalGame : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StopSignalGame, QuitsAsThePlayerWouldAndKeepsTheClearedDays) {
    const SignalCase& c = GetParam();
    Testing::TempDir dir;
    GameRun run = PlayAndSignal(dir.Str(), c.trigger, c.sig);
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);

    const std::string why = std::string("Stopping on ") + (c.sig == SIGTERM ? "SIGTERM" : c.sig == SIGINT ? "SIGINT" : "SIGHUP");
    std::regex cleared(R"(Day \d+ cleared: (\d+) days cleared in all, saved)");
    int lastCleared = 0;
    bool stopped = false;
    for (const std::string& line : run.lines) {
        std::smatch m;
        if (line.find(why) != std::string::npos) stopped = true;
        else if (std::regex_search(line, m, cleared)) {
            EXPECT_FALSE(stopped) << "a day was played after the stop: " << line;
            lastCleared = std::stoi(m[1]);
        } else if (stopped && line.find("begins:") != std::string::npos) {
            ADD_FAILURE() << "a day began after the stop: " << line;
        }
    }
    EXPECT_TRUE(stopped) << "the log does not say why the game stopped";
    EXPECT_GE(lastCleared, c.minCleared);
    auto save = ReadSave(dir.Str());
    if (lastCleared == 0 && !save) return;  // stopped before the first save: nothing to keep
    ASSERT_TRUE(save) << "no readable save";
    EXPECT_EQ(save->GamePassCount(), lastCleared) << "the save must hold every day the log reported cleared";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalGame,
                         ::testing::Values(SignalCase{"TermMidDay", "Day 2 begins", SIGTERM, 1},
                                           SignalCase{"TermAfterClearedDay", "Day 1 cleared", SIGTERM, 1},
                                           SignalCase{"IntMidFirstDay", "Day 1 begins", SIGINT, 0},
                                           SignalCase{"HupAfterClearedDay", "Day 2 cleared", SIGHUP, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvane
