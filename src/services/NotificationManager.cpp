/*
 * Schedules local notifications and rebuilds the whole schedule from the notification table.
 * UpdatePush cancels everything, clears the badge and calls RegisterRows, which gets its delays
 * from DelayUntil, trims the list to what the service keeps and passes each entry to
 * RegistLocalNotification. From there Regist replaces a pending entry of the same id before
 * scheduling. Without a manager, a table or the player's consent in the options, UpdatePush
 * returns early and leaves the existing schedule as it was.
 */
#include "services/NotificationManager.h"

#include <ctime>
#include <unordered_map>
#include <vector>

#include "data/NotificationInfoUtility.h"
#include "localization/LanguageUtility.h"
#include "platform/engine/Log.h"
#include "platform/time/Random.h"
#include "save/OptionDataManager.h"

namespace Orvane {

namespace LN = LocalNotifications;

NotificationManager* NotificationManager::Instance() {
    if (NotificationManager* m = Existing()) return m;
    return GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
}

void NotificationManager::RequestPermission(bool show, std::function<void(bool)> onResult,
                                            std::function<void(const std::string&)> onError) {
    LN::RequestAuthorization(PERMISSION_OPTIONS, show, std::move(onResult), std::move(onError));
}

void NotificationManager::GetPermissionSettings(std::function<void(const LN::PermissionSettings&)> onResult) {
    LN::GetSettings(std::move(onResult));
}

void NotificationManager::RegistLocalNotification(const std::string& category, const std::string& title,
                                                  const std::string& body, double interval, bool repeats) {
    LN::Notification n;
    n.id = category;
    n.title = title;
    n.body = body;
    n.largeIcon = LARGE_ICON;
    n.trigger.kind = LN::Trigger::Kind::Delay;
    n.trigger.seconds = interval;
    n.trigger.repeats = repeats;
    Regist(std::move(n));
}

void NotificationManager::RegistLocalNotification(const std::string& category, const std::string& title,
                                                  const std::string& body, WallClock::TimePoint time, bool repeats) {
    std::time_t secs = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&secs, &local);
    LN::Notification n;
    n.id = category;
    n.title = title;
    n.body = body;
    n.largeIcon = LARGE_ICON;
    n.sound = PUSH_SOUND;
    n.trigger.kind = LN::Trigger::Kind::Calendar;
    // Just the hour and minute go into the trigger; the date and seconds of the given time are
    // dropped, so it names a time of day, not one moment.
    n.trigger.hour = local.tm_hour;
    n.trigger.minute = local.tm_min;
    n.trigger.repeats = repeats;
    Regist(std::move(n));
}

void NotificationManager::Regist(LN::Notification n) {
    // Copied first, because n is moved into the callback within the same call that needs the id.
    std::string id = n.id;
    IsScheduledNotification(id, [id, n = std::move(n)](bool pending) {
        // The old entry goes before the new one is scheduled; the other way round, the cancel
        // would hit the new one, which has the same id.
        if (pending) LN::Cancel(id);
        LN::Schedule(n);
    });
}

void NotificationManager::IsScheduledNotification(const std::string& category, std::function<void(bool)> callback) {
    // Shared by the two callbacks below, so only the first answer counts, whichever of them it
    // reaches.
    auto answered = std::make_shared<bool>(false);
    LN::GetPending(
        [category, callback, answered](const std::vector<LN::Pending>& pending) {
            if (*answered) return;
            *answered = true;
            bool found = false;
            for (const LN::Pending& p : pending) found = found || p.notification.id == category;
            if (callback) callback(found);
        },
        [callback, answered](const std::string& error) {
            if (*answered) return;
            *answered = true;
            Log::Warning("Notifications: could not list the pending ones: " + error);
            // A failed listing counts as not pending, so Regist still schedules.
            if (callback) callback(false);
        });
}

void NotificationManager::CancelScheduledNotification(const std::string& category) { LN::Cancel(category); }

void NotificationManager::CancelAllScheduledNotifications() { LN::CancelAll(); }

void NotificationManager::ClearBadgeCount() { LN::SetBadge(0); }

void NotificationManager::RegisteRemoteNotifications() {
    if (!LN::IsRemoteRegistered()) LN::RegisterRemote();
}

void NotificationManager::UnRegisteRemoteNotifications() { LN::UnregisterRemote(); }

namespace NotificationSchedule {

// Gives the seconds from now to the next time the local clock shows hour:minute. At 21:30 with a
// target of 9:00, today's has passed, so the result is 11.5 hours, 41400, unless the clocks change
// that night.
double DelayUntil(int hour, int minute, WallClock::TimePoint now) {
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // -1 lets mktime work out whether daylight saving applies at the target; the flag copied from
    // now could put it an hour off.
    local.tm_isdst = -1;
    auto target = std::chrono::system_clock::from_time_t(std::mktime(&local));
    // An exact match counts as past, so the delay stays above zero: at 20:00 sharp, a target of
    // 20:00 means tomorrow.
    if (now >= target) {
        // mktime carries a day past the end of the month into the next one. Hour and minute are
        // set again because the first call may have shifted them across a clock change.
        local.tm_mday += 1;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        target = std::chrono::system_clock::from_time_t(std::mktime(&local));
    }
    return std::chrono::duration<double>(target - now).count();
}

int RegisterRows(NotificationManager& manager, const NotificationInfoTable& table, WallClock::TimePoint now) {
    // What the rows ask for, in order. The service keeps at most kMaxPending ids and a later one of an
    // id replaces the earlier: only those reach it, so that a huge table costs a pass, not a flood of
    // registrations that would be refused or replaced anyway.
    struct Wanted {
        std::string id;
        // Points into the table, which has to stay unchanged until the last loop is done.
        const NotificationInfoCSVData* row;
        double delay;
    };
    std::vector<Wanted> wanted;
    // Position of each id in wanted; it has to be corrected whenever an entry is erased.
    std::unordered_map<std::string, size_t> at;
    size_t refused = 0, replaced = 0;
    auto want = [&](std::string id, const NotificationInfoCSVData& row, double delay) {
        auto it = at.find(id);
        if (it != at.end()) {
            // Re-registering a pending id cancels it and schedules it anew, at the end of the list.
            wanted.erase(wanted.begin() + static_cast<std::ptrdiff_t>(it->second));
            // Entries behind the gap move down by one. With A, B, C and then A again, B goes from
            // 1 to 0, C from 2 to 1, and A is put back at 2.
            for (auto& [key, index] : at)
                if (index > it->second) --index;
            ++replaced;
        } else if (wanted.size() >= LN::kMaxPending) {
            // A full list turns new ids away, so earlier rows win. A repeated id still gets in,
            // since its old entry has just made room.
            ++refused;
            return;
        }
        // The position is taken before the push, and id serves as the key here before it is moved
        // away.
        at[id] = wanted.size();
        wanted.push_back({std::move(id), &row, delay});
    };
    for (const NotificationInfoCSVData& row : table) {
        double delay = DelayUntil(row.StartHour(), row.StartMin(), now);
        // Asked for ahead of the row's repeats, so it is the first to get a place when room is
        // short.
        want(row.CategoryType(), row, delay);
        if (!row.Repeatinterval()) continue;
        // Seven single notifications stand in for a repeating one, from one to seven days after
        // the first, each under its own id.
        for (int k = 0; k < 7; ++k)
            want(row.CategoryType() + "_Repeat_" + std::to_string(k), row, delay + (k + 1) * 86400.0);
    }
    for (const Wanted& w : wanted) {
        const NotificationInfoCSVData& row = *w.row;
        // Drawn for each entry, so the daily copies of a row can carry different texts; n = 3
        // looks up the Contents key with _03 added.
        int n = Random::Range(1, row.ContentsCount() + 1);
        std::string body = LanguageUtility::GetDescription(Log::Format("%s_%02d", row.Contents().c_str(), n));
        manager.RegistLocalNotification(w.id, LanguageUtility::GetDescription(row.Title()), body, w.delay,
                                        false);
    }
    if (refused || replaced)
        Log::Warningf(
            "Notifications: %zu beyond the %zu the service keeps left out, %zu repeated ids replaced",
            refused, LN::kMaxPending, replaced);
    // Counts what was handed over for registration, not what the service has confirmed.
    return static_cast<int>(wanted.size());
}

void UpdatePush() {
    NotificationManager* manager = NotificationManager::Existing();
    const NotificationInfoTable* table = NotificationInfoUtility::NotificationInfoData();
    if (!manager || !OptionDataManager::Instance()->LocalPush() || !table) {
        Log::Infof("Notifications: no schedule (%s)", !manager ? "no manager" : !table ? "no table" : "switched off");
        return;
    }
    // Clears the old schedule first; otherwise ids that the table no longer yields would stay
    // pending.
    manager->CancelAllScheduledNotifications();
    manager->ClearBadgeCount();
    int count = RegisterRows(*manager, *table, WallClock::Now());
    Log::Infof("Notifications: schedule rebuilt, %d notifications registered", count);
}

} // namespace NotificationSchedule

} // namespace Orvane
