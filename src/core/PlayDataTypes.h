#pragma once
// Addresses of the play-data bus: a major group and a minor message, both 16-bit.
#include <cstdint>
#include <type_traits>

namespace Orvane {

enum class MAJOR : uint16_t { COMMON = 0, UI = 1 };
// Minor messages of MAJOR::COMMON.
enum class COMMON : uint16_t { CHANGE_NETWORK_STATE = 0, CHANGE_LANGUAGE = 1 };
// Minor messages of MAJOR::UI.
enum class UI : uint16_t { UI_ITEM_SELECT = 0 };

namespace PlayDataDetail {
template <class E>
constexpr uint16_t ToU16(E v) {
    if constexpr (std::is_enum_v<E>)
        return static_cast<uint16_t>(static_cast<std::underlying_type_t<E>>(v));
    else
        return static_cast<uint16_t>(v);
}
} // namespace PlayDataDetail

// One (major, minor) subscription declared on a class (result notices) or a method (argument
// notices).
class PlayDataCallbackAttribute {
public:
    template <class Ma, class Mi>
    constexpr PlayDataCallbackAttribute(Ma major, Mi minor)
        : _major(PlayDataDetail::ToU16(major)), _minor(PlayDataDetail::ToU16(minor)) {}

    constexpr uint16_t Major() const { return _major; }
    constexpr uint16_t Minor() const { return _minor; }
    constexpr bool operator==(const PlayDataCallbackAttribute& o) const {
        return _major == o._major && _minor == o._minor;
    }

private:
    uint16_t _major;
    uint16_t _minor;
};

} // namespace Orvane
