/*
 * Gives calendar time from the engine's virtual clock when that is configured, and from the system
 * clock otherwise or when no engine exists.
 */
#include "platform/time/WallClock.h"

#include "platform/engine/Engine.h"

namespace Orvane::WallClock {

namespace {
// 2026-01-05 09:00:00.250 UTC: a Monday morning, with a non-zero millisecond part.
TimePoint g_virtualStart = TimePoint(std::chrono::milliseconds(1767603600250LL));
} // namespace

TimePoint Now() {
    Engine* e = Engine::Instance();
    if (e && e->Config().virtualClock)
        return g_virtualStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                    std::chrono::duration<double>(e->Clock().realtime));
    return std::chrono::system_clock::now();
}

int Millisecond() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
    // The second modulo keeps times before the epoch in range: -1 ms gives -1, then 999, and 999
    // stays.
    return static_cast<int>(((ms % 1000) + 1000) % 1000);
}

void SetVirtualStart(TimePoint start) { g_virtualStart = start; }

} // namespace Orvane::WallClock
