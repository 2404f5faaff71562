#pragma once
// The game's gateway to the local-notification service: permission, scheduling by delay or by time
// of day (a pending notification with the same id is replaced), cancelling and the badge.
#include <functional>
#include <string>

#include "core/CommonBehaviour.h"
#include "data/CSVDataManager.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/time/WallClock.h"

namespace Orvane {

class NotificationManager : public DontDestroyOnLoadObject<NotificationManager> {
public:
    static constexpr const char* LARGE_ICON = "notification_large_icon.png";
    static constexpr const char* PUSH_SOUND = "SE_Push1.mp3";
    // Badge 1 + sound 2 + alert 4.
    static constexpr int32_t PERMISSION_OPTIONS = 7;

    // Made on an object "NotificationManager" (surviving scene changes) when there is none yet.
    static NotificationManager* Instance();
    static NotificationManager* Existing() { return DontDestroyOnLoadObject<NotificationManager>::Instance(); }

    // `show` would ask for the service's own explanation first; the game always passes false.
    void RequestPermission(bool show, std::function<void(bool)> onResult = {},
                           std::function<void(const std::string&)> onError = {});
    void GetPermissionSettings(std::function<void(const LocalNotifications::PermissionSettings&)> onResult);
    // After `interval` seconds (and every `interval` when `repeats`).
    void RegistLocalNotification(const std::string& category, const std::string& title, const std::string& body,
                                 double interval, bool repeats);
    // At the local hour and minute of `time` (its date and seconds are ignored), daily when `repeats`.
    void RegistLocalNotification(const std::string& category, const std::string& title, const std::string& body,
                                 WallClock::TimePoint time, bool repeats);
    // Errors of the service answer false.
    void IsScheduledNotification(const std::string& category, std::function<void(bool)> callback);
    void CancelScheduledNotification(const std::string& category);
    void CancelAllScheduledNotifications();
    void ClearBadgeCount();
    void RegisteRemoteNotifications();
    void UnRegisteRemoteNotifications();

private:
    void Regist(LocalNotifications::Notification n);
};

// The daily schedule rebuilt from the NotificationInfo table at every process start.
namespace NotificationSchedule {
// Does nothing without a manager, with the option off or without the table; otherwise cancels
// everything, clears the badge and registers every row (eight days ahead for repeating rows).
void UpdatePush();
// Registers the rows of `table` with `manager` in table order and answers how many. Only what the service
// can keep is registered: the first kMaxPending ids, each with its last row.
int RegisterRows(NotificationManager& manager, const NotificationInfoTable& table, WallClock::TimePoint now);
// Seconds from `now` to the next local StartHour:StartMin:00 (today, or tomorrow when it has passed).
double DelayUntil(int hour, int minute, WallClock::TimePoint now);
} // namespace NotificationSchedule

} // namespace Orvane
