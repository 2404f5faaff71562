/*
 * Fills placeholders in a text in one left-to-right pass. Literal characters are copied, while a
 * well-formed placeholder is split into index, width and format text and replaced by its
 * argument's ToString result, padded to the width. ToString picks the notation from the first
 * letter of the format text and builds it with the small digit helpers. An unreadable specifier
 * falls back to the plain form and an unreadable placeholder is copied as it stands, so a mistake
 * in a text shows up on screen instead of stopping the call.
 */
#include "localization/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/CharConv.h"

namespace Orvane {

namespace {
// Built by appending: "-" + string trips a false overlap warning of g++ 12.
std::string Signed(bool negative, const std::string& digits) {
    std::string out = negative ? "-" : "";
    out += digits;
    return out;
}

// Succeeds when the whole of s is one int: "5x", " 5", "+5" and values beyond int are refused,
// while "-5" is accepted because widths may be negative.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string Group(std::string digits) {
    // digits: an unsigned integer part
    std::string out;
    int n = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        out.insert(out.begin(), digits[i]);
        // The i > 0 test keeps a comma from landing in front of the first digit: "123456" becomes
        // "123,456", not ",123,456".
        if (++n % 3 == 0 && i > 0) out.insert(out.begin(), ',');
    }
    return out;
}

std::string Fixed(double v, int decimals) {
    // The longest double has 309 integer digits, so usual precisions fit; snprintf cuts anything
    // beyond 511 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Plain(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return CharConv::ShortestDouble(v);
}

// Thousands separators over a fixed-point text ("-1234567.50" -> "-1,234,567.50").
std::string Grouped(const std::string& fixed) {
    // The sign is set aside first, otherwise Group would count it as a digit and turn "-123" into
    // "-,123".
    size_t start = fixed[0] == '-' ? 1 : 0;
    size_t dot = fixed.find('.');
    std::string intPart = fixed.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    std::string rest = dot == std::string::npos ? "" : fixed.substr(dot);
    return fixed.substr(0, start) + Group(intPart) + rest;
}

} // namespace

std::string FormatArg::ToString(std::string_view formatText) const {
    // Strings, and bools stored as strings, ignore the format text.
    if (const std::string* s = std::get_if<std::string>(&_v)) return *s;
    char kind = formatText.empty() ? 0 : formatText[0];
    int precision = -1;
    // A specifier such as "D2x" has no readable precision, so the whole specifier is dropped and
    // the number prints plain.
    if (formatText.size() > 1 && !ParseInt(formatText.substr(1), precision)) kind = 0;
    bool isInt = !std::holds_alternative<double>(_v);
    bool negative = false;
    uint64_t magnitude = 0;
    if (const int64_t* i = std::get_if<int64_t>(&_v)) {
        negative = *i < 0;
        // Negating in unsigned arithmetic keeps the lowest int64_t valid: its magnitude, 2^63,
        // does not fit in int64_t.
        magnitude = negative ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
    } else if (const uint64_t* u = std::get_if<uint64_t>(&_v)) {
        magnitude = *u;
    }
    double d = isInt ? (negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude))
                     : std::get<double>(_v);
    switch (kind) {
    case 'D':
    case 'd':
        if (isInt) {
            std::string digits = std::to_string(magnitude);
            // The precision counts digits without the sign: -7 with "D3" gives "-007".
            if (precision > 0 && static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return Signed(negative, digits);
        }
        break;
    case 'X':
    case 'x':
        if (isInt) {
            char buf[32];
            // Negative values print their 64-bit two's complement pattern, so -1 with "X" gives
            // sixteen F digits and no minus sign.
            uint64_t bits = negative ? static_cast<uint64_t>(std::get<int64_t>(_v)) : magnitude;
            std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
            std::string s = buf;
            if (precision > 0 && static_cast<int>(s.size()) < precision)
                s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
            return s;
        }
        break;
    case 'N':
    case 'n':
        // Whole numbers without decimals stay in integer arithmetic, which keeps digits above 2^53
        // exact. With decimals they go through double: 1234 with "N2" gives "1,234.00".
        if (isInt && precision <= 0) return Signed(negative, Group(std::to_string(magnitude)));
        return Grouped(Fixed(d, precision < 0 ? 2 : precision));
    case 'F':
    case 'f':
        return Fixed(d, precision < 0 ? 2 : precision);
    default:
        break;
    }
    if (isInt) return Signed(negative, std::to_string(magnitude));
    return Plain(d);
}

namespace CompositeFormat {

std::string Format(std::string_view f, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c == '}' ) {
            out += '}';
            i += (i + 1 < f.size() && f[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first closing brace ends the placeholder, so a format text cannot contain one.
        size_t close = f.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(f.substr(i));
            break;
        }
        std::string_view body = f.substr(i + 1, close - i - 1);
        std::string_view formatText;
        // The colon is split off before the comma, so a comma after the colon belongs to the
        // format text and not to the width.
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            formatText = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int width = 0;
        std::string_view indexText = body;
        bool ok = true;
        if (size_t comma = body.find(','); comma != std::string_view::npos) {
            indexText = body.substr(0, comma);
            std::string_view w = body.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            ok = ParseInt(w, width);
        }
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        int index = -1;
        // An index past the arguments counts as malformed, which also guards the access to args
        // below.
        ok = ok && ParseInt(indexText, index) && index >= 0 && static_cast<size_t>(index) < args.size();
        if (!ok) {
            out.append(f.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        std::string value = args[static_cast<size_t>(index)].ToString(formatText);
        // Alignment counts code points, not bytes, so non-Latin texts pad the same way.
        size_t length = 0;
        for (unsigned char ch : value)
            if ((ch & 0xC0) != 0x80) ++length;
        size_t w = static_cast<size_t>(width < 0 ? -width : width);
        if (length < w) {
            std::string pad(w - length, ' ');
            value = width < 0 ? value + pad : pad + value;
        }
        // The value goes straight to the output and is not scanned again, so braces inside an
        // argument stay literal.
        out += value;
        i = close + 1;
    }
    return out;
}

} // namespace CompositeFormat

} // namespace Orvane
