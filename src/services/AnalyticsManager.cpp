#include "services/AnalyticsManager.h"

#include <cstdlib>

#include "platform/engine/Log.h"

namespace Orvane {

AnalyticsManager* AnalyticsManager::Instance() {
    if (AnalyticsManager* m = Existing()) return m;
    return GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
}

void AnalyticsManager::Init() {
    if (_started) return;
    _started = true;
    Ref<AnalyticsManager> self(this);
    LocalAnalytics::CheckAndFixDependenciesAsync([self](LocalAnalytics::DependencyStatus status) {
        AnalyticsManager* m = self.Get();
        if (!m) return;
        m->_dependencyStatus = status;
        if (status != LocalAnalytics::DependencyStatus::Available) {
            Log::Warning("Analytics is not available; events will not be sent");
            return;
        }
        m->_apikey = LocalAnalytics::Current().apiKey;
        LocalAnalytics::LogEvent("app_start");
        m->SetABTestDefaultValue([self] {
            if (AnalyticsManager* m2 = self.Get())
                m2->FetchABTestValue([self] {
                    if (AnalyticsManager* m3 = self.Get()) m3->_initialized = true;
                });
        });
    });
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    if (_initialized) LocalAnalytics::LogEvent(eventName);
}
void AnalyticsManager::LogEvent(const std::string& e, const std::string& p, int v) {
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
    LocalAnalytics::RemoteConfig::SetDefaultsAsync({{"gameover_time", "40"}, {"char_get_opentype", "0"}},
                                                   std::move(onComplete));
}

void AnalyticsManager::FetchABTestValue(std::function<void()> onComplete) {
    // A failed fetch is ignored: activation runs anyway and the gate opens.
    LocalAnalytics::RemoteConfig::FetchAsync([onComplete = std::move(onComplete)](bool) mutable {
        LocalAnalytics::RemoteConfig::ActivateAsync([onComplete = std::move(onComplete)](bool) {
            if (onComplete) onComplete();
        });
    });
}

int64_t AnalyticsManager::GetABTestValue(const std::string& key) const {
    std::string s = LocalAnalytics::RemoteConfig::GetValue(key);
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    return (end && end != s.c_str()) ? v : 0;
}

std::string AnalyticsManager::GetABTestString(const std::string& key) const {
    return LocalAnalytics::RemoteConfig::GetValue(key);
}

} // namespace Orvane
