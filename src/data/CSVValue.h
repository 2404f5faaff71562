/*
 * Defines the common currency between cell text and typed record members. A member's C++ type
 * selects a kind at compile time, the kind selects a conversion, and the converted value is stored
 * by the assigning template. The reverse path reads a member back into the same variant and casts
 * it to a dictionary's key type. Numbers travel in their widest form and are narrowed only when
 * they reach the member or key.
 */
#pragma once
// The value of one converted cell, and how it lands in a record member.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace Orvane {

using CSVDateTime = std::chrono::sys_seconds;

// monostate is "none".
using CSVValue =
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, std::vector<std::string>,
                 std::vector<int32_t>, std::vector<uint32_t>, std::vector<float>, CSVDateTime, Color>;

// What a bound member holds; decides its conversion.
enum class CSVValueKind : uint8_t {
    Unsupported,
    Bool,
    Byte,
    Short,
    UShort,
    Int,
    UInt,
    Long,
    ULong,
    Float,
    Double,
    String,
    Enum,
    StringArray,
    IntArray,
    UIntArray,
    FloatArray,
    DateTime,
    Color,
};

// Names of an enum's members for name parsing. Each enum used in a table provides an overload
// `const CSVEnumInfo& CSVEnumInfoOf(E)` next to its declaration.
struct CSVEnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, int64_t>> members;
};

// Types not listed below fall back to Unsupported, so an unknown member type is noticed when its
// cell is converted and not at compile time.
template <class V> struct CSVKindOf { static constexpr CSVValueKind kind = CSVValueKind::Unsupported; };
// Each use adds one specialisation; a new member type needs a line here and, if it is not stored
// through a wider type, its own alternative in CSVValue.
#define ORVANE_CSV_KIND(T, K)                                                                                \
    template <> struct CSVKindOf<T> { static constexpr CSVValueKind kind = CSVValueKind::K; };
ORVANE_CSV_KIND(bool, Bool)
ORVANE_CSV_KIND(uint8_t, Byte)
ORVANE_CSV_KIND(int16_t, Short)
ORVANE_CSV_KIND(uint16_t, UShort)
ORVANE_CSV_KIND(int32_t, Int)
ORVANE_CSV_KIND(uint32_t, UInt)
ORVANE_CSV_KIND(int64_t, Long)
ORVANE_CSV_KIND(uint64_t, ULong)
ORVANE_CSV_KIND(float, Float)
ORVANE_CSV_KIND(double, Double)
ORVANE_CSV_KIND(std::string, String)
ORVANE_CSV_KIND(std::optional<std::string>, String)
ORVANE_CSV_KIND(std::vector<std::string>, StringArray)
ORVANE_CSV_KIND(std::vector<int32_t>, IntArray)
ORVANE_CSV_KIND(std::vector<uint32_t>, UIntArray)
ORVANE_CSV_KIND(std::vector<float>, FloatArray)
ORVANE_CSV_KIND(CSVDateTime, DateTime)
ORVANE_CSV_KIND(Color, Color)
#undef ORVANE_CSV_KIND

template <class V> constexpr CSVValueKind CSVKind() {
    // Enums are caught by trait because each is a distinct type that the list above cannot name in
    // advance.
    if constexpr (std::is_enum_v<V>)
        return CSVValueKind::Enum;
    else
        return CSVKindOf<V>::kind;
}

// Stores a converted value into a member; none gives the member's zero value.
template <class V> void CSVAssign(V& member, CSVValue&& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        // For an optional string this means no value, which stays distinct from a present but
        // empty string.
        member = V{};
        return;
    }
    // bool must be tested before the integral branch: it is an integral type too, and
    // std::get<int64_t> on a bool value would throw std::bad_variant_access.
    if constexpr (std::is_same_v<V, bool>) {
        member = std::get<bool>(value);
    } else if constexpr (std::is_enum_v<V>) {
        member = static_cast<V>(std::get<int64_t>(value));
    } else if constexpr (std::is_integral_v<V>) {
        // Either signedness is accepted, whatever the member's own: a uint8_t member takes 7 from
        // an int64_t as well as from a uint64_t.
        if (auto* u = std::get_if<uint64_t>(&value))
            member = static_cast<V>(*u);
        else
            member = static_cast<V>(std::get<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        member = static_cast<V>(std::get<double>(value));
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        member = std::move(std::get<std::string>(value));
    } else if constexpr (CSVKind<V>() != CSVValueKind::Unsupported) {
        // Here the member type is itself an alternative of the variant, so strings, arrays, dates
        // and colours are moved out whole. An unsupported type compiles to nothing and leaves the
        // member as it was.
        member = std::move(std::get<V>(value));
    }
}

// Reads a member back as a value (used for primary keys).
template <class V> CSVValue CSVRead(const V& member) {
    // The order of the tests matters: bool counts as an unsigned integral type and would otherwise
    // come back as uint64_t. Arrays, dates and colours end in the last branch and read back as
    // none, so they cannot serve as keys.
    if constexpr (std::is_enum_v<V>)
        return static_cast<int64_t>(member);
    else if constexpr (std::is_same_v<V, bool>)
        return member;
    else if constexpr (std::is_integral_v<V> && std::is_unsigned_v<V>)
        return static_cast<uint64_t>(member);
    else if constexpr (std::is_integral_v<V>)
        return static_cast<int64_t>(member);
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<double>(member);
    else if constexpr (std::is_same_v<V, std::optional<std::string>>)
        return member ? CSVValue(*member) : CSVValue();
    else if constexpr (std::is_same_v<V, std::string>)
        return member;
    else
        return CSVValue();
}

// A key value as the dictionary's key type.
template <class K> K CSVKeyAs(const CSVValue& value) {
    // A value that does not fit the key type gives an empty or zero key instead of an error. Two
    // such rows would then share one key.
    if constexpr (std::is_same_v<K, std::string>) {
        if (auto* s = std::get_if<std::string>(&value)) return *s;
        return std::string();
    } else if constexpr (std::is_enum_v<K> || std::is_integral_v<K>) {
        // An int32_t member holding 7 was read back as int64_t and a uint16_t one as uint64_t, so
        // both must be tried for an int key.
        if (auto* i = std::get_if<int64_t>(&value)) return static_cast<K>(*i);
        if (auto* u = std::get_if<uint64_t>(&value)) return static_cast<K>(*u);
        if (auto* b = std::get_if<bool>(&value)) return static_cast<K>(*b);
        return K{};
    } else {
        return K{};
    }
}

std::string CSVValueToText(const CSVValue& value);

} // namespace Orvane
