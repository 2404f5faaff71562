#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/StopSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/resources/PackagedResources.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"
#include "scenes/StartupScenes.h"

namespace Orvane {

namespace {
// Frame times and what the renderer reported, per frame of a benchmark run, with the scene each ran in.
struct BenchLog {
    std::vector<double> ms, planMs;
    std::vector<int> draws3D;
    std::vector<std::string> scenes;

    void Add(double frameMs, const RenderStats& s, const std::string& scene) {
        ms.push_back(frameMs);
        planMs.push_back(s.planMs);
        draws3D.push_back(s.drawCalls3D);
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        sceneOf.push_back(scenes.size() - 1);
    }
    std::vector<size_t> sceneOf;

    template <class T>
    static T At(std::vector<T> v, double q) {
        if (v.empty()) return T{};
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
    }
    // The figures after the first frame (which starts everything up): median, p95, p99, max, the
    // renderer's 3D draw calls and plan time (medians), and per scene how many frames took over
    // twice that scene's median.
    std::string Json(const std::string& scenario, const std::string& extra) const {
        if (ms.size() < 2) return "{\"scenario\":\"" + scenario + "\",\"frames\":0}";
        std::vector<double> t(ms.begin() + 1, ms.end());
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "{\"scenario\":\"%s\",\"frames\":%zu,\"median_ms\":%.3f,\"p95_ms\":%.3f,\"p99_ms\":%.3f,"
                      "\"max_ms\":%.3f,\"draw_calls_3d\":%d,\"plan_ms\":%.3f%s,\"phases\":[",
                      scenario.c_str(), t.size(), At(t, 0.5), At(t, 0.95), At(t, 0.99), At(t, 1.0),
                      At(std::vector<int>(draws3D.begin() + 1, draws3D.end()), 0.5),
                      At(std::vector<double>(planMs.begin() + 1, planMs.end()), 0.5), extra.c_str());
        std::string out = buf;
        for (size_t s = 0; s < scenes.size(); ++s) {
            std::vector<double> p;
            for (size_t i = 1; i < ms.size(); ++i)
                if (sceneOf[i] == s) p.push_back(ms[i]);
            if (p.empty()) continue;
            double median = At(p, 0.5);
            size_t over = static_cast<size_t>(std::count_if(p.begin(), p.end(), [&](double x) { return x > 2 * median; }));
            std::snprintf(buf, sizeof buf, "%s{\"scene\":\"%s\",\"frames\":%zu,\"median_ms\":%.3f,\"max_ms\":%.3f,"
                          "\"over_twice_median\":%zu}", out.back() == '[' ? "" : ",", scenes[s].c_str(), p.size(), median,
                          At(p, 1.0), over);
            out += buf;
        }
        return out + "]}";
    }
};

std::string ActiveSceneName() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->Name() : std::string();
}

// Ten seconds of the crowd scenario at the default frame time.
constexpr int kCrowdScenarioFrames = 600;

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
    BenchLog played;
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
                played.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                           render->LastFrame(), ActiveSceneName());
            } else {
                engine.Tick(options.fixedDt);
            }
        } else {
            int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
            pacer.TargetFps(fps);
            engine.Tick(pacer.WaitNextFrame());
        }
    }
    // Then the crowd alone: every runner in view of a fixed camera and running.
    BenchLog crowd;
    if (options.bench && hooks.buildCrowdScenario && !engine.QuitRequested()) {
        SceneManager::Register("CrowdScenario", hooks.buildCrowdScenario);
        SceneManager::LoadScene("CrowdScenario");
        for (int i = 0; i < kCrowdScenarioFrames && !engine.QuitRequested(); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            engine.Tick(options.fixedDt);
            crowd.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                      render->LastFrame(), ActiveSceneName());
        }
    }
    engine.SendApplicationQuit();
    if (audio) audio->Close();
    // Objects go before the devices they draw and play on.
    engine.UnloadAllScenes();
    if (options.summary && hooks.summaryLine) std::printf("%s\n", hooks.summaryLine().c_str());
    if (options.bench) {
        const char* drawing = options.offscreen ? "offscreen drawing" : "headless";
        std::printf("%s\n", played.Json(Log::Format("careful bot, %d runners, %s", *options.crowd, drawing), "").c_str());
        if (!crowd.ms.empty()) {
            std::string extra = Log::Format(",\"fewest_in_view\":%d", hooks.crowdInView ? hooks.crowdInView() : -1);
            std::printf("%s\n", crowd.Json(Log::Format("fixed camera, %d runners running, %s", *options.crowd, drawing), extra).c_str());
        }
    }
    return engine.ExitCode();
}

} // namespace Orvane
