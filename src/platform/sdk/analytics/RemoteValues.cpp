// The remote values file, apart from the service so that its fuzzer can instrument it alone.
#include "platform/sdk/analytics/LocalAnalytics.h"

#include "platform/storage/JsonReader.h"

namespace Orvane::LocalAnalytics::RemoteConfig {

std::optional<std::map<std::string, std::string>> ParseValues(const uint8_t* data, size_t size,
                                                             std::string* error) {
    auto j = JsonReader::Parse(reinterpret_cast<const char*>(data), size, error, JsonReader::Caps::RemoteValues);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        if (error) *error = "holds no object";
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (auto& [k, v] : j->items()) out[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return out;
}

} // namespace Orvane::LocalAnalytics::RemoteConfig
