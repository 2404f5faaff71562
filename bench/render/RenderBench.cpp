// Render submission of the crowd: ground plus N outlined figures, offscreen (EGL) and null.
//   taskset -c 0,1 env LP_NUM_THREADS=2 ./bench_render
// "plan_ms" is our CPU side of submission (collecting, instancing, batching); "submit_ms" adds the
// GL calls, which with llvmpipe include its single-threaded vertex work. The time per iteration is
// the whole frame (engine tick + glFinish), rasterisation included.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>

#include "core/ConstantUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {
using namespace Orvane;

struct Scene {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> render;
    std::vector<Transform*> figures;
};

std::unique_ptr<Scene> Build(RenderBackendKind kind, int count, bool outlineAll) {
    auto s = std::make_unique<Scene>();
    Log::SetLevel(LogLevel::Warning);
    s->engine = std::make_unique<Engine>();
    RenderConfig c;
    c.kind = kind;
    s->render = RenderSystem::Create(c);
    s->engine->AddSubsystem(s->render.get());
    GameObject* cam = GameObject::Create("Camera");
    cam->GetTransform()->Position({0, 14, -16});
    cam->GetTransform()->LookAt({0, 0, 10});
    cam->AddComponent<Camera>();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(Mesh::Plane(40, 40), Material::Create("Ground", Color(0.3f, 0.7f, 0.3f)));
    auto mesh = Mesh::Merge({{Mesh::Capsule(0.26f, 0.2f, 1.8f, 10), Matrix4x4::TRS({0, 0.9f, 0}, Quaternion::Identity(), Vector3::One())}}, "Pawn");
    auto mat = Material::Create("Runner", Color(0.3f, 0.5f, 0.9f));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Runner");
        go->GetTransform()->Position({(i % 24) - 12.0f, 0, (i / 24) * 1.1f});
        auto* r = go->AddComponent<MeshRenderer>(mesh, mat);
        r->OutlineEnabled(outlineAll || i == count / 2);
        r->OutlineSlot(i % 3);
        s->figures.push_back(go->GetTransform());
    }
    return s;
}

void Run(benchmark::State& state, RenderBackendKind kind) {
    auto s = Build(kind, static_cast<int>(state.range(0)), state.range(1) != 0);
    if (s->render->Kind() != kind) {
        state.SkipWithError("offscreen rendering is not available");
        return;
    }
    double submit = 0, plan = 0;
    int draws = 0;
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        // The crowd moves, as in play: every matrix is rebuilt (back and forth, so it stays in view).
        float dz = std::sin(t) * 0.01f;
        for (size_t i = 0; i < s->figures.size(); ++i) {
            Vector3 p = s->figures[i]->Position();
            s->figures[i]->Position({p.x, 0, p.z + dz});
        }
        s->engine->Tick(1.0 / 60);
        if (kind != RenderBackendKind::Null) glFinish();
        submit += s->render->LastFrame().submitMs;
        plan += s->render->LastFrame().planMs;
        draws = s->render->LastFrame().drawCalls;
    }
    state.counters["submit_ms"] = submit / static_cast<double>(state.iterations());
    state.counters["plan_ms"] = plan / static_cast<double>(state.iterations());
    state.counters["draws"] = draws;
    state.counters["figures"] = static_cast<double>(state.range(0));
    s->engine->RemoveSubsystem(s->render.get());
}

void BM_CrowdOffscreen(benchmark::State& state) { Run(state, RenderBackendKind::Offscreen); }
void BM_CrowdNull(benchmark::State& state) { Run(state, RenderBackendKind::Null); }

// Args: figures, whether every figure is outlined (else only one).
BENCHMARK(BM_CrowdOffscreen)->ArgsProduct({{100, ConstantUtility::SURVIVOR_COUNT}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CrowdNull)->ArgsProduct({{100, ConstantUtility::SURVIVOR_COUNT}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
