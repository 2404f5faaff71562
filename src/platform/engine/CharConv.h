#pragma once
// Number-to-text conversions that the web toolchain's libc++ 13 lacks (it has std::to_chars for
// integers only); the one place that knows which standard library has what.
#include <charconv>
#include <string>

namespace Orvane::CharConv {

// The shortest text that reads back as exactly v, as std::to_chars(first, last, double) writes it:
// fixed or scientific, whichever is shorter (fixed on a tie), "inf", "-inf", "nan".
std::string ShortestDouble(double v);

// The same built on printf/strtod, for standard libraries without floating-point to_chars.
std::string ShortestDoublePortable(double v);

} // namespace Orvane::CharConv
