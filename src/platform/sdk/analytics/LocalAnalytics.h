#pragma once
// Our analytics and remote-configuration service: events go to a local JSON-lines log
// (time, name, parameters), remote values come from a file or URL named by a setting.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Orvane::LocalAnalytics {

enum class DependencyStatus { Available, UnavailableOther, UnavailableMissing };

using ParamValue = std::variant<int64_t, double, std::string>;
struct Parameter {
    std::string name;
    ParamValue value;
};

struct Settings {
    bool dependenciesAvailable = true;
    std::string logPath;       // empty: <state dir>/analytics.jsonl
    std::string remoteSource;  // empty: EMBERTIDE_REMOTE_CONFIG; a JSON file path (http(s) is not fetched here)
    std::string apiKey = "local-analytics";
};
// The settings and remote values belong to the running engine.
void Configure(const Settings& settings);
const Settings& Current();

// Completes on the next engine frame (like a real service, never inside the call).
void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
void LogEvent(const std::string& name, const std::vector<Parameter>& params = {});
void SetUserProperty(const std::string& key, const std::string& value);
std::string LogFilePath();

namespace RemoteConfig {
void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> done);
// Reads the remote values; done(false) when there is no source or it cannot be read or parsed.
void FetchAsync(std::function<void(bool)> done);
void ActivateAsync(std::function<void(bool)> done);
// The file format: one JSON object; strings are taken as they are, other values as their JSON text.
// None (and `error`) when the text is not such an object within the size and nesting caps.
std::optional<std::map<std::string, std::string>> ParseValues(const uint8_t* data, size_t size,
                                                             std::string* error = nullptr);
std::string GetValue(const std::string& key);
// Forgets the defaults and the fetched and active values, as a restarted game would find them.
void Reset();
} // namespace RemoteConfig

} // namespace Orvane::LocalAnalytics
