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

// A JSON number as a 32-bit integer: integers beyond the range saturate, so a counter past its
// field keeps the player's progress instead of falling back to 0. A fraction (or exponent form)
// within the range is of the wrong type, as a string would be; beyond the range it saturates too.
inline bool NumberToInt(const Json& v, int32_t& out) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        out = u > static_cast<uint64_t>(hi) ? hi : static_cast<int32_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto s = v.get<int64_t>();
        out = s > hi ? hi : s < lo ? lo : static_cast<int32_t>(s);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d > static_cast<double>(hi)) out = hi;
        else if (d < static_cast<double>(lo)) out = lo;
        else return false;
        return true;
    }
    return false;
}

inline bool ReadInt(const Json& obj, const char* name, int32_t& out) {
    auto it = obj.find(name);
    if (it == obj.end()) return false;
    return NumberToInt(*it, out);
}

// A counter: as ReadInt, and a negative count reads as 0.
inline bool ReadCount(const Json& obj, const char* name, int32_t& out) {
    int32_t v = 0;
    if (!ReadInt(obj, name, v)) return false;
    out = v < 0 ? 0 : v;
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
    std::unordered_set<int32_t> seen; // a hostile file may hold a million ids
    for (const auto& e : *it) {
        // Ids are not saturated: a clamped id would name another skin or mission.
        if (!e.is_number_integer()) continue;
        if (e.is_number_unsigned() ? e.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (e.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                      e.get<int64_t>() > std::numeric_limits<int32_t>::max()))
            continue;
        int32_t v = static_cast<int32_t>(e.get<int64_t>());
        if (seen.insert(v).second) list.push_back(v);
    }
    out = std::move(list);
    return true;
}

} // namespace Orvane::SaveJson
