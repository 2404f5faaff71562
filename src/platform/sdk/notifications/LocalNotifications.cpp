/*
 * Keeps the notification schedule in memory and shows what falls due. Public calls go through
 * Load, which reads the file once, then change the shared globals and call Save, which lets one
 * hidden object write the file at the end of the frame. Start creates a poller that runs
 * DeliverDue each frame; that shows each due entry, then removes it or moves it to its next
 * occurrence. Results reach callers through NextFrameDo. Configure and Reset flush first, because
 * the state they clear may not be in the file yet.
 */
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/sdk/notifications/ScheduleFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/StoragePaths.h"

#ifdef __EMSCRIPTEN__
#include "platform/device/WebPage.h"
#endif

namespace Orvane::LocalNotifications {

namespace {
using ScheduleFile::kMaxPending;

// Survives Reset; only Configure replaces it.
Settings g_settings;
// Set by the first Load, even when reading fails, so the file is tried once until Configure or
// Reset clears this. DeliverDue does nothing while it is false.
bool g_loaded = false;
bool g_started = false;
std::vector<Pending> g_pending;
// Kept in memory only: it is not part of the schedule file, and Configure leaves it alone.
std::vector<Delivered> g_delivered;
PermissionSettings g_permission;
int32_t g_badge = 0;
bool g_remote = false;
bool g_dirty = false; // the file lags behind memory until the next Flush
// Notifier processes not yet collected; Reap removes them as they end.
std::vector<pid_t> g_children;
Ref<GameObject> g_host;
// Set while a write is waiting for the end of the frame, so that further changes join it.
Ref<GameObject> g_writer;

int64_t ToMs(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Answers on the next frame through a task on a hidden host (a scene change must not swallow it).
struct Later : Component {};
// Without an engine there is no next frame, so `f` runs before this returns and callers must be
// ready for that.
void NextFrameDo(std::function<void()> f) {
    if (!Engine::Instance()) {
        f();
        return;
    }
    GameObject* host = GameObject::Create("NotificationCallback");
    DontDestroyOnLoad(host);
    // The lambda captures nothing and takes its inputs as parameters: those are copied into the
    // coroutine frame, while captures would be gone with the temporary lambda once the task is
    // suspended.
    host->AddComponent<Later>()->StartTask([](std::function<void()> fn, GameObject* h) -> Task {
        co_await NextFrame{};
        fn();
        Destroy(h);
    }(std::move(f), host));
}

struct Poller : Component {
    void Update() override { DeliverDue(WallClock::Now()); }
};

// The flag is cleared before the attempt, so a failed write is logged and not tried again until
// another change calls Save.
void WriteNow() {
    g_dirty = false;
    ScheduleFile::State state;
    state.permission = g_permission;
    state.badge = g_badge;
    state.remote = g_remote;
    state.pending = g_pending;
    std::string path = FilePath();
    std::string error;
    std::string dir = path.substr(0, path.find_last_of('/'));
    if (!FileUtil::EnsureDirectory(dir, &error) ||
        !FileUtil::WriteFileAtomic(path, ScheduleFile::Serialize(state), &error))
        Log::Warning("Notifications: could not write " + path + ": " + error);
}

// Writes what changed at the end of the frame (or when the engine goes before that).
struct Writer : Component {
    void OnDestroy() override {
        // Cleared first so that a later Save can create a new writer. After a normal end-of-frame
        // write the Flush below finds nothing to do; it matters when the host is destroyed early,
        // or when a change came between that write and the destruction.
        g_writer.Reset();
        Flush();
    }
};

// A rebuilt schedule is dozens of changes in a frame or two: they reach the file in one write at the
// end of the frame, not in one fsynced rewrite each. Outside a frame a change is written at once.
void Save() {
    g_dirty = true;
    Engine* e = Engine::Instance();
    if (!e || !e->InFrame()) {
        Flush();
        return;
    }
    // A writer already waiting will pick up this change too, since WriteNow reads the globals at
    // the moment it runs.
    if (g_writer) return;
    GameObject* host = GameObject::Create("NotificationWrite");
    DontDestroyOnLoad(host);
    g_writer = host;
    host->AddComponent<Writer>()->StartTask([](GameObject* h) -> Task {
        co_await WaitForEndOfFrame{};
        Flush();
        Destroy(h);
    }(host));
}

// A missing file is the normal first run and leaves the defaults without a word. A file that is
// too large or cannot be parsed is logged and also leaves the defaults, so the next Save replaces
// it.
void Load() {
    if (g_loaded) return;
    g_loaded = true;
    std::string path = FilePath();
    FileUtil::RemoveStaleTemporaries(path);
    std::string why;
    bool tooLarge = false;
    auto bytes = FileUtil::ReadFile(path, &why, JsonReader::Caps::ServiceFile.maxBytes, &tooLarge);
    std::optional<ScheduleFile::State> state;
    if (bytes) state = ScheduleFile::Parse(bytes->data(), bytes->size(), &why);
    // An oversized file also comes back without bytes, but must reach the warning below instead of
    // passing for a missing one.
    if (!bytes && !tooLarge) return;
    if (!state) {
        Log::Warning("Notifications: " + path + " is not readable (" + why + "); starting with no schedule");
        return;
    }
    g_permission = state->permission;
    g_badge = state->badge;
    g_remote = state->remote;
    g_pending = std::move(state->pending);
    if (state->dropped) Log::Warningf("Notifications: %d unusable entries in the schedule were dropped", state->dropped);
}

// Collects ended notifiers so they do not stay behind as zombies. WNOHANG keeps the frame from
// waiting on one that still runs, and ECHILD means there is no such child left to wait for.
void Reap() {
    for (auto it = g_children.begin(); it != g_children.end();) {
        int status = 0;
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD)) it = g_children.erase(it);
        else ++it;
    }
}

// The regular-file test matters because directories usually carry the execute bit as well.
bool IsExecutable(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Starts the notifier with an argument vector: nothing in the texts reaches a shell.
bool Spawn(const std::string& program, const std::vector<std::string>& args) {
    // The pointers lead into `args`, which must stay unchanged until the fork. The vector is built
    // before it so that the child has nothing to allocate.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        Log::Warningf("Notifications: fork failed: %s", std::strerror(errno));
        return false;
    }
    if (pid == 0) {
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers the
        // child inherited from the game.
        _exit(127);
    }
    // True means the process was started, not that the notification appeared: a failed execv shows
    // up only as exit status 127, which Reap does not look at.
    g_children.push_back(pid);
    return true;
}

// The desktop shows the body as simple markup; our texts are plain, so the markup characters are escaped.
std::string EscapeMarkup(const std::string& s) {
    // "a<b & c" becomes "a&lt;b &amp; c". Bytes from 0x80 up pass unchanged, so UTF-8 text stays
    // whole.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            // Control characters other than line breaks and tabs have no business in a notice.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') break;
            out += c;
        }
    }
    return out;
}

// Unlike EscapeMarkup this drops line breaks and tabs too, so "a", a line break and "b" give "ab",
// and a text cannot start a log line of its own.
std::string StripControls(const std::string& s) {
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    return out;
}

void Show(const Pending& p) {
    const Notification& n = p.notification;
    // Takes the due moment before DeliverDue moves a repeating entry on, so the log holds the
    // occurrence that was shown.
    Delivered d{n.id, n.title, n.body, p.dueMs, false};
    Log::Info("Notification [" + n.id + "]: " + StripControls(n.title) + " - " + StripControls(n.body));
    // Times on the virtual clock (tests, headless runs) are not the player's: those stay in the log.
    Engine* e = Engine::Instance();
    bool virtualClock = e && e->Config().virtualClock;
    if (g_settings.desktop && (!virtualClock || g_settings.desktopOnVirtualClock)) {
#ifdef __EMSCRIPTEN__
        d.desktop = WebPage::Notify(StripControls(n.title), StripControls(n.body));
        if (!d.desktop) Log::Info("Notifications: the page may not show notifications; shown in the log only");
        g_delivered.push_back(std::move(d));
        return;
#endif
        std::string program = FindNotifier();
        if (!program.empty()) d.desktop = Spawn(program, NotifierArguments(n));
        else Log::Info("Notifications: no desktop notifier installed; shown in the log only");
    }
    g_delivered.push_back(std::move(d));
}
} // namespace

// Costs nothing when memory and file agree, so it can be called freely.
void Flush() {
    if (g_dirty) WriteNow();
}

void Configure(const Settings& settings) {
    // Must come before the settings change: FilePath depends on them, and pending changes belong
    // in the old file.
    Flush();
    g_settings = settings;
    g_loaded = false;
    g_pending.clear();
    g_permission = {};
    g_badge = 0;
    g_remote = false;
}

const Settings& Current() { return g_settings; }

std::string FilePath() {
    return g_settings.path.empty() ? StoragePaths::StateDir() + "/notifications.json" : g_settings.path;
}

void Start() {
    Load();
    // The host is made once, so calling Start again only delivers what is due. Without an engine
    // nothing polls, and the caller has to run DeliverDue itself.
    if (!g_host && Engine::Instance()) {
        GameObject* host = GameObject::Create("LocalNotifications");
        DontDestroyOnLoad(host);
        host->AddComponent<Poller>();
        g_host = host;
    }
    g_started = true;
    // What fell due while the game was not running is shown now.
    DeliverDue(WallClock::Now());
}

bool IsStarted() { return g_started; }

void Reset() {
    // Writes first, since the clearing below would otherwise lose changes still waiting for the
    // end of the frame.
    Flush();
    if (GameObject* h = g_host.Get()) Destroy(h);
    g_host.Reset();
    g_started = false;
    g_loaded = false;
    g_pending.clear();
    g_delivered.clear();
    g_permission = {};
    g_badge = 0;
    g_remote = false;
    Reap();
}

void RequestAuthorization(int32_t options, bool showExplanation, std::function<void(bool)> onResult,
                          std::function<void(const std::string&)> onError) {
    Load();
    (void)showExplanation;  // the desktop has no explanatory sheet of its own
    // Only the first request decides. A later one, even with other options, gets the stored status
    // and changes nothing.
    if (g_permission.status == AuthorizationStatus::NotDetermined) {
        g_permission.status = g_settings.grantPermission ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
        g_permission.options = g_settings.grantPermission ? options : 0;
        Save();
        Log::Infof("Notifications: permission %s", g_settings.grantPermission ? "granted" : "denied");
#ifdef __EMSCRIPTEN__
        // The browser has a permission of its own, asked for here; shown notifications need both.
        if (g_settings.grantPermission) WebPage::RequestNotificationPermission();
#endif
    }
    bool granted = g_permission.status == AuthorizationStatus::Authorized;
    (void)onError;  // the local service has no failure to report here
    NextFrameDo([granted, cb = std::move(onResult)] {
        if (cb) cb(granted);
    });
}

void GetSettings(std::function<void(const PermissionSettings&)> onResult) {
    Load();
    PermissionSettings s = g_permission;
    NextFrameDo([s, cb = std::move(onResult)] {
        if (cb) cb(s);
    });
}

PermissionSettings CurrentSettings() {
    Load();
    return g_permission;
}

// A delay is rounded to the nearest millisecond: 2.3456 s gives 2346 ms. A calendar trigger takes
// today's local time if that is still ahead, else tomorrow's: at 09:30:20 a 09:30 trigger goes to
// the next day.
int64_t NextDue(const Trigger& t, WallClock::TimePoint now) {
    int64_t nowMs = ToMs(now);
    if (t.kind == Trigger::Kind::Delay) {
        if (!ScheduleFile::Usable(t)) return -1;
        return nowMs + static_cast<int64_t>(t.seconds * 1000.0 + 0.5);
    }
    if (!ScheduleFile::Usable(t)) return -1;
    std::time_t secs = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = 0;
    // -1 lets mktime work out whether daylight saving applies at the target time, which may differ
    // from now.
    local.tm_isdst = -1;
    int64_t target = static_cast<int64_t>(std::mktime(&local)) * 1000;
    if (target <= nowMs) {
        // mktime turns day 32 into the first of the next month. Hour and minute are set again
        // because the first call may have shifted them, for a time that the change to summer time
        // skips.
        local.tm_mday += 1;
        local.tm_hour = t.hour;
        local.tm_min = t.minute;
        local.tm_isdst = -1;
        target = static_cast<int64_t>(std::mktime(&local)) * 1000;
    }
    return target;
}

void Schedule(const Notification& n, std::function<void(bool)> done) {
    Load();
    int64_t due = NextDue(n.trigger, WallClock::Now());
    // Checked before anything is erased, so a refused trigger leaves an existing entry of the same
    // id in place.
    bool ok = !n.id.empty() && due >= 0;
    if (ok) {
        g_pending.erase(std::remove_if(g_pending.begin(), g_pending.end(),
                                       [&](const Pending& p) { return p.notification.id == n.id; }),
                        g_pending.end());
        // Counted after the old entry is gone, so replacing one of 64 still works while a 65th id
        // is refused.
        ok = g_pending.size() < kMaxPending;
        if (ok) {
            g_pending.push_back({n, due});
            Save();
        }
    }
    if (!ok) Log::Warning("Notifications: could not schedule \"" + StripControls(n.id) + "\"");
    NextFrameDo([ok, cb = std::move(done)] {
        if (cb) cb(ok);
    });
}

void GetPending(std::function<void(const std::vector<Pending>&)> onResult,
                std::function<void(const std::string&)> onError) {
    Load();
    (void)onError;
    // The callback gets the list as it was at the call, not as it is on the next frame.
    std::vector<Pending> copy = g_pending;
    NextFrameDo([copy = std::move(copy), cb = std::move(onResult)] {
        if (cb) cb(copy);
    });
}

void Cancel(const std::string& id) {
    Load();
    size_t before = g_pending.size();
    g_pending.erase(std::remove_if(g_pending.begin(), g_pending.end(),
                                   [&](const Pending& p) { return p.notification.id == id; }),
                    g_pending.end());
    // An unknown id costs no write.
    if (g_pending.size() != before) Save();
}

void CancelAll() {
    Load();
    g_pending.clear();
    Save();
}

void SetBadge(int32_t count) {
    Load();
    // A negative count becomes 0.
    g_badge = std::max(0, count);
    Save();
}

int32_t Badge() {
    Load();
    return g_badge;
}

void RegisterRemote(std::function<void(bool)> done) {
    Load();
    if (!g_remote) {
        g_remote = true;
        Save();
    }
    NextFrameDo([cb = std::move(done)] {
        if (cb) cb(true);
    });
}

void UnregisterRemote() {
    Load();
    if (g_remote) {
        g_remote = false;
        Save();
    }
}

bool IsRemoteRegistered() {
    Load();
    return g_remote;
}

std::vector<Pending> PendingNow() {
    Load();
    return g_pending;
}

// Entries need not be sorted: each is checked against `now`. Nothing is loaded here, so it returns
// 0 until another call has read the file.
int DeliverDue(WallClock::TimePoint now) {
    Reap();
    if (!g_loaded) return 0;
    int64_t nowMs = ToMs(now);
    int shown = 0;
    bool changed = false;
    for (size_t i = 0; i < g_pending.size();) {
        Pending& p = g_pending[i];
        if (p.dueMs > nowMs) {
            ++i;
            continue;
        }
        Show(p);
        ++shown;
        changed = true;
        if (p.notification.trigger.repeats) {
            // One showing for all the occurrences that were missed, then the next one to come.
            const Trigger& t = p.notification.trigger;
            if (t.kind == Trigger::Kind::Delay) {
                // At least 60000, because Schedule and the file reader accept only usable
                // triggers, so the division below cannot be by zero.
                int64_t step = static_cast<int64_t>(t.seconds * 1000.0);
                // Keeps the rhythm of the first due moment. With a step of 60000, due 1000000 and
                // now 1150000, two whole steps have passed, so three are added: 1180000, always
                // later than now.
                p.dueMs += ((nowMs - p.dueMs) / step + 1) * step;
            } else {
                p.dueMs = NextDue(t, now);
            }
            ++i;
        } else {
            // The next entry slides into place i, so the index stays.
            g_pending.erase(g_pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (changed) {
        // One per notification shown, not per missed occurrence.
        g_badge += shown;
        Save();
    }
    return shown;
}

const std::vector<Delivered>& DeliveredLog() { return g_delivered; }

std::vector<std::string> NotifierArguments(const Notification& n) {
    // The first entry is argv[0]; Spawn gets the program to run separately, from FindNotifier.
    std::vector<std::string> args = {"notify-send", "--app-name=Embertide"};
    // Only a picture file the desktop can open; a bare resource name means nothing to it.
    if (!n.largeIcon.empty() && n.largeIcon[0] == '/') args.push_back("--icon=" + StripControls(n.largeIcon));
    // Everything after "--" is text, even a title that starts with a dash.
    args.push_back("--");
    args.push_back(StripControls(n.title));
    args.push_back(EscapeMarkup(n.body));
    return args;
}

std::string FindNotifier() {
    const std::string& name = g_settings.notifier;
    // An empty name turns the desktop notifier off.
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return IsExecutable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // `<=` lets an empty last part be visited; after it start is size + 1 and the loop ends.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // An empty or relative PATH part would mean the current directory, so only absolute ones
        // are searched: "/usr/bin::/bin" tries two.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/" + name;
            if (IsExecutable(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

} // namespace Orvane::LocalNotifications
