#include "platform/engine/CharConv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Orvane::CharConv {

// libc++ gained floating-point to_chars in release 14.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
std::string ShortestDouble(double v) {
    return ShortestDoublePortable(v);
}
#else
std::string ShortestDouble(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
#endif

namespace {

struct Decimal {
    std::string digits; // significant digits, no leading zero
    int exp10 = 0;      // of the first digit
};

// Reads printf's "%.*e" text of a finite, non-zero magnitude.
Decimal FromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exp10 = std::atoi(p + 1);
    return d;
}

// The neighbour one unit away in the last digit (step +1 or -1); empty digits when there is none.
Decimal Step(Decimal d, int step) {
    std::string& s = d.digits;
    size_t i = s.size();
    if (step > 0) {
        while (i-- > 0 && s[i] == '9')
            s[i] = '0';
        if (i == size_t(-1)) {
            // 99..9 + 1 = 100..0: one more power of ten, the same number of digits.
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exp10;
        } else {
            ++s[i];
        }
    } else {
        while (i-- > 0 && s[i] == '0')
            s[i] = '9';
        if (i == size_t(-1)) return {};
        --s[i];
        if (s[0] == '0') {
            s.erase(s.begin());
            --d.exp10;
            if (s.empty()) return {};
        }
    }
    return d;
}

bool ReadsBackAs(const Decimal& d, double magnitude) {
    if (d.digits.empty()) return false;
    std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exp10);
    return std::strtod(text.c_str(), nullptr) == magnitude;
}

} // namespace

std::string ShortestDoublePortable(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0) return sign + "0";
    // The fewest significant digits that read back exactly, and of those the nearest to v. printf
    // rounds to nearest; where that misses (the gap below a power of two is half the gap above),
    // the neighbour on the other side may still read back.
    const double magnitude = std::fabs(v);
    char buf[64];
    Decimal best;
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, magnitude);
        Decimal nearest = FromScientific(buf);
        if (ReadsBackAs(nearest, magnitude)) {
            best = nearest;
            break;
        }
        Decimal up = Step(nearest, 1), down = Step(nearest, -1);
        if (ReadsBackAs(up, magnitude)) {
            best = up;
            break;
        }
        if (ReadsBackAs(down, magnitude)) {
            best = down;
            break;
        }
    }
    if (best.digits.empty()) {
        std::snprintf(buf, sizeof buf, "%.16e", magnitude);
        best = FromScientific(buf);
    }
    std::string digits = best.digits;
    const int exp10 = best.exp10;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string sci = sign + digits.substr(0, 1);
    if (n > 1) {
        sci += '.';
        sci.append(digits, 1, std::string::npos);
    }
    int a = exp10 < 0 ? -exp10 : exp10;
    sci += exp10 < 0 ? "e-" : "e+";
    if (a < 10) sci += '0';
    sci += std::to_string(a);

    std::string fixed;
    if (exp10 >= n - 1) {
        // A whole number: fixed notation has no digits to spare, so it spells the exact value.
        std::snprintf(buf, sizeof buf, "%.0f", magnitude);
        fixed = sign + buf;
    } else if (exp10 >= 0) {
        fixed = sign + digits.substr(0, size_t(exp10) + 1) + "." + digits.substr(size_t(exp10) + 1);
    } else {
        fixed = sign + "0." + std::string(size_t(-exp10 - 1), '0') + digits;
    }
    return fixed.size() <= sci.size() ? fixed : sci;
}

} // namespace Orvane::CharConv
