#pragma once
// Strict conversion of one text value, for the key/value lookups.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "data/CSVConvert.h"

namespace Orvane::ParseUtility {

// int, float, long (int64_t), short (int16_t), byte (uint8_t): malformed text throws std::runtime_error.
// bool: true exactly when the lower-cased text is "true". std::string: unchanged. Enums: a member name
// or number, anything else throws. Any other type: its zero value.
template <class T> T GetValue(const std::string& value) {
    auto bad = [&](const char* type) { return std::runtime_error("'" + value + "' is not a valid " + type); };
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, int16_t>) {
        auto v =
            CSVConvert::TryParseSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (!v) throw bad(std::is_same_v<T, int16_t> ? "short" : std::is_same_v<T, int32_t> ? "int" : "long");
        return static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        auto v = CSVConvert::TryParseUnsigned(value, 255);
        if (!v) throw bad("byte");
        return static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, float>) {
        auto v = CSVConvert::TryParseFloat(value);
        if (!v) throw bad("float");
        return *v;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.size() != 4) return false;
        std::string lower = value;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return lower == "true";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(CSVConvert::ParseEnum(value, CSVEnumInfoOf(T{})));
    } else {
        return T{};
    }
}

} // namespace Orvane::ParseUtility
