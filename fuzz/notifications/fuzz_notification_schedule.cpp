// The notification schedule reader on arbitrary bytes: it must never crash, everything it keeps
// must be deliverable (a usable trigger, a due moment in range, one entry per id), and what it
// writes must read back to the same schedule.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/sdk/notifications/ScheduleFile.h"

using namespace Orvane::LocalNotifications;

namespace {
bool Same(const Pending& a, const Pending& b) {
    const Notification &x = a.notification, &y = b.notification;
    return a.dueMs == b.dueMs && x.id == y.id && x.title == y.title && x.body == y.body &&
           x.largeIcon == y.largeIcon && x.sound == y.sound && x.trigger.kind == y.trigger.kind &&
           x.trigger.seconds == y.trigger.seconds && x.trigger.hour == y.trigger.hour &&
           x.trigger.minute == y.trigger.minute && x.trigger.repeats == y.trigger.repeats;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto state = ScheduleFile::Parse(data, size);
    if (!state) return 0;
    if (state->pending.size() > ScheduleFile::kMaxPending || state->badge < 0) std::abort();
    std::set<std::string> ids;
    for (const Pending& p : state->pending) {
        if (!ScheduleFile::Usable(p.notification.trigger)) std::abort();
        if (p.dueMs < 0 || p.dueMs > ScheduleFile::kMaxDueMs) std::abort();
        if (p.notification.id.empty() || !ids.insert(p.notification.id).second) std::abort();
    }
    std::string text = ScheduleFile::Serialize(*state);
    auto back = ScheduleFile::Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!back || back->dropped != 0 || back->pending.size() != state->pending.size()) std::abort();
    if (back->permission.status != state->permission.status || back->permission.options != state->permission.options ||
        back->badge != state->badge || back->remote != state->remote)
        std::abort();
    for (size_t i = 0; i < state->pending.size(); ++i)
        if (!Same(state->pending[i], back->pending[i])) std::abort();
    return 0;
}
