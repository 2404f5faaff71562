// Per-frame cost of the motion services: 1000 running tweens and 200 animated 12-part models, and the
// heap allocations of a steady frame (counted by replacing the global allocator).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"



namespace Orvane {
namespace {

// Sits on the same object as the Animator and only counts, so that the clip's events have a
// receiver that costs next to nothing itself.
class FootSteps : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent&) override { ++steps; }
    int steps = 0;
};

// Builds one clip with 12 rotation tracks and 4 position tracks, and one controller around it.
// Scene hands the same controller to all its animators, so the curves exist once however many
// models run.
std::shared_ptr<AnimatorController> RunController() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "run";
    clip->loop = true;
    for (int p = 0; p < 12; ++p) {
        // The path must match the object names that Scene creates under each root: a child "Body"
        // with children "Part0" to "Part11".
        std::string path = "Body/Part" + std::to_string(p);
        std::vector<VectorKey> keys;
        // Five keys from 0 to 0.8 s swing between -30 and 30 degrees. The first and last are both
        // -30, so the loop closes without a jump.
        for (int k = 0; k <= 4; ++k) keys.push_back({k * 0.2f, {k % 2 ? 30.0f : -30.0f, 0, p * 3.0f}});
        clip->AddTrack(path, CurveChannel::Rotation, keys, p % 2 ? Interpolation::Smooth : Interpolation::Linear);
        if (p < 4) {
            std::vector<VectorKey> pos;
            for (int k = 0; k <= 4; ++k) pos.push_back({k * 0.2f, {0, 0.1f * (k % 2), 0}});
            clip->AddTrack(path, CurveChannel::Position, pos, Interpolation::Smooth);
        }
    }
    // Both events fall on the keys where the swing stands at +30, k = 1 and k = 3.
    clip->AddEvent(0.2f, "FootStep");
    clip->AddEvent(0.6f, "FootStep");
    clip->Finish();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", clip, 1.2f, true);
    c->AddState("Idle", clip, 0.5f, true);
    c->AddTransition("Any", "Idle", "Idle");
    return c;
}

// Owns the engine and fills it with the requested load, then runs it warm. The engine is created
// before any object, and it lives as long as the scene, so RunFrames can read its counters after
// the loop.
struct Scene {
    std::unique_ptr<Engine> engine;
    explicit Scene(int tweens, int animators) {
        Log::SetLevel(LogLevel::Error);
        engine = std::make_unique<Engine>();
        InitTween(100, 50);
        for (int i = 0; i < tweens; ++i) {
            Transform* t = GameObject::Create("t")->GetTransform();
            // Durations run from 0.5 s to 1.1 s in seven steps, so the tweens do not all reach the
            // end of a loop in the same frame.
            float d = 0.5f + (i % 7) * 0.1f;
            switch (i % 4) {
            // A loop count of -1 repeats without end in all four kinds, so no tween finishes and
            // the load stays constant while it is measured. With 1000 tweens each kind gets 250.
            case 0: Tween::LocalMove(t, {1, 2, 3}, d).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tween::LocalRotate(t, {0, 0, 180}, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine); break;
            case 2: Tween::Scale(t, 1.2f, d).SetLoops(-1, LoopType::Yoyo); break;
            default: Tween::Value(0.0f, 1.0f, d, [t](float v) { t->LocalPosition({v, 0, 0}); }).SetLoops(-1); break;
            }
        }
        auto ctrl = RunController();
        for (int i = 0; i < animators; ++i) {
            GameObject* root = GameObject::Create("runner");
            GameObject* body = GameObject::Create("Body", root->GetTransform());
            // Every model comes to 14 objects: the root, its body and 12 parts.
            for (int p = 0; p < 12; ++p) GameObject::Create("Part" + std::to_string(p), body->GetTransform());
            root->AddComponent<FootSteps>();
            auto* a = root->AddComponent<Animator>();
            a->Controller(ctrl);
            // Five speeds from 1.0 to 1.4 keep the models from stepping through the clip in
            // unison.
            a->Speed(1.0f + (i % 5) * 0.1f);
        }
        // 120 ticks are two seconds, enough for even the longest tween of 1.1 s to have gone
        // through a loop end.
        for (int i = 0; i < 120; ++i) engine->Tick(1.0 / 60);  // warm: pools, lists and loops settled
    }
};

void RunFrames(benchmark::State& state, int tweens, int animators) {
    Scene scene(tweens, animators);
    int64_t frames = 0;
    // Taken once the scene is built and warmed, so only the allocations of the measured ticks are
    // divided by the frames.
    int64_t before = Orvane::Bench::AllocationCount();
    for (auto _ : state) {
        scene.engine->Tick(1.0 / 60);
        ++frames;
    }
    int64_t allocs = Orvane::Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["running_tweens"] = Tween::PlayingCount();
    state.counters["animators"] = static_cast<double>(AnimationSystem::Current().Count());
}

void BM_MotionFrame_1000Tweens_200Animators(benchmark::State& s) { RunFrames(s, 1000, 200); }
void BM_MotionFrame_1000Tweens(benchmark::State& s) { RunFrames(s, 1000, 0); }
void BM_MotionFrame_200Animators(benchmark::State& s) { RunFrames(s, 0, 200); }
// The same engine and object count with nothing moving: what the frame costs without motion.
void BM_EmptyFrame(benchmark::State& s) { RunFrames(s, 0, 0); }

BENCHMARK(BM_MotionFrame_1000Tweens_200Animators)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MotionFrame_1000Tweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MotionFrame_200Animators)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
