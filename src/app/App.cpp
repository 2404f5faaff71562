#include "app/App.h"

#include "app/Startup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
} // namespace

int RunApp(const AppOptions& options) {
    if (!options.dataDir.empty()) setenv("EMBERTIDE_DATA_DIR", options.dataDir.c_str(), 1);
    bool headless = options.headless || (!options.offscreen && !HasDisplay());
    if (!options.headless && headless) Log::Info("No display found: running headless");
    // Headless and offscreen runs use the virtual clock: faster than real time, same result for a seed.
    bool virtualClock = headless || options.offscreen;

    EngineConfig cfg;
    cfg.virtualClock = virtualClock;
    cfg.fixedDt = options.fixedDt;
    cfg.seed = options.seed.value_or(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFF));
    Engine engine(cfg);

    if (headless) Log::Info("Embertide is running headless (no window, no sound)");
    ConfigureStartup(options);
    GameManager::Instance();

    auto last = std::chrono::steady_clock::now();
    for (;;) {
        if (engine.QuitRequested()) break;
        if (options.frames && Time::FrameCount() >= *options.frames) break;
        if (options.seconds && Time::TimeAsDouble() + 1e-9 >= *options.seconds) break;
        if (virtualClock) {
            engine.Tick(options.fixedDt);
        } else {
            // The loop paces itself: vsync is often missing (e.g. under Xvfb).
            int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
            auto frame = std::chrono::duration<double>(1.0 / fps);
            auto now = std::chrono::steady_clock::now();
            auto elapsed = now - last;
            if (elapsed < frame) std::this_thread::sleep_for(frame - elapsed);
            now = std::chrono::steady_clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            engine.Tick(dt);
        }
    }
    engine.SendApplicationQuit();
    return engine.ExitCode();
}

} // namespace Orvane
