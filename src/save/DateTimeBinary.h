#pragma once
// The portable 64-bit date form kept under "RateTime": 100 ns ticks since 0001-01-01 00:00,
// with the kind in the top two bits. A local time is stored as its UTC ticks with bit 63 set
// (so the number is negative) and reads back as the same moment in local time.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Orvane::DateTimeBinary {

using TimePoint = std::chrono::system_clock::time_point;

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 00:00
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31 23:59:59.9999999

// `moment` as a local time.
int64_t ToBinaryLocal(TimePoint moment);
// The moment a value stands for (local and UTC kinds are absolute; a value of unspecified kind
// is taken as local wall-clock time). None when out of the calendar's range.
std::optional<TimePoint> FromBinary(int64_t value);

// Decimal text, as stored; none unless the whole text is a signed 64-bit number.
std::optional<int64_t> Parse(const std::string& text);
std::string ToText(int64_t value);

// "YYYY-MM-DD hh:mm:ss" of the moment in local time, for logs.
std::string ToLocalString(TimePoint moment);

} // namespace Orvane::DateTimeBinary
