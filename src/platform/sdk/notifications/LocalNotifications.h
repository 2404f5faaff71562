#pragma once
// Our local-notification service: notifications are scheduled into a small file under the state
// directory (written atomically, once at the end of a frame with changes) and shown when they fall
// due, while the game runs or at the next start: on the desktop through notify-send when it is
// installed and desktop showing is on, else as a line in the log. Answers come on the next engine
// frame, as a real service's callbacks would.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/time/WallClock.h"

namespace Orvane::LocalNotifications {

// As many as a phone keeps pending for one app; more are refused rather than growing the file.
constexpr size_t kMaxPending = 64;

enum class AuthorizationStatus : int32_t { NotDetermined = 0, Denied = 1, Authorized = 2 };
// Permission options, combined as bits.
enum AuthorizationOption : int32_t { BadgeOption = 1, SoundOption = 2, AlertOption = 4 };

struct PermissionSettings {
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    int32_t options = 0;
};

struct Trigger {
    enum class Kind { Delay, Calendar };
    Kind kind = Kind::Delay;
    double seconds = 0;    // Delay: seconds from scheduling (and the repeat interval)
    int hour = 0;          // Calendar: local time of day
    int minute = 0;
    bool repeats = false;  // Delay: every `seconds`; Calendar: every day at that time
};

struct Notification {
    std::string id;
    std::string title;
    std::string body;
    std::string largeIcon;
    std::string sound;
    Trigger trigger;
};

struct Pending {
    Notification notification;
    int64_t dueMs = 0;  // next delivery, milliseconds since the Unix epoch
};

struct Delivered {
    std::string id, title, body;
    int64_t dueMs = 0;
    bool desktop = false;  // handed to the desktop notifier (else only logged)
};

struct Settings {
    std::string path;                       // empty: <state dir>/notifications.json
    bool desktop = false;                   // show through the desktop notifier when it is installed
    bool desktopOnVirtualClock = false;     // also when the clock is virtual (tests of the notifier)
    std::string notifier = "notify-send";   // looked up on PATH unless it holds a '/'
    bool grantPermission = true;            // what the permission prompt answers
};
void Configure(const Settings& settings);
const Settings& Current();
// Loads the file and delivers what fell due while the game was away; then checks once a frame.
void Start();
bool IsStarted();
// Forgets everything in memory (tests); the file stays, with every change written.
void Reset();
// Writes the changes not yet in the file now (they are otherwise written at the end of the frame).
void Flush();
std::string FilePath();

// Permission: the first request asks (answered by the settings), later ones answer the stored status.
void RequestAuthorization(int32_t options, bool showExplanation, std::function<void(bool granted)> onResult,
                          std::function<void(const std::string& error)> onError);
void GetSettings(std::function<void(const PermissionSettings&)> onResult);
PermissionSettings CurrentSettings();

// Schedules `n`; one with the same id is replaced. done(false) for an unusable trigger.
void Schedule(const Notification& n, std::function<void(bool)> done = {});
void GetPending(std::function<void(const std::vector<Pending>&)> onResult,
                std::function<void(const std::string& error)> onError = {});
void Cancel(const std::string& id);
void CancelAll();
void SetBadge(int32_t count);
int32_t Badge();

// Remote (push) registration: there is no push server, so this only records the wish.
void RegisterRemote(std::function<void(bool ok)> done = {});
void UnregisterRemote();
bool IsRemoteRegistered();

// The state right now, without waiting for a callback (logs, tests).
std::vector<Pending> PendingNow();
// Delivers everything due at `now`; returns how many were shown.
int DeliverDue(WallClock::TimePoint now);
const std::vector<Delivered>& DeliveredLog();

// The next moment `trigger` fires after `now` (milliseconds since the epoch); -1 for a trigger that
// never fires (negative delay or one beyond ten years, repeating delay shorter than a minute, time
// of day out of range).
int64_t NextDue(const Trigger& trigger, WallClock::TimePoint now);
// The argument vector given to the desktop notifier (no shell sees it).
std::vector<std::string> NotifierArguments(const Notification& n);
// The notifier's full path, or "" when it is not installed.
std::string FindNotifier();

} // namespace Orvane::LocalNotifications
