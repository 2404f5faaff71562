#pragma once
// The schedule file of the local-notification service: reading it back (it may be damaged or
// hand-edited) and writing it. Kept apart from the service so that a fuzzer can drive it alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/notifications/LocalNotifications.h"

namespace Orvane::LocalNotifications::ScheduleFile {

using LocalNotifications::kMaxPending;
constexpr double kMinRepeatSeconds = 60;
// Nothing is scheduled further ahead than this (ten years).
constexpr double kMaxDelaySeconds = 10.0 * 366 * 86400;
// Delivery moments beyond this (the year 3000) are taken for damage.
constexpr int64_t kMaxDueMs = 32503680000000LL;

struct State {
    PermissionSettings permission;
    int32_t badge = 0;
    bool remote = false;
    std::vector<Pending> pending;
    int dropped = 0;  // entries that were unusable, duplicated or beyond kMaxPending
};

// A trigger that can fire: a delay from 0 to kMaxDelaySeconds (at least a minute when it repeats),
// or a time of day 00:00 to 23:59.
bool Usable(const Trigger& trigger);
// The state in `data`, or none when it is not a schedule at all. Every pending entry has a usable
// trigger, a due moment from 0 to kMaxDueMs and an id of its own (the last one of an id is kept).
std::optional<State> Parse(const uint8_t* data, size_t size, std::string* error = nullptr);
std::string Serialize(const State& state);

} // namespace Orvane::LocalNotifications::ScheduleFile
