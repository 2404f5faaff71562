/*
 * Sends events and user properties to LocalAnalytics and answers A/B values checked against a
 * built-in table. Init starts a chain of callbacks whose last step sets _initialized; until then
 * the LogEvent overloads and SetUserProperty drop their input without queuing it. GetABTestValue
 * does not look at that flag: it parses whatever text the service holds and falls back to the
 * table.
 */
#include "services/AnalyticsManager.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "platform/engine/Log.h"

namespace Orvane {

namespace {
// The A/B values the game reads: the default it ships with and the range it can play with. A remote
// value outside it (or not a whole number) would end every day at once or never.
struct ABTestValue {
    const char* key;
    int64_t fallback;
    // Both ends are allowed: gameover_time accepts 10 and 600 but refuses 9 and 601.
    int64_t lo, hi;
};
constexpr ABTestValue kABTestValues[] = {
    {"gameover_time", 40, 10, 600},  // seconds of a day's countdown
    {"char_get_opentype", 0, 0, 1},  // 1: the skin box opens at game start
};

// Compares the text of the keys and returns a pointer into the static table, valid for the whole
// run, or null for a key the table lacks.
const ABTestValue* FindABTestValue(const std::string& key) {
    for (const ABTestValue& v : kABTestValues)
        if (key == v.key) return &v;
    return nullptr;
}

std::optional<int64_t> WholeNumber(const std::string& s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end check refuses "40s" and
    // "4.5"; the error code covers empty text and numbers too large for int64_t.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
} // namespace

int64_t AnalyticsManager::DefaultABTestValue(const std::string& key) {
    const ABTestValue* v = FindABTestValue(key);
    return v ? v->fallback : 0;
}

AnalyticsManager* AnalyticsManager::Instance() {
    if (AnalyticsManager* m = Existing()) return m;
    return GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
}

void AnalyticsManager::Init() {
    // Set before the asynchronous check and not reset, so a second Init does nothing, even after
    // the check found analytics unavailable.
    if (_started) return;
    _started = true;
    LocalAnalytics::CheckAndFixDependenciesAsync(Bound(this, [this](LocalAnalytics::DependencyStatus status) {
        _dependencyStatus = status;
        if (status != LocalAnalytics::DependencyStatus::Available) {
            Log::Warning("Analytics is not available; events will not be sent");
            return;
        }
        _apikey = LocalAnalytics::Current().apiKey;
        // Goes to the service directly, because the member LogEvent would still drop it at this
        // point.
        LocalAnalytics::LogEvent("app_start");
        SetABTestDefaultValue(Bound(this, [this] {
            FetchABTestValue(Bound(this, [this] { _initialized = true; }));
        }));
    }));
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    if (_initialized) LocalAnalytics::LogEvent(eventName);
}
void AnalyticsManager::LogEvent(const std::string& e, const std::string& p, int v) {
    // Widened so that int and int64_t values reach the service as the same parameter type.
    if (_initialized) LocalAnalytics::LogEvent(e, {{p, static_cast<int64_t>(v)}});
}
void AnalyticsManager::LogEvent(const std::string& e, const std::string& p, double v) {
    if (_initialized) LocalAnalytics::LogEvent(e, {{p, v}});
}
void AnalyticsManager::LogEvent(const std::string& e, const std::string& p, int64_t v) {
    if (_initialized) LocalAnalytics::LogEvent(e, {{p, v}});
}
void AnalyticsManager::LogEvent(const std::string& e, const std::string& p, const std::string& v) {
    if (_initialized) LocalAnalytics::LogEvent(e, {{p, v}});
}
void AnalyticsManager::LogEvent(const std::string& e, const std::vector<LocalAnalytics::Parameter>& params,
                                const std::map<std::string, std::string>&) {
    if (_initialized) LocalAnalytics::LogEvent(e, params);
}

void AnalyticsManager::SetUserProperty(const std::string& key, const std::string& value) {
    if (_initialized) LocalAnalytics::SetUserProperty(key, value);
}

void AnalyticsManager::SetABTestDefaultValue(std::function<void()> onComplete) {
    std::map<std::string, std::string> defaults;
    // Defaults travel as text, so 40 is handed over as "40"; GetABTestValue turns such text back
    // into a number.
    for (const ABTestValue& v : kABTestValues) defaults[v.key] = std::to_string(v.fallback);
    LocalAnalytics::RemoteConfig::SetDefaultsAsync(defaults, std::move(onComplete));
}

void AnalyticsManager::FetchABTestValue(std::function<void()> onComplete) {
    // A failed fetch is ignored: activation runs anyway and the gate opens.
    LocalAnalytics::RemoteConfig::FetchAsync([onComplete = std::move(onComplete)](bool) mutable {
        // The callback is moved on, not copied; the outer lambda is mutable because this empties
        // its capture.
        LocalAnalytics::RemoteConfig::ActivateAsync([onComplete = std::move(onComplete)](bool) {
            if (onComplete) onComplete();
        });
    });
}

int64_t AnalyticsManager::GetABTestValue(const std::string& key) const {
    std::string s = LocalAnalytics::RemoteConfig::GetValue(key);
    std::optional<int64_t> v = WholeNumber(s);
    const ABTestValue* known = FindABTestValue(key);
    // A key outside the table has no range: a whole number passes as it is, and other text gives
    // 0.
    if (!known) return v.value_or(0);
    // For gameover_time, "45" returns 45, while "5", "700" and "4x" all fall through to 40.
    if (v && *v >= known->lo && *v <= known->hi) return *v;
    // One line per value met, not one per day.
    if (_refusedABTestValues.insert(key + "=" + s).second)
        Log::Warningf("Remote value %s=\"%s\" is not a whole number from %lld to %lld; the default %lld stays",
                      key.c_str(), s.substr(0, 40).c_str(), static_cast<long long>(known->lo),
                      static_cast<long long>(known->hi), static_cast<long long>(known->fallback));
    return known->fallback;
}

std::string AnalyticsManager::GetABTestString(const std::string& key) const {
    return LocalAnalytics::RemoteConfig::GetValue(key);
}

} // namespace Orvane
