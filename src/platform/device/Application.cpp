#include "platform/device/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace Orvane::Application {

namespace {
bool g_neverSleeps = false;
} // namespace

void Quit(int exitCode) {
    if (Engine* e = Engine::Instance()) e->Quit(exitCode);
}

void SetScreenNeverSleeps(bool never) {
    g_neverSleeps = never;
}

bool ScreenNeverSleeps() { return g_neverSleeps; }

bool OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("Refused to open a link that is not http(s)");
        return false;
    }
    if (getenv("EMBERTIDE_TEST")) {
        Log::Info("OpenURL (not opened in tests): " + url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // In a browser: a new tab, without a handle back to the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#endif
    // No shell: the link is one argument of xdg-open.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        Log::Warning("Could not start xdg-open");
        return false;
    }
    // Reaped in the background: the browser may outlive it, and a finished child must not stay a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

const char* PlatformName() { return "Android"; }

double MillisecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
    return emscripten_get_now();  // since the page started
#else
    // Field 22 of /proc/self/stat: the start time in clock ticks after boot; the command name
    // (field 2) may hold spaces, so count from its closing parenthesis.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    for (int i = 3; i < 22 && fields >> f; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
#endif
}

} // namespace Orvane::Application
