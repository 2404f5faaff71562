#pragma once
// Calendar time. On the virtual clock it starts at a fixed moment and advances with the engine,
// so that runs with the same seed see the same dates.
#include <chrono>
#include <cstdint>

namespace Orvane {

namespace WallClock {
using TimePoint = std::chrono::system_clock::time_point;
TimePoint Now();
// Milliseconds part (0-999) of the current local time.
int Millisecond();
// The fixed start of the virtual clock (settable by tests).
void SetVirtualStart(TimePoint start);
} // namespace WallClock

} // namespace Orvane
