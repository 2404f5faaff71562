/*
 * Runs callbacks later as tasks, and gives small helpers for layers, clamping, curves and
 * clean-up. Invoke, InvokeDelay and InvokeDelayRepeat wrap the action in one of the Run coroutines
 * and start it through StartTask, which hands it to the GameManager; an empty action starts
 * nothing and gives an empty handle. The timed ones take their waits from WaitSecond, whose table
 * is filled on first use and then shared.
 */
#include "util/CommonUtility.h"

#include <filesystem>
#include <utility>

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Orvane {

const std::array<WaitForSeconds, 101>& WaitSecond::lists() {
    static const std::array<WaitForSeconds, 101> waits = [] {
        std::vector<WaitForSeconds> v;
        for (int i = 0; i <= 100; ++i) v.emplace_back(i * 0.1f);
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return std::array<WaitForSeconds, 101>{v[I]...};
        }(std::make_index_sequence<101>{});
    }();
    return waits;
}

std::optional<WaitForSeconds> WaitSecond::Get(float time) {
    if (time <= 0) return std::nullopt;
    // Cuts to tenths: 2.57 gives 25, the 2.5 s entry, and 10.05 gives 100, the 10 s entry; from
    // index 101 up an exact wait is made.
    int i = static_cast<int>(time * 10.0f);
    if (i <= 100) return lists()[i];
    return WaitForSeconds(time);
}

namespace {
// The action is taken by value so that it lives in the coroutine's frame; Invoke may have returned
// by the time it is called.
Task RunAfter(std::function<void()> action, InvokeDelayType type) {
    switch (type) {
    case InvokeDelayType::NextFrame: co_await NextFrame{}; break;
    case InvokeDelayType::EndOfFrame: co_await WaitForEndOfFrame{}; break;
    case InvokeDelayType::FixedStep: co_await WaitForFixedUpdate{}; break;
    }
    action();
}
Task RunAfterFrames(std::function<void()> action, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    action();
}
Task RunAfterDelay(std::function<void()> action, float delay) {
    co_await WaitSecond::Get(delay);
    action();
}
Task RunRepeat(std::function<bool()> action, float delay, int count) {
    // A count of 0 or less keeps the condition true, so only a false answer ends the loop. The
    // wait comes before each call: delay 0.5 and count 3 call at about 0.5, 1.0 and 1.5 s.
    for (int calls = 0; count <= 0 || calls < count; ++calls) {
        co_await WaitSecond::Get(delay);
        if (!action()) co_return;
    }
}
} // namespace

namespace CommonUtility {

TaskHandle StartTask(Task task) { return GameManager::Instance()->StartTask(std::move(task)); }

void StopTask(TaskHandle task) {
    if (Engine* e = Engine::Instance()) e->Tasks().Stop(task);
}

void StopTaskAndClear(TaskHandle& task) {
    if (task.IsRunning()) StopTask(task);
    task.Reset();
}

TaskHandle Invoke(std::function<void()> action, InvokeDelayType type) {
    if (!action) return {};
    int t = static_cast<int>(type);
    // A number outside the enum has no wait to run, so the action is called before Invoke returns.
    if (t < 0 || t > 2) {
        action();
        return {};
    }
    return StartTask(RunAfter(std::move(action), type));
}

TaskHandle Invoke(std::function<void()> action, int skipFrame) {
    if (!action) return {};
    if (skipFrame <= 0) {
        action();
        return {};
    }
    return StartTask(RunAfterFrames(std::move(action), skipFrame));
}

TaskHandle InvokeDelay(std::function<void()> action, float delay) {
    if (!action) return {};
    // Even a delay of 0 goes through a task that waits for the next frame, unlike Invoke with
    // skipFrame 0, which calls at once.
    return StartTask(RunAfterDelay(std::move(action), delay));
}

TaskHandle InvokeDelayRepeat(std::function<bool()> action, float delay, int count) {
    if (!action) return {};
    return StartTask(RunRepeat(std::move(action), delay, count));
}

void ChangeLayer(Transform* trans, int layer) {
    if (!trans) return;
    trans->GetGameObject()->Layer(layer);
    for (int i = 0; i < trans->ChildCount(); ++i) ChangeLayer(trans->GetChild(i), layer);
}

void SetLayer(GameObject* obj, int layerIndex, bool child) {
    if (!obj) return;
    if (child) ChangeLayer(obj->GetTransform(), layerIndex);
    else obj->Layer(layerIndex);
}

int GetLayerIndex(const std::string& layerName) { return GameLayers::NameToLayer(layerName); }

void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void SetActive(const std::vector<GameObject*>& objs, bool active) {
    for (auto* o : objs) SetActive(o, active);
}

// The lower bound is applied last and wins when the bounds cross: MinMax(5, 10, 3) gives 10.
int MinMax(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
float MinMax(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
double MinMax(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }

float BezierCurve(float t, float p0, float p1) { return (1 - t) * p0 + t * p1; }
float BezierCurve(float t, float p0, float p1, float p2) {
    return BezierCurve(t, BezierCurve(t, p0, p1), BezierCurve(t, p1, p2));
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    // With the error_code form file errors do not throw; a missing file and a failed removal both
    // give false.
    return std::filesystem::remove(path, ec);
}

int DestroyClearTag() {
    auto objs = GameObject::FindGameObjectsWithTag("ClearObject");
    // Refs rather than raw pointers, since one destroy may take others on the list with it; an
    // object whose Ref is null by its turn is skipped and not counted.
    std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
    int n = 0;
    for (auto& r : refs)
        if (GameObject* g = r.Get()) {
            DestroyImmediate(g);
            ++n;
        }
    Log::Info("<color=cyan>Destroy ClearObject " + std::to_string(n) + "</color>");
    return n;
}

} // namespace CommonUtility

Task EnumeratorUtility::WaitForSecond(std::function<void()> act, float duration) {
    co_await WaitSecond::Get(duration);
    if (act) act();
}

} // namespace Orvane
