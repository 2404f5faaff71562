#include "platform/device/StopSignals.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace Orvane::StopSignals {

namespace {
volatile sig_atomic_t g_pending = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnStopSignal(int sig) {
    if (g_pending == 0) {
        g_pending = sig;
        return;
    }
    // Asked twice: the player (or the system) does not want to wait for the save.
    static const char msg[] = "embertide: second stop signal, ending at once\n";
    ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignored;
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);  // delivered as the handler returns: the process ends by that signal
}
} // namespace

void Install() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals) {
        // A signal ignored by whoever started us stays ignored (nohup, background jobs of a script).
        struct sigaction old {};
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(s, &sa, nullptr);
    }
}

int Pending() { return g_pending; }

const char* Name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a stop signal";
    }
}

const char* Reason(int signal) {
    switch (signal) {
    case SIGTERM: return "the system or another program asked the game to end";
    case SIGINT: return "interrupted from the terminal";
    case SIGHUP: return "the session or terminal closed";
    default: return "asked to end";
    }
}

} // namespace Orvane::StopSignals
