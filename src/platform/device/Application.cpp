#include "platform/device/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace Orvane::Application {

std::function<void(bool)> ScreenSleepHook;

namespace {
bool g_neverSleeps = false;
} // namespace

void Quit(int exitCode) {
    if (Engine* e = Engine::Instance()) e->Quit(exitCode);
}

void SetScreenNeverSleeps(bool never) {
    g_neverSleeps = never;
    if (ScreenSleepHook) ScreenSleepHook(never);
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

} // namespace Orvane::Application
