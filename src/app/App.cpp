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
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"
#include "scenes/StartupScenes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/WebPageHooks.h"
#include "platform/device/WebPage.h"
#endif

namespace Orvane {

namespace {
[[maybe_unused]] bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
} // namespace

AppHooks& GetAppHooks() {
    static AppHooks h;
    return h;
}

namespace {

// One run of the game: the engine with its devices, stepped a frame at a time, so that the desktop
// loops over it and a browser lets its own frame callback drive it.
class Session {
public:
    Session(AppOptions& options, bool virtualClock)
        : _options(options), _virtualClock(virtualClock), _engine(MakeConfig(options, virtualClock)) {
        _input.PollWindowEvents(!virtualClock);
        _engine.AddSubsystem(&_input);
        _render = RenderSystem::Create(RenderSystem::ConfigFromOptions());
        _engine.AddSubsystem(_render.get());
        _ui = std::make_unique<UISystem>();
        AudioBackendKind audioKind = !options.audioOut.empty() ? AudioBackendKind::File
                                     : virtualClock            ? AudioBackendKind::Null
                                                               : AudioBackendKind::Device;
        _audio = AudioSystem::Create(audioKind, options.audioOut);
        if (!options.screenshot.empty()) _render->ScheduleScreenshot(options.screenshot, options.screenshotAt);
        _shotDone = options.screenshot.empty();

        ConfigureStartup(options);
        AppHooks& hooks = GetAppHooks();
        StartupScenes::Register(hooks.buildInGameField);
        SceneManager::LoadScene("Logo");
    }

    // One frame; false once the run is over. `realDt` is the measured frame time when the caller
    // paces frames itself (a browser), negative to let the frame pacer wait for the next frame.
    bool Step(double realDt = -1) {
        AppHooks& hooks = GetAppHooks();
        if (_engine.QuitRequested()) return false;
        if (_options.frames && Time::FrameCount() >= *_options.frames) return false;
        if (_options.seconds && Time::TimeAsDouble() + 1e-9 >= *_options.seconds) return false;
        if (_options.games && hooks.finishedGames && hooks.finishedGames() >= *_options.games) return false;
        // A screenshot run without another stop ends once the picture is taken.
        if (!_shotDone && _render->ScheduledScreenshotDone()) {
            _shotDone = true;
            if (!_options.frames && !_options.seconds && !_options.games) return false;
        }
        if (_virtualClock) {
            if (_options.bench) {
                auto t0 = std::chrono::steady_clock::now();
                _engine.Tick(_options.fixedDt);
                _frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            } else {
                _engine.Tick(_options.fixedDt);
            }
        } else if (realDt >= 0) {
            _engine.Tick(std::min(realDt, 0.1));
        } else {
            int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
            _pacer.TargetFps(fps);
            _engine.Tick(_pacer.WaitNextFrame());
        }
        return true;
    }

    int Finish() {
        AppHooks& hooks = GetAppHooks();
        _engine.SendApplicationQuit();
        if (_audio) _audio->Close();
        // Objects go before the devices they draw and play on.
        _engine.UnloadAllScenes();
        if (_options.summary && hooks.summaryLine) std::printf("%s\n", hooks.summaryLine().c_str());
        if (_options.bench && !_frameMs.empty()) {
            std::vector<double> sorted = _frameMs;
            std::sort(sorted.begin(), sorted.end());
            auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))]; };
            std::printf("{\"scenario\":\"careful bot, %d runners, %s\",\"frames\":%zu,\"median_ms\":%.3f,"
                        "\"p95_ms\":%.3f,\"max_ms\":%.3f}\n",
                        *_options.crowd, _options.offscreen ? "offscreen drawing" : "headless", sorted.size(), at(0.5),
                        at(0.95), sorted.back());
        }
        return _engine.ExitCode();
    }

    Engine& GetEngine() { return _engine; }

private:
    static EngineConfig MakeConfig(const AppOptions& options, bool virtualClock) {
        EngineConfig cfg;
        cfg.virtualClock = virtualClock;
        cfg.fixedDt = options.fixedDt;
        cfg.seed = options.seed.value_or(
            static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFF));
        return cfg;
    }

    AppOptions& _options;
    bool _virtualClock;
    Engine _engine;
    InputSystem _input;
    std::unique_ptr<RenderSystem> _render;
    std::unique_ptr<UISystem> _ui;
    std::unique_ptr<AudioSystem> _audio;
    FramePacer _pacer{60.0};
    bool _shotDone = true;
    std::vector<double> _frameMs;
};

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* arg) {
    static double last = emscripten_get_now();
    double now = emscripten_get_now();
    double dt = (now - last) / 1000.0;
    last = now;
    auto* session = static_cast<Session*>(arg);
    bool more = session->Step(dt);
    WebPage::NoteFrame(emscripten_get_now() - now);
    WebPageHooks::AfterFrame();
    // A frame that saved waits for IndexedDB before the next one: nothing goes on from a save that
    // could still be lost with the tab.
    if (more) {
        WebPage::HoldForSaves();
        return;
    }
    // The quit question was confirmed: a page cannot close itself, so the page says the game ended.
    emscripten_cancel_main_loop();
    int code = session->Finish();
    delete session;
    WebPage::GameEnded(code);
}
#endif

} // namespace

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
#ifdef __EMSCRIPTEN__
    // The browser drives frames: the session lives on the heap past this call, which returns at once.
    options.headless = options.offscreen = false;
    emscripten_set_main_loop_arg(BrowserFrame, new Session(options, false), 0, 0);
    return 0;
#else
    if (!options.headless && !options.offscreen && !HasDisplay()) {
        Log::Info("No display found: running headless (no window, no sound)");
        options.headless = true;
    }
    // Headless and offscreen runs use the virtual clock: faster than real time, same result for a seed.
    Session session(options, options.headless || options.offscreen);
    while (session.Step()) {
    }
    return session.Finish();
#endif
}

} // namespace Orvane
