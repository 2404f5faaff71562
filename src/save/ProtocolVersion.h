#pragma once
// Layout version of a saved record: an optional group date, optional major and minor numbers.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace Orvane {

class ProtocolVersion {
public:
    ProtocolVersion() = default;
    ProtocolVersion(uint16_t major, uint16_t minor) : _majorVersion(major), _minorVersion(minor) {}
    ProtocolVersion(std::optional<int64_t> groupDate, std::optional<uint16_t> major,
                    std::optional<uint16_t> minor)
        : _groupDate(groupDate), _majorVersion(major), _minorVersion(minor) {}

    // The group date as a day number chosen by whoever groups versions (e.g. 20260105).
    std::optional<int64_t> GroupDate() const { return _groupDate; }
    std::optional<uint16_t> MajorVersion() const { return _majorVersion; }
    std::optional<uint16_t> MinorVersion() const { return _minorVersion; }
    uint16_t ImpliedMinorVersion() const { return _minorVersion.value_or(0); }

    // Ordered by group date, then major (a missing value sorts first), then implied minor.
    std::strong_ordering operator<=>(const ProtocolVersion& other) const;
    // Equal when major, minor (both missing counts as equal) and implied minor are equal.
    bool operator==(const ProtocolVersion& other) const;

    // "01.00": both numbers with at least two digits; a missing number writes nothing.
    std::string ToString() const;

private:
    std::optional<int64_t> _groupDate;
    std::optional<uint16_t> _majorVersion;
    std::optional<uint16_t> _minorVersion;
};

} // namespace Orvane
