#pragma once
// Counter arithmetic that stops at the ends of its type instead of wrapping: a counter read from a
// save may already sit at the top, and a wrapped one would go back or turn negative.
#include <limits>
#include <type_traits>

namespace Orvane {

template <class T, class U>
constexpr T SaturatingAdd(T a, U b) {
    static_assert(std::is_integral_v<T> && std::is_integral_v<U>);
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace Orvane
