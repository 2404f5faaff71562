/*
 * Reads and adjusts the clock state of the current engine, so an engine must exist before any of
 * these calls.
 */
#include "platform/time/Time.h"

#include "platform/engine/Engine.h"

namespace Orvane::Time {

namespace {
TimeState& S() { return Engine::Instance()->Clock(); }
} // namespace

// In a fixed step this is the fixed length, so code that multiplies by it works in both loops.
float DeltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float UnscaledDeltaTime() { return S().unscaledDeltaTime; }
float TimeScale() { return S().timeScale; }
void TimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
// Switches to the fixed clock inside a fixed step, which TimeAsDouble does not.
float TimeSinceStart() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
double TimeAsDouble() { return S().time; }
float UnscaledTime() { return static_cast<float>(S().unscaledTime); }
float RealtimeSinceStartup() { return static_cast<float>(S().realtime); }
double RealtimeSinceStartupAsDouble() { return S().realtime; }
float FixedDeltaTime() { return S().fixedDeltaTime; }
// Zero, negative or NaN input becomes 0.0001, so the step stays positive.
void FixedDeltaTime(float dt) { S().fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }
float FixedTime() { return static_cast<float>(S().fixedTime); }
float MaximumDeltaTime() { return S().maximumDeltaTime; }
int64_t FrameCount() { return S().frameCount; }
int TargetFrameRate() { return S().targetFrameRate; }
void TargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool InFixedStep() { return S().inFixedStep; }

} // namespace Orvane::Time
