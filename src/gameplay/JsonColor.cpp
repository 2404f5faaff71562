/*
 * Turns a JSON string into a colour without throwing on malformed text.
 */
#include "gameplay/JsonColor.h"

#include <string>

namespace Orvane {

Color JsonColor(const nlohmann::json& j, const char* key, Color fallback) {
    if (!j.contains(key) || !j[key].is_string()) return fallback;
    std::string s = j[key].get<std::string>();
    // The '#' is optional: "ff8800" parses too.
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    // Rejecting non-hex text here keeps std::stoul from throwing or stopping early.
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return fallback;
    return Color::Hex(static_cast<uint32_t>(std::stoul(s, nullptr, 16)));
}

} // namespace Orvane
