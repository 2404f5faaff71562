#pragma once
// Deferred calls and tasks hosted by the application core, so they outlive the caller's scene.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"

namespace Orvane {

class GameObject;
class Transform;

enum class InvokeDelayType : int { NextFrame = 0, EndOfFrame = 1, FixedStep = 2 };

// Timed waits for 0.0, 0.1, ... 10.0 s, made once.
struct WaitSecond {
    static const std::array<WaitForSeconds, 101>& lists();
    // None for time <= 0 (the task resumes next frame); the cached wait of floor(time*10)/10 up to
    // 10 s (0.15 waits 0.1, 0.05 waits 0); beyond that a wait of exactly `time`.
    static std::optional<WaitForSeconds> Get(float time);
    static WaitForEndOfFrame EndOfFrame() { return {}; }
    static WaitForFixedUpdate FixedStep() { return {}; }
};

namespace CommonUtility {
TaskHandle StartTask(Task task);
void StopTask(TaskHandle task);
void StopTaskAndClear(TaskHandle& task);
TaskHandle Invoke(std::function<void()> action, InvokeDelayType type);
TaskHandle Invoke(std::function<void()> action, int skipFrame);
TaskHandle InvokeDelay(std::function<void()> action, float delay);
// Calls `action` after each `delay`; stops when it returns false, or after `count` calls when count > 0.
TaskHandle InvokeDelayRepeat(std::function<bool()> action, float delay, int count);
void ChangeLayer(Transform* trans, int layer);
void SetLayer(GameObject* obj, int layerIndex, bool child);
int GetLayerIndex(const std::string& layerName);
void SetActive(GameObject* obj, bool active);
void SetActive(const std::vector<GameObject*>& objs, bool active);
int MinMax(int value, int min, int max);
float MinMax(float value, float min, float max);
double MinMax(double value, double min, double max);
float BezierCurve(float t, float p0, float p1);
float BezierCurve(float t, float p0, float p1, float p2);
bool DeleteFile(const std::string& path);
// Destroys at once every object tagged "ClearObject".
int DestroyClearTag();
} // namespace CommonUtility

namespace EnumeratorUtility {
Task WaitForSecond(std::function<void()> act, float duration);
} // namespace EnumeratorUtility

} // namespace Orvane
