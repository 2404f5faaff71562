#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/Startup.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/StopSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/resources/PackagedResources.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"
#include "scenes/StartupScenes.h"

namespace Orvane {

namespace {
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
} // namespace

AppHooks& GetAppHooks() {
    static AppHooks h;
    return h;
}

int RunApp(const AppOptions& given) {
    AppOptions& options = AppOptions::Current();
    options = given;
    if (!options.dataDir.empty()) StoragePaths::SetRootOverride(options.dataDir);
    if (options.bench) {
        // The benchmark scenario: a careful bot plays with a full crowd on the virtual clock.
        if (!options.offscreen) options.headless = true;
        if (options.autoplay.empty()) options.autoplay = "careful";
        if (!options.crowd) options.crowd = 456;
        if (!options.seed) options.seed = 1;
        if (!options.seconds && !options.frames && !options.games) options.seconds = 60;
    }
    if (!options.headless && !options.offscreen && !HasDisplay()) {
        Log::Info("No display found: running headless (no window, no sound)");
        options.headless = true;
    }
    // Headless and offscreen runs use the virtual clock: faster than real time, same result for a seed.
    bool virtualClock = options.headless || options.offscreen;

    EngineConfig cfg;
    cfg.virtualClock = virtualClock;
    cfg.fixedDt = options.fixedDt;
    cfg.seed = options.seed.value_or(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFF));
    Engine engine(cfg);

    InputSystem input;
    input.PollWindowEvents(!virtualClock);
    engine.AddSubsystem(&input);
    std::unique_ptr<RenderSystem> render = RenderSystem::Create(RenderSystem::ConfigFromOptions());
    engine.AddSubsystem(render.get());
    UISystem ui;
    AudioBackendKind audioKind = !options.audioOut.empty() ? AudioBackendKind::File
                                 : virtualClock            ? AudioBackendKind::Null
                                                           : AudioBackendKind::Device;
    std::unique_ptr<AudioSystem> audio = AudioSystem::Create(audioKind, options.audioOut);
    if (!options.screenshot.empty()) render->ScheduleScreenshot(options.screenshot, options.screenshotAt);

    std::string roots;
    for (const std::string& r : PackagedResources::Roots()) roots += (roots.empty() ? "" : ", ") + r;
    if (roots.empty()) Log::Error("No resources folder found (give one with --resources DIR)");
    else Log::Info("Resources: " + roots);
    ConfigureStartup(options);
    AppHooks& hooks = GetAppHooks();
    StartupScenes::Register(hooks.buildInGameField);
    SceneManager::LoadScene("Logo");

    FramePacer pacer(60.0);
    bool shotDone = options.screenshot.empty();
    std::vector<double> frameMs;
    bool stopping = false;
    for (;;) {
        if (int sig = StopSignals::Pending(); sig && !stopping) {
            // The same way out as the quit question: what a quit saves is saved.
            stopping = true;
            Log::Info(Log::Format("Stopping on %s (%s): quitting as the player would", StopSignals::Name(sig),
                                  StopSignals::Reason(sig)));
            engine.Quit(0);
        }
        if (engine.QuitRequested()) break;
        if (options.frames && Time::FrameCount() >= *options.frames) break;
        if (options.seconds && Time::TimeAsDouble() + 1e-9 >= *options.seconds) break;
        if (options.games && hooks.finishedGames && hooks.finishedGames() >= *options.games) break;
        // A screenshot run without another stop ends once the picture is taken.
        if (!shotDone && render->ScheduledScreenshotDone()) {
            shotDone = true;
            if (!options.frames && !options.seconds && !options.games) break;
        }
        if (virtualClock) {
            if (options.bench) {
                auto t0 = std::chrono::steady_clock::now();
                engine.Tick(options.fixedDt);
                frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            } else {
                engine.Tick(options.fixedDt);
            }
        } else {
            int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
            pacer.TargetFps(fps);
            engine.Tick(pacer.WaitNextFrame());
        }
    }
    engine.SendApplicationQuit();
    if (audio) audio->Close();
    // Objects go before the devices they draw and play on.
    engine.UnloadAllScenes();
    if (options.summary && hooks.summaryLine) std::printf("%s\n", hooks.summaryLine().c_str());
    if (options.bench && !frameMs.empty()) {
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))]; };
        std::printf("{\"scenario\":\"careful bot, %d runners, %s\",\"frames\":%zu,\"median_ms\":%.3f,"
                    "\"p95_ms\":%.3f,\"max_ms\":%.3f}\n",
                    *options.crowd, options.offscreen ? "offscreen drawing" : "headless", sorted.size(), at(0.5), at(0.95),
                    sorted.back());
    }
    return engine.ExitCode();
}

} // namespace Orvane
