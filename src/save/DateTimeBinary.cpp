#include "save/DateTimeBinary.h"

#include <cerrno>
#include <cstdint>
#include <ratio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/engine/Log.h"

namespace Orvane::DateTimeBinary {

namespace {
constexpr uint64_t kLocalBit = 1ull << 63;
constexpr uint64_t kUtcBit = 1ull << 62;
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

int64_t UtcTicksOf(TimePoint moment) {
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count();
}

// A clock counting nanoseconds reaches only the years 1678-2262: moments beyond it saturate instead
// of overflowing. One counting microseconds (libc++'s) reaches every tick count, and its largest
// value in ticks is no int64_t at all, so the limit is not found by converting it.
constexpr int64_t kClockUnitsPerTick =
    std::ratio_divide<Ticks::period, TimePoint::period>::num / std::ratio_divide<Ticks::period, TimePoint::period>::den;
constexpr int64_t kClockLimitTicks =
    kClockUnitsPerTick > 1 ? TimePoint::duration::max().count() / kClockUnitsPerTick : INT64_MAX;

TimePoint FromUtcTicks(int64_t ticks) {
    const int64_t rel = ticks - kUnixEpochTicks;
    const int64_t limit = kClockLimitTicks;
    if (rel >= limit) return TimePoint::max();
    if (rel <= -limit) return TimePoint::min();
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(rel)));
}
} // namespace

int64_t ToBinaryLocal(TimePoint moment) {
    int64_t ticks = UtcTicksOf(moment);
    // A UTC moment before year 1 (a local time just after midnight east of Greenwich) wraps
    // below the ceiling, as the form defines.
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalBit);
}

std::optional<TimePoint> FromBinary(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    int64_t ticks = value & kTicksMask;
    if (bits & kLocalBit) {
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) return std::nullopt;
        return FromUtcTicks(ticks);
    }
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    if (bits & kUtcBit) return FromUtcTicks(ticks);
    // Unspecified kind: wall-clock ticks of this machine's zone.
    int64_t secs = ticks / kTicksPerSecond - kUnixEpochTicks / kTicksPerSecond;
    // Beyond this machine's time_t (32 bits in some C libraries) its zone is not known: read as UTC.
    if (secs < std::numeric_limits<std::time_t>::min() || secs > std::numeric_limits<std::time_t>::max())
        return FromUtcTicks(ticks);
    std::time_t asUtc = static_cast<std::time_t>(secs);
    std::tm wall{};
    if (!gmtime_r(&asUtc, &wall)) return std::nullopt;
    wall.tm_isdst = -1;
    std::time_t local = std::mktime(&wall);
    if (local == static_cast<std::time_t>(-1)) return std::nullopt;
    return FromUtcTicks(kUnixEpochTicks + static_cast<int64_t>(local) * kTicksPerSecond +
                        ticks % kTicksPerSecond);
}

std::optional<int64_t> Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll would skip leading blanks; the stored form has none.
    if (!(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return static_cast<int64_t>(v);
}

std::string ToText(int64_t value) {
    return std::to_string(value);
}

std::string ToLocalString(TimePoint moment) {
    std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "?";
    return Log::Format("%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace Orvane::DateTimeBinary
