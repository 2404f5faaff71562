#include "platform/sdk/games/LeaderboardFile.h"

#include <nlohmann/json.hpp>

#include "platform/storage/JsonReader.h"

namespace Orvane::GameServices::LeaderboardFile {

std::optional<std::map<std::string, int64_t>> Parse(const uint8_t* data, size_t size, std::string* error) {
    auto doc = JsonReader::Parse(reinterpret_cast<const char*>(data), size, error, JsonReader::Caps::ServiceFile);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        if (error) *error = "holds no object";
        return std::nullopt;
    }
    nlohmann::json& j = *doc;
    std::map<std::string, int64_t> best;
    for (auto& [id, v] : j.items()) {
        // An unsigned value past the signed range would come back as a different number.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) continue;
        if (v.is_number_integer()) best[id] = v.get<int64_t>();
    }
    return best;
}

std::string Serialize(const std::map<std::string, int64_t>& best) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [id, v] : best)
        j[id] = v;
    // An id that is not UTF-8 must not keep the scores from being written.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Orvane::GameServices::LeaderboardFile
