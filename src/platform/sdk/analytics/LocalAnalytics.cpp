/*
 * Appends analytics events to a local file, one JSON object per line, and answers
 * remote-configuration lookups from string maps. Remote values move in stages: a fetch fills
 * `fetched`, an activation copies that to `active`, and a lookup tries `active` before `defaults`.
 * The work is done inside each call; the callback alone is put off to the next frame, carrying a
 * result already decided.
 */
#include "platform/sdk/analytics/LocalAnalytics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/WallClock.h"

namespace Orvane::LocalAnalytics {

namespace {
// The service's settings and remote values during one engine run.
struct State {
    Settings settings;
    std::map<std::string, std::string> defaults, fetched, active;
    // Stays true after an activation, so activating again without a new fetch copies the same
    // values and reports true again.
    bool hasFetched = false;
};
State& S() { return Engine::Running("Analytics").Own<State>(); }

// Runs `f` on the next frame through a task on a hidden host object.
struct Later : Component {};
void NextFrameDo(std::function<void()> f) {
    GameObject* host = GameObject::Create("AnalyticsCallback");
    DontDestroyOnLoad(host);  // a scene change must not swallow the answer
    Later* c = host->AddComponent<Later>();
    // The lambda captures nothing and takes the function and host as parameters: a coroutine keeps
    // its parameters in its own frame, while captures would die with the temporary lambda before
    // the task resumes.
    c->StartTask([](std::function<void()> fn, GameObject* h) -> Task {
        co_await NextFrame{};
        fn();
        Destroy(h);
    }(std::move(f), host));
}

std::string IsoTime() {
    auto now = WallClock::Now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part within the second: 5123 ms since the epoch gives 123, and a
    // remainder of 7 is printed as 007.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}
} // namespace

void Configure(const Settings& settings) { S().settings = settings; }
const Settings& Current() { return S().settings; }

std::string LogFilePath() {
    return S().settings.logPath.empty() ? StoragePaths::StateDir() + "/analytics.jsonl" : S().settings.logPath;
}

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Read now rather than in the callback, so a Configure before the next frame does not change
    // this answer.
    DependencyStatus st = S().settings.dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    NextFrameDo([done = std::move(done), st] {
        if (done) done(st);
    });
}

void LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    // The ordered variant writes keys as they were inserted: time, name, parameters.
    nlohmann::ordered_json line;
    line["time"] = IsoTime();
    line["name"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // The type held by the variant decides the JSON type: the integer 7 is written as 7, the
    // string "7" with its quotes. When two parameters share a name, the later value stays.
    for (auto& prm : params) std::visit([&](auto&& v) { p[prm.name] = v; }, prm.value);
    line["parameters"] = p;
    std::string path = LogFilePath();
    FileUtil::EnsureDirectory(path.substr(0, path.rfind('/')));
    std::ofstream out(path, std::ios::app);
    if (!out) {
        Log::Warning("Analytics log cannot be written: " + path);
        return;
    }
    // Without an indent argument dump() puts the object on one line and escapes line breaks inside
    // strings, which keeps one event per line.
    out << line.dump() << "\n";
}

void SetUserProperty(const std::string& key, const std::string& value) {
    LogEvent("user_property", {{key, value}});
}

namespace RemoteConfig {

void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> done) {
    S().defaults = defaults;
    NextFrameDo([done = std::move(done)] {
        if (done) done();
    });
}

void FetchAsync(std::function<void(bool)> done) {
    std::string src = S().settings.remoteSource;
    if (src.empty())
        if (const char* e = std::getenv("EMBERTIDE_REMOTE_CONFIG")) src = e;
    bool ok = false;
    if (!src.empty() && src.rfind("http", 0) != 0) {
        std::string why;
        std::optional<std::map<std::string, std::string>> values;
        if (auto bytes = FileUtil::ReadFile(src, &why, JsonReader::Caps::RemoteValues.maxBytes))
            values = ParseValues(bytes->data(), bytes->size(), &why);
        // A failed read leaves earlier fetched values and `hasFetched` alone, so a later
        // activation still uses the last good set.
        if (values) {
            S().fetched = std::move(*values);
            S().hasFetched = true;
            ok = true;
        } else {
            Log::Warning("Remote values could not be read from " + src + " (" + why + "); the defaults stay");
        }
    }
    NextFrameDo([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void ActivateAsync(std::function<void(bool)> done) {
    bool changed = S().hasFetched;
    // Replaces the whole active set, so a key absent from the new values falls back to its
    // default.
    if (S().hasFetched) S().active = S().fetched;
    NextFrameDo([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

// An active value that is empty still wins over the default; an unknown key gives an empty string
// too.
std::string GetValue(const std::string& key) {
    if (auto it = S().active.find(key); it != S().active.end()) return it->second;
    if (auto it = S().defaults.find(key); it != S().defaults.end()) return it->second;
    return {};
}

// The settings are kept, so the log path and the remote source still apply afterwards.
void Reset() {
    State& s = S();
    s.defaults.clear();
    s.fetched.clear();
    s.active.clear();
    s.hasFetched = false;
}

} // namespace RemoteConfig
} // namespace Orvane::LocalAnalytics
