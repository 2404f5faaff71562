// Stop signals in a child process: the first only asks to stop, a second ends the process by that
// signal, and a signal its starter ignored stays ignored.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/device/StopSignals.h"

namespace Orvane {
namespace {

// Runs `body` in a forked child and returns its wait status; the child's exit code is body's result.
template <class F> int InChild(F body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

struct StopCase {
    int first, second;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << StopSignals::Name(c.first) << ", " << StopSignals::Name(c.second); }

class StopSignalsTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalsTest, FirstSignalAsksToStopAndIsNamed) {
    int sig = GetParam().first;
    int status = InChild([sig] {
        StopSignals::Install();
        if (StopSignals::Pending() != 0) return 10;
        raise(sig);
        return StopSignals::Pending() == sig ? 0 : 11;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the first signal must not end the process";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string name = StopSignals::Name(sig);
    EXPECT_EQ(name, sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : "SIGHUP");
    EXPECT_STRNE(StopSignals::Reason(sig), "");
}

TEST_P(StopSignalsTest, SecondSignalEndsAtOnce) {
    StopCase c = GetParam();
    int status = InChild([c] {
        StopSignals::Install();
        raise(c.first);
        raise(c.second);
        return 0;  // never reached
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.second);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest,
                         ::testing::Values(StopCase{SIGTERM, SIGTERM}, StopCase{SIGINT, SIGINT},
                                           StopCase{SIGHUP, SIGTERM}, StopCase{SIGTERM, SIGHUP}),
                         [](const auto& info) {
                             return std::string(StopSignals::Name(info.param.first) + 3) + "Then" +
                                    (StopSignals::Name(info.param.second) + 3);
                         });

TEST(StopSignals, SignalIgnoredByTheStarterStaysIgnored) {
    int status = InChild([] {
        signal(SIGHUP, SIG_IGN);  // as nohup leaves it
        StopSignals::Install();
        raise(SIGHUP);
        if (StopSignals::Pending() != 0) return 10;
        raise(SIGTERM);
        return StopSignals::Pending() == SIGTERM ? 0 : 11;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace Orvane
