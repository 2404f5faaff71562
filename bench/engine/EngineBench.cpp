// One engine frame over 10 000 objects with an updating component each and 1 000 waiting tasks.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"



namespace Orvane {
namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

struct Waiter : Component {
    int wakes = 0;
    // The loop has no end, so the task goes back to waiting after each wake and the number of
    // waiting tasks stays the same throughout the run.
    Task Loop() {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            ++wakes;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    const int objects = 10000, tasks = 1000;
    for (int i = 0; i < objects; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    for (int i = 0; i < tasks; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartTask(w->Loop());
    }
    for (int i = 0; i < 30; ++i) engine.Tick();  // reach the steady state
    // Read after the warm-up, so the allocations of creating the objects and starting the tasks
    // stay out of the per-frame figure.
    long before = Orvane::Bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Tick();
        ++frames;
    }
    long allocs = Orvane::Bench::AllocationCount() - before;
    // The rate is objects times frames per second, and the inversion makes it seconds per object:
    // a frame of 1 ms over 10 000 objects gives 100 ns. The time of the waiting tasks is included,
    // though they are not in the divisor.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
