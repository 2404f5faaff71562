#pragma once
// The engine clock: scaled and unscaled frame time, the fixed step and the frame counter.
#include <cstdint>

namespace Orvane {

struct TimeState {
    double time = 0;              // scaled game time since start
    double unscaledTime = 0;
    double realtime = 0;          // wall time since start (the virtual clock when headless)
    double fixedTime = 0;
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped so the game does not leap
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
void TimeScale(float scale);
float TimeSinceStart();  // scaled seconds since start
double TimeAsDouble();
float UnscaledTime();
float RealtimeSinceStartup();
double RealtimeSinceStartupAsDouble();
float FixedDeltaTime();
void FixedDeltaTime(float dt);
float FixedTime();
float MaximumDeltaTime();
int64_t FrameCount();
int TargetFrameRate();
void TargetFrameRate(int fps);
bool InFixedStep();
} // namespace Time

} // namespace Orvane
