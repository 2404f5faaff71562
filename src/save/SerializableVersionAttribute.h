#pragma once
// A layout version a record type supports. Each record type lists its declarations in a static
// `SerializableVersions()`.
#include <cstdint>
#include <string>
#include <vector>

#include "save/ProtocolVersion.h"

namespace Orvane {

class SerializableVersionAttribute {
public:
    SerializableVersionAttribute(uint16_t major, uint16_t minor, std::string description)
        : _major(major), _minor(minor), _description(std::move(description)) {}

    uint16_t Major() const { return _major; }
    uint16_t Minor() const { return _minor; }
    const std::string& Description() const { return _description; }
    ProtocolVersion Version() const { return ProtocolVersion(_major, _minor); }

    // The versions of all declarations, without duplicates, ascending.
    static std::vector<ProtocolVersion>
    SupportedVersions(const std::vector<SerializableVersionAttribute>& declarations);
    // "major.minor-description" of each declaration, in ascending version order, joined by ","; "Null" for
    // none.
    static std::string ToString(const std::vector<SerializableVersionAttribute>& declarations);

private:
    uint16_t _major;
    uint16_t _minor;
    std::string _description;
};

} // namespace Orvane
