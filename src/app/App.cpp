#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameWiring.h"
#include "app/Startup.h"
#include "core/ConstantUtility.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Application.h"
#include "platform/device/StopSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/PackagedResources.h"
#include "platform/storage/FileWriteQueue.h"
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
// Frame times and what the renderer reported, per frame of a benchmark run, with the scene each ran in.
// Each frame is timed on the wall clock and in the main thread's CPU time: on a loaded machine a
// wall-clock spike with no CPU behind it is the machine (or a wait), not the frame's work.
struct BenchLog {
    std::vector<double> ms, cpuMs, planMs;
    std::vector<int> draws3D;
    std::vector<std::string> scenes;

    // Starts timing a frame.
    void Begin() {
        _t0 = std::chrono::steady_clock::now();
        _cpu0 = ThreadCpuMs();
    }
    void End(const RenderStats& s, const std::string& scene) {
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _t0).count());
        cpuMs.push_back(ThreadCpuMs() - _cpu0);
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
    // twice that scene's median, on the wall clock and in CPU time, with the longest few frames
    // (index in the run, wall ms, CPU ms) to look into.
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
            std::vector<double> p, c;
            std::vector<size_t> frames;
            for (size_t i = 1; i < ms.size(); ++i)
                if (sceneOf[i] == s) {
                    p.push_back(ms[i]);
                    c.push_back(cpuMs[i]);
                    frames.push_back(i);
                }
            if (p.empty()) continue;
            double median = At(p, 0.5), cpuMedian = At(c, 0.5);
            auto over = [](const std::vector<double>& v, double m) {
                return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](double x) { return x > 2 * m; }));
            };
            std::snprintf(buf, sizeof buf, "%s{\"scene\":\"%s\",\"frames\":%zu,\"median_ms\":%.3f,\"max_ms\":%.3f,"
                          "\"over_twice_median\":%zu,\"cpu_median_ms\":%.3f,\"cpu_max_ms\":%.3f,\"cpu_over_twice_median\":%zu,"
                          "\"longest\":[", out.back() == '[' ? "" : ",", scenes[s].c_str(), p.size(), median,
                          At(p, 1.0), over(p, median), cpuMedian, At(c, 1.0), over(c, cpuMedian));
            out += buf;
            std::vector<size_t> order(p.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            size_t shown = std::min<size_t>(5, order.size());
            std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                              [&](size_t a, size_t b) { return p[a] > p[b]; });
            for (size_t k = 0; k < shown; ++k) {
                std::snprintf(buf, sizeof buf, "%s[%zu,%.3f,%.3f]", k ? "," : "", frames[order[k]], p[order[k]], c[order[k]]);
                out += buf;
            }
            out += "]}";
        }
        return out + "]}";
    }

private:
    static double ThreadCpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
    std::chrono::steady_clock::time_point _t0;
    double _cpu0 = 0;
};

std::string ActiveSceneName() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->Name() : std::string();
}

// Ten seconds of the crowd scenario at the default frame time.
constexpr int kCrowdScenarioFrames = 600;

[[maybe_unused]] bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
} // namespace

namespace {

// One run of the game: the engine with its devices, stepped a frame at a time, so that the desktop
// loops over it and a browser lets its own frame callback drive it.
class Session {
public:
    // The engine's part of `options` is EngineOptions::Current() by now (the backends read it there);
    // the game's goes to the game through its context.
    Session(const AppOptions& options, bool virtualClock)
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

        std::string roots;
        for (const std::string& r : PackagedResources::Roots()) roots += (roots.empty() ? "" : ", ") + r;
        if (roots.empty()) Log::Error("No resources folder found (give one with --resources DIR)");
        else Log::Info("Resources: " + roots);
        _game.Context().Options(options);
        InstallGame(_game);
        ConfigureStartup(options);
        StartupScenes::Setup setup{_game.Hooks().buildInGameField, _game.Hooks().prepareInGameField, nullptr};
#ifdef __EMSCRIPTEN__
        setup.logoShown = [] { return WebPage::PageLogoSeconds(); };
#endif
        StartupScenes::Register(std::move(setup));
        SceneManager::LoadScene("Logo");
    }

    // One frame; false once the run is over. `realDt` is the measured frame time when the caller
    // paces frames itself (a browser), negative to let the frame pacer wait for the next frame.
    bool Step(double realDt = -1) {
        AppHooks& hooks = _game.Hooks();
        if (int sig = StopSignals::Pending(); sig && !_stopping) {
            // The same way out as the quit question: what a quit saves is saved.
            _stopping = true;
            Log::Info(Log::Format("Stopping on %s (%s): quitting as the player would", StopSignals::Name(sig),
                                  StopSignals::Reason(sig)));
            _engine.Quit(0);
        }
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
                _played.Begin();
                _engine.Tick(_options.fixedDt);
                NoteFirstFrame();
                _played.End(_render->LastFrame(), ActiveSceneName());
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
        NoteFirstFrame();
        return true;
    }

    int Finish() {
        AppHooks& hooks = _game.Hooks();
        // Then the crowd alone: every runner in view of a fixed camera and running.
        BenchLog crowd;
        if (_options.bench && hooks.buildCrowdScenario && !_engine.QuitRequested()) {
            SceneManager::Register("CrowdScenario", hooks.buildCrowdScenario);
            SceneManager::LoadScene("CrowdScenario");
            for (int i = 0; i < kCrowdScenarioFrames && !_engine.QuitRequested(); ++i) {
                crowd.Begin();
                _engine.Tick(_options.fixedDt);
                crowd.End(_render->LastFrame(), ActiveSceneName());
            }
        }
        _engine.SendApplicationQuit();
        if (_audio) _audio->Close();
        // Objects go before the devices they draw and play on.
        _engine.UnloadAllScenes();
        // What the quit saved reaches the disk before the program ends.
        FileWriteQueue::Flush();
        if (_options.summary && hooks.summaryLine) std::printf("%s\n", hooks.summaryLine().c_str());
        if (_options.bench) {
            const char* drawing = _options.offscreen ? "offscreen drawing" : "headless";
            std::printf("%s\n", _played.Json(Log::Format("careful bot, %d runners, %s", *_options.crowd, drawing),
                                              Log::Format(",\"first_frame_ms\":%.0f", _firstFrameMs)).c_str());
            if (!crowd.ms.empty()) {
                std::string extra = Log::Format(",\"fewest_in_view\":%d", hooks.crowdInView ? hooks.crowdInView() : -1);
                std::printf("%s\n",
                            crowd.Json(Log::Format("fixed camera, %d runners running, %s", *_options.crowd, drawing), extra).c_str());
            }
        }
        return _engine.ExitCode();
    }

    Engine& GetEngine() { return _engine; }

private:
    // Start-up time as a player sees it, in every mode (the window's too, which --bench cannot time).
    void NoteFirstFrame() {
        if (_firstFrameNoted || !_render->FirstPresent()) return;
        _firstFrameNoted = true;
        _firstFrameMs = Application::MillisecondsSinceProcessStart() -
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *_render->FirstPresent()).count();
        Log::Info(Log::Format("First frame presented %.0f ms after the process started", _firstFrameMs));
    }

    static EngineConfig MakeConfig(const AppOptions& options, bool virtualClock) {
        EngineConfig cfg;
        cfg.virtualClock = virtualClock;
        cfg.fixedDt = options.fixedDt;
        cfg.seed = options.seed.value_or(
            static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFF));
        return cfg;
    }

    const AppOptions _options;
    bool _virtualClock;
    Game _game;  // before the engine: the objects the engine destroys may still ask for services
    Engine _engine;
    InputSystem _input;
    std::unique_ptr<RenderSystem> _render;
    std::unique_ptr<UISystem> _ui;
    std::unique_ptr<AudioSystem> _audio;
    FramePacer _pacer{60.0};
    bool _shotDone = true;
    bool _stopping = false;
    BenchLog _played;
    // From process start to the moment the first frame was presented.
    double _firstFrameMs = -1;
    bool _firstFrameNoted = false;
};

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* arg) {
    static double last = emscripten_get_now();
    double now = emscripten_get_now();
    double dt = (now - last) / 1000.0;
    last = now;
    auto* session = static_cast<Session*>(arg);
    bool more = session->Step(dt);
    double work = emscripten_get_now() - now;
    WebPage::NoteFrame(work);
    WebPageHooks::AfterFrame(work);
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
    AppOptions options = given;
    if (!options.dataDir.empty()) StoragePaths::SetRootOverride(options.dataDir);
    if (options.bench) {
        // The benchmark scenario: a careful bot plays with a full crowd on the virtual clock.
        if (!options.offscreen) options.headless = true;
        if (options.autoplay.empty()) options.autoplay = "careful";
        if (!options.crowd) options.crowd = ConstantUtility::SURVIVOR_COUNT;
        if (!options.seed) options.seed = 1;
        if (!options.seconds && !options.frames && !options.games) options.seconds = 60;
    }
#ifdef __EMSCRIPTEN__
    // The browser drives frames: the session lives on the heap past this call, which returns at once.
    options.headless = options.offscreen = false;
    EngineOptions::Current() = options;
    emscripten_set_main_loop_arg(BrowserFrame, new Session(options, false), 0, 0);
    return 0;
#else
    if (!options.headless && !options.offscreen && !HasDisplay()) {
        Log::Info("No display found: running headless (no window, no sound)");
        options.headless = true;
    }
    EngineOptions::Current() = options;
    // Headless and offscreen runs use the virtual clock: faster than real time, same result for a seed.
    Session session(options, options.headless || options.offscreen);
    while (session.Step()) {
    }
    return session.Finish();
#endif
}

} // namespace Orvane
