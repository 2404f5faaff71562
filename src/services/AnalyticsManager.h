/*
 * Offers one persistent object for sending events, setting user properties and reading A/B values.
 * Init must be called before events can pass, and IsInit tells when the chain it starts has
 * finished.
 */
#pragma once
// Wraps the analytics and remote-configuration services. Events are dropped until the start-up chain
// (dependency check, defaults, fetch, activate) has opened the gate.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CommonBehaviour.h"
#include "platform/sdk/analytics/LocalAnalytics.h"

namespace Orvane {

class AnalyticsManager : public DontDestroyOnLoadObject<AnalyticsManager> {
public:
    static AnalyticsManager* Instance();
    // Looks the object up without creating it, so callers have to handle null.
    static AnalyticsManager* Existing() { return DontDestroyOnLoadObject<AnalyticsManager>::Instance(); }

    bool IsInit() const { return _initialized; }
    // Empty until the dependency check has reported analytics as available.
    const std::string& ApiKey() const { return _apikey; }
    bool FirstMainSceneOpen() const { return _firstMainSceneOpen; }
    void FirstMainSceneOpen(bool v) { _firstMainSceneOpen = v; }

    void Init();
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& parameterName, int value);
    void LogEvent(const std::string& eventName, const std::string& parameterName, double value);
    void LogEvent(const std::string& eventName, const std::string& parameterName, int64_t value);
    void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value);
    void LogEvent(const std::string& eventName, const std::vector<LocalAnalytics::Parameter>& parameters,
                  const std::map<std::string, std::string>& afEvent = {});
    void SetUserProperty(const std::string& key, const std::string& value);
    void SetABTestDefaultValue(std::function<void()> onComplete);
    void FetchABTestValue(std::function<void()> onComplete);
    // A known value that is not a whole number within its range answers its default (logged once).
    int64_t GetABTestValue(const std::string& key) const;
    static int64_t DefaultABTestValue(const std::string& key);
    // Returns the service's text unchanged, with no range check and no fallback from the table.
    std::string GetABTestString(const std::string& key) const;
    void GetTestDeviceToken() const {}
    bool IsRealDevice() const { return true; }


private:
    std::string _apikey;
    LocalAnalytics::DependencyStatus _dependencyStatus = LocalAnalytics::DependencyStatus::UnavailableOther;
    // Opens the gate for events; set at the end of the Init chain.
    bool _initialized = false;
    // Set as soon as Init is entered, well before _initialized; events in between are still
    // dropped.
    bool _started = false;
    bool _firstMainSceneOpen = false;
    // Pairs of key and refused text already logged, so a new bad text for the same key is logged
    // again. Mutable because the const GetABTestValue adds to it.
    mutable std::set<std::string> _refusedABTestValues;
};

} // namespace Orvane
