// Interface frame cost: layout plus draw-list building and submission to the 2D pass.
//
//   BM_Canvas300Images   300 atlas images on screen, a panel moving every frame (all re-placed)
//   BM_Canvas300Mixed    200 atlas images and 100 labels (glyph atlas), same motion
//   BM_DemoScreenFrame   a whole engine frame of the demo screen while its list glides
// Counters: draws (2D draw calls after batching), quads, allocs_per_frame (the canvas's, steady
// state) and pass_allocs_per_frame (the 2D pass's own).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/UIDemoScreen.h"
#include "platform/ui/UISystem.h"



namespace Orvane {
namespace {

// A grid of `images` tiles (every third one nine-sliced) and `labels` short texts, 300 in all.
UINode BuildGrid(int images, int labels) {
    auto atlas = UIDemoScreen::DemoAtlas();
    SpriteRef white = atlas->GetSprite("white"), panel = atlas->GetSprite("panel"), circle = atlas->GetSprite("circle");
    panel->border = {16, 16, 16, 16};
    UINode canvas = UIBuilder::Canvas("Bench");
    UINode root = canvas.Child("Root", Anchor::Stretch());
    const int cols = 15;
    int n = images + labels;
    for (int i = 0; i < n; ++i) {
        int r = i / cols, c = i % cols;
        UINode cell = root.Child("Cell", Anchor::TopLeft(64, 80, 10 + c * 70.0f, -(10 + r * 90.0f)));
        if (i < images) {
            if (i % 3 == 0) cell.Image(panel, ImageType::Sliced, Color::Hex(0x3da35d));
            else if (i % 3 == 1) cell.Image(circle, ImageType::Simple, Color::Hex(0xe85d4a));
            else cell.Image(white, ImageType::Simple, Color::Hex(0x2e3a5c));
        } else {
            cell.Label(std::to_string(i), 32, TextAnchor::MiddleCenter);
        }
    }
    return root;
}

void RunCanvas(benchmark::State& state, int images, int labels) {
    Engine engine;
    Screen::SetSize(1080, 1920);
    UISystem ui;
    Renderer2D pass;
    UINode root = BuildGrid(images, labels);
    float t = 0;
    long passAllocs = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        // Moving the parent re-places every element's world matrix; sizes stay, so meshes are kept.
        root.Rect()->AnchoredPosition({std::sin(t) * 20, 0});
        long a0 = Orvane::Bench::AllocationCount();
        pass.BeginPass(1080, 1920);
        long a1 = Orvane::Bench::AllocationCount();
        const UIDrawList& list = ui.BuildDrawList();
        UISystem::Submit(list, pass);
        long a2 = Orvane::Bench::AllocationCount();
        pass.BuildBatches();
        pass.EndPass();
        // Kept apart: what the renderer's own pass allocates is not the canvas's.
        passAllocs += (a1 - a0) + (Orvane::Bench::AllocationCount() - a2);
    };
    for (int i = 0; i < 30; ++i) frame();
    long before = Orvane::Bench::AllocationCount();
    passAllocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    long total = Orvane::Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(total - passAllocs) / static_cast<double>(frames);
    state.counters["pass_allocs_per_frame"] = static_cast<double>(passAllocs) / static_cast<double>(frames);
    state.counters["draws"] = pass.DrawCalls();
    state.counters["quads"] = pass.QuadCount();
    state.counters["commands"] = static_cast<double>(ui.LastDrawList().commands.size());
}

void BM_Canvas300Images(benchmark::State& state) { RunCanvas(state, 300, 0); }
void BM_Canvas300Mixed(benchmark::State& state) { RunCanvas(state, 200, 100); }
BENCHMARK(BM_Canvas300Images)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Canvas300Mixed)->Unit(benchmark::kMicrosecond);

void BM_DemoScreenFrame(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(1080, 1920);
    UISystem ui;
    auto demo = UIDemoScreen::Build();
    for (int i = 0; i < 10; ++i) engine.Tick();
    int64_t frames = 0;
    for (auto _ : state) {
        // Keep the list gliding up and down so layout and clipping change every frame.
        if (frames % 240 == 0) demo->list->Velocity({0, (frames / 240) % 2 ? -3000.0f : 3000.0f});
        engine.Tick();
        ++frames;
    }
    state.counters["commands"] = static_cast<double>(ui.LastDrawList().commands.size());
    state.counters["quads"] = static_cast<double>(ui.LastDrawList().quads.size());
}
BENCHMARK(BM_DemoScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
