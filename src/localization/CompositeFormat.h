#pragma once
// Composite formatting of texts: "{0}" is the first argument; "{0:D2}" pads a whole number to two
// digits, "{0,5}" / "{0,-5}" right / left align in five characters, "{{" and "}}" are literal braces.
// Number formats: D<n>, N<n> (thousands separators), F<n>, X<n> / x<n>; others print as is.
// A placeholder without its argument, or one that is malformed, stays in the text unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Orvane {

class FormatArg {
public:
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>)
            _v = static_cast<int64_t>(v);
        else
            _v = static_cast<uint64_t>(v);
    }
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : _v(static_cast<double>(v)) {}
    FormatArg(bool v) : _v(std::string(v ? "True" : "False")) {}
    FormatArg(const char* s) : _v(std::string(s ? s : "")) {}
    FormatArg(std::string s) : _v(std::move(s)) {}
    FormatArg(std::string_view s) : _v(std::string(s)) {}

    // The argument written with a format specifier ("" = its plain form).
    std::string ToString(std::string_view formatText) const;

private:
    std::variant<int64_t, uint64_t, double, std::string> _v;
};

namespace CompositeFormat {
std::string Format(std::string_view format, const std::vector<FormatArg>& args);
} // namespace CompositeFormat

} // namespace Orvane
