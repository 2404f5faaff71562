// One engine frame over 10 000 objects with an updating component each and 1 000 waiting tasks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
std::atomic<long> g_allocs{0};
} // namespace

// Counting every allocation; malloc/free pair up with this replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace Orvane {
namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

struct Waiter : Component {
    int wakes = 0;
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
    long before = g_allocs.load();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Tick();
        ++frames;
    }
    long allocs = g_allocs.load() - before;
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
