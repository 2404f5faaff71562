// One frame of the in-game field during a round with the careful bot playing: the simulation alone
// (everything but drawing) at 100 and 456 runners, and the whole frame drawn offscreen at 100.
// Reports heap allocations per frame as a counter.
#include <benchmark/benchmark.h>

#include "core/ConstantUtility.h"
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "gameplay/GameController.h"
#include "gameplay/HeadlessGame.h"
#include "gameplay/TaggerController.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

#include <execinfo.h>
#include <unistd.h>



namespace Orvane {
namespace {

void RunRound(benchmark::State& state, int crowd, bool draw) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "et_bench_gameplay";
    std::filesystem::create_directories(dir);
    {
        HeadlessGame game(dir.string(), 7);
        std::unique_ptr<RenderSystem> render;
        if (draw) {
            RenderConfig c;
            c.kind = RenderBackendKind::Offscreen;
            try {
                render = RenderSystem::Create(c);
            } catch (const RenderError& e) {
                state.SkipWithError(e.what());
                return;
            }
            if (render->Kind() != RenderBackendKind::Offscreen) {
                state.SkipWithError("no offscreen rendering here");
                return;
            }
            game.GetEngine().AddSubsystem(render.get());
        }
        InGameSceneData data = InGameSceneData::Load();
        data.playerCount = crowd;
        data.defaultCreateCount = crowd;
        game.Build(data, "careful");
        GameController* gc = GameController::Instance();
        // Through one whole round (first sounds, first taps, first labels), into the next: the crowd is running.
        for (int i = 0; i < 60 * 60 && gc->Tagger()->PatternCount() < 2; ++i) game.Tick();
        for (int i = 0; i < 30; ++i) game.Tick();
        long allocs = 0;
        int64_t frames = 0, allocatingFrames = 0;
        std::vector<double> times;
        times.reserve(static_cast<size_t>(state.max_iterations));
        Orvane::Bench::TraceFromNow();
        for (auto _ : state) {
            long before = Orvane::Bench::AllocationCount();
            auto t0 = std::chrono::steady_clock::now();
            game.Tick();
            times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            long n = Orvane::Bench::AllocationCount() - before;
            allocs += n;
            allocatingFrames += n > 0;
            ++frames;
        }
        Orvane::Bench::StopTrace();
        state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
        // Frames with any allocation at all (the player's goal writes the save file: that one is expected).
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
        state.counters["runners"] = crowd;
        // The mean hides nothing but mixes in the rare frame that writes a save; the median is the typical frame.
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            state.counters["frame_median_us"] = times[times.size() / 2];
            state.counters["frame_p99_us"] = times[times.size() * 99 / 100];
            state.counters["frame_max_us"] = times.back();
        }
        if (render) game.GetEngine().RemoveSubsystem(render.get());
    }
    std::filesystem::remove_all(dir);
}

void BM_SimulationFrame(benchmark::State& state) { RunRound(state, static_cast<int>(state.range(0)), false); }
void BM_DrawnFrame(benchmark::State& state) { RunRound(state, static_cast<int>(state.range(0)), true); }

BENCHMARK(BM_SimulationFrame)->Arg(100)->Arg(ConstantUtility::SURVIVOR_COUNT)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawnFrame)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
