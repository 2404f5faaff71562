// Frame cost of a screen full of decorative motion: 200 pictures, each wandering (straight or
// curved), swinging colour, rotation or scale, or spinning, on the interface canvas.
//
//   BM_DecorativeMotion200   engine frame with the canvas drawn (null renderer)
// Counters: allocs_per_frame (steady state, the whole frame; wanders and scale swings build a new
// tween for every leg), running_tweens, quads drawn.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "ui/motion/RandomMoveObject.h"
#include "ui/motion/RandomSwingObjects.h"

namespace Orvane {
namespace {

constexpr int kPictures = 200;

void AddMotion(UINode& n, int i) {
    const std::vector<Ease> eases{Ease::InOutSine, Ease::OutQuad, Ease::Linear};
    switch (i % 6) {
    case 0:
    case 1: {
        auto* m = n.Add<RandomMoveObject>();
        m->_moveDistance = {120, 80};
        m->_minMoveTime = 0.4f;
        m->_maxMoveTime = 0.9f;
        m->_isSpline = i % 6 == 1;
        m->_AniTweenType = eases;
        break;
    }
    case 2: {
        auto* m = n.Add<RandomColorObject>();
        m->_minColorTime = 0.5f;
        m->_maxColorTime = 1.5f;
        m->_aniTweenType = eases;
        break;
    }
    case 3: {
        auto* m = n.Add<RandomRotationObject>();
        m->_minRotationTime = 0.5f;
        m->_maxRotationTime = 1.5f;
        m->_minRotation = {0, 0, -25};
        m->_maxRotation = {0, 0, 25};
        break;
    }
    case 4: {
        auto* m = n.Add<RandomScaleObject>();
        m->_minScaleTime = 0.3f;
        m->_maxScaleTime = 0.7f;
        m->_minScale = {0.8f, 0.8f, 1};
        m->_maxScale = {1.2f, 1.2f, 1};
        m->_aniTweenType = eases;
        break;
    }
    default:
        n.Add<SimpleRotationObject2D>()->_rotationTime = 0.5f + (i % 5) * 0.1f;
        break;
    }
}

void BM_DecorativeMotion200(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    Screen::SetSize(1080, 1920);
    InitTween(100, 50);
    UISystem ui;
    UINode canvas = UIBuilder::Canvas("Deco");
    const int cols = 10;
    for (int i = 0; i < kPictures; ++i) {
        int r = i / cols, c = i % cols;
        UINode n = canvas.Child("Pic", Anchor::TopLeft(80, 80, 30 + c * 104.0f, -(30 + r * 92.0f)))
                       .Image(Color::Hex(0x3da35d));
        n.Active(false);
        AddMotion(n, i);
        n.Active(true);
    }
    // Warm: the tween pools and the canvas lists grow to their steady size.
    for (int i = 0; i < 240; ++i)
        engine->Tick(1.0 / 60);
    int64_t frames = 0;
    int64_t before = Orvane::Bench::AllocationCount();
    Orvane::Bench::TraceFromNow();
    for (auto _ : state) {
        engine->Tick(1.0 / 60);
        ++frames;
    }
    Orvane::Bench::StopTrace();
    int64_t allocs = Orvane::Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    state.counters["running_tweens"] = Tween::PlayingCount();
    state.counters["quads"] = static_cast<double>(ui.LastDrawList().quads.size());
}
BENCHMARK(BM_DecorativeMotion200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
