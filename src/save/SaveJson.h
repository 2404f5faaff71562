#pragma once
// Reading record members tolerantly: a member that is absent or of the wrong type leaves the
// field at its constructor value (the rest of the record still loads).
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orvane::SaveJson {

using Json = nlohmann::ordered_json;

inline bool ReadInt(const Json& obj, const char* name, int32_t& out) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    auto s = it->get<int64_t>();
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(s);
    return true;
}

inline bool ReadUInt16(const Json& obj, const char* name, uint16_t& out) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned() ? it->get<uint64_t>() > 0xFFFF
                                 : (it->get<int64_t>() < 0 || it->get<int64_t>() > 0xFFFF))
        return false;
    out = static_cast<uint16_t>(it->get<int64_t>());
    return true;
}

inline bool ReadBool(const Json& obj, const char* name, bool& out) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

inline bool ReadString(const Json& obj, const char* name, std::string& out) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Elements that are not 32-bit integers are skipped; duplicates are kept out, as the lists promise.
inline bool ReadIntList(const Json& obj, const char* name, std::vector<int32_t>& out) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_array()) return false;
    std::vector<int32_t> list;
    // A set keeps the load linear: a save may hold a very long list.
    std::unordered_set<int32_t> seen;
    for (const auto& e : *it) {
        Json holder = Json::object();
        holder["v"] = e;
        int32_t v = 0;
        if (!ReadInt(holder, "v", v)) continue;
        if (seen.insert(v).second) list.push_back(v);
    }
    out = std::move(list);
    return true;
}

} // namespace Orvane::SaveJson
