/*
 * Turns the text of CSV cells into typed values. Select picks a converter from the member kind of
 * a column binding, and the converter receives the cell text with that binding, which supplies the
 * number range, enum members, bracket characters or flag names. The TryParse functions report
 * failure as an empty optional and ParseEnum throws. On bad text, single numbers and colours fall
 * back to a default, while enums, dates, flags and numeric array elements throw. Nothing here
 * keeps state between calls, and number parsing does not depend on the global locale.
 */
#include "data/CSVConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "data/DataParserException.h"

namespace Orvane::CSVConvert {

namespace {

// Compares with ASCII blanks only, so bytes of UTF-8 text are not mistaken for blanks and the
// locale has no say.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the decimal grammar [+-]? (d+ (. d*)? | . d+) ([eE] [+-]? d+)? and returns the text without '+'.
std::optional<std::string_view> DecimalBody(std::string_view t) {
    t = TrimBlanks(t);
    if (t.empty()) return std::nullopt;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        t.remove_prefix(1);
    }
    size_t i = 0, n = t.size(), digits = 0;
    while (i < n && IsDigit(t[i]))
        ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i]))
            ++i, ++digits;
    }
    // The count covers both sides of the point, so "5." and ".5" pass while "." alone does not.
    if (digits == 0) return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && IsDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over, such as the 'x' of "12x" or a blank inside the text, makes the whole
    // text not a number.
    if (i != n) return std::nullopt;
    // from_chars takes a leading '-' but not '+'; keep the '-' by stepping back into the original view.
    if (neg) return std::string_view(t.data() - 1, t.size() + 1);
    return t;
}

// Decimal text (already checked by DecimalBody) to double. Exact fast path for the numbers tables
// hold; anything longer goes through a classic-locale stream. (Floating-point from_chars is not
// available on every standard library we build with.)
double DecimalToDouble(std::string_view body) {
    static const double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = 0, n = body.size();
    bool neg = body[0] == '-';
    if (neg) ++i;
    uint64_t mantissa = 0;
    int digits = 0, exp10 = 0;
    bool exact = true;
    for (; i < n && IsDigit(body[i]); ++i) {
        // Leading zeros must not use up the 19 digits that are sure to fit in uint64_t. After the
        // point each of them still lowers the exponent, so "0.05" ends as mantissa 5 with exp10
        // -2.
        if (mantissa == 0 && body[i] == '0') continue;
        if (digits < 19)
            mantissa = mantissa * 10 + static_cast<uint64_t>(body[i] - '0'), ++digits;
        else
            exact = false;
    }
    if (i < n && body[i] == '.') {
        for (++i; i < n && IsDigit(body[i]); ++i) {
            if (mantissa == 0 && body[i] == '0') {
                --exp10;
                continue;
            }
            // Each digit taken after the point lowers the exponent by one: "12.5" ends as mantissa
            // 125 with exp10 -1. Digits past the 19th only clear exact, because the stream below
            // then reads the full text again.
            if (digits < 19)
                mantissa = mantissa * 10 + static_cast<uint64_t>(body[i] - '0'), ++digits, --exp10;
            else
                exact = false;
        }
    }
    if (i < n && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (body[i] == '+' || body[i] == '-') eneg = body[i++] == '-';
        int e = 0;
        // Stops growing once it reaches 100000, so a very long exponent cannot overflow the int.
        for (; i < n; ++i)
            e = e < 100000 ? e * 10 + (body[i] - '0') : e;
        exp10 += eneg ? -e : e;
    }
    // All digits were zero, whatever the exponent says. The sign is kept, so "-0" gives -0.0.
    if (mantissa == 0) return neg ? -0.0 : 0.0;
    // A mantissa below 2^53 and a power of ten up to 1e22 are both exact as doubles, so the one
    // multiplication or division rounds only once: 125 with exp10 -1 becomes 125 / 10 = 12.5.
    // Widening either limit would lose that.
    if (exact && mantissa < (uint64_t(1) << 53) && exp10 >= -22 && exp10 <= 22) {
        double v = static_cast<double>(mantissa);
        v = exp10 < 0 ? v / pow10[-exp10] : v * pow10[exp10];
        return neg ? -v : v;
    }
    std::istringstream in{std::string(body)};
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // Overflow leaves the stream failed with v at +-max: treat as not a number.
    if (in.fail()) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

// Overflow comes back from DecimalToDouble as NaN and is refused here, so the caller gets a finite
// number or nothing. For float the range is tested before the cast: "1e39" is a valid double but
// too large for a float.
template <class F> std::optional<F> ParseFloating(std::string_view text) {
    auto body = DecimalBody(text);
    if (!body) return std::nullopt;
    double d = DecimalToDouble(*body);
    if (std::isnan(d) || std::isinf(d)) return std::nullopt;
    if (std::is_same_v<F, float> && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<F>(d);
}

// Only one side carries meaning: min and max when isSigned is set, umax otherwise.
struct IntRange {
    bool isSigned;
    int64_t min;
    int64_t max;
    uint64_t umax;
};

IntRange RangeOf(CSVValueKind k) {
    switch (k) {
    case CSVValueKind::Byte:
        return {false, 0, 0, 255};
    case CSVValueKind::Short:
        return {true, -32768, 32767, 0};
    case CSVValueKind::UShort:
        return {false, 0, 0, 65535};
    case CSVValueKind::Int:
    case CSVValueKind::Enum:
        return {true, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0};
    case CSVValueKind::UInt:
        return {false, 0, 0, std::numeric_limits<uint32_t>::max()};
    case CSVValueKind::Long:
        return {true, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 0};
    // Serves ULong, which takes the full unsigned 64-bit range.
    default:
        return {false, 0, 0, std::numeric_limits<uint64_t>::max()};
    }
}

// True only for the four letters "true" in any mix of case. Blanks are not trimmed, so " true"
// gives false, as does "1", and nothing is thrown.
CSVValue ConvertBool(std::string_view text, const CSVColumnAttribute&) {
    if (text.size() != 4) return false;
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return up(text[0]) == 'T' && up(text[1]) == 'R' && up(text[2]) == 'U' && up(text[3]) == 'E';
}

// Text that is no number, or lies outside the member's range, becomes 0 without an error: "300" in
// a Byte column gives 0. Signed kinds yield an int64_t and unsigned kinds a uint64_t, so whoever
// reads the CSVValue must look for the right one.
CSVValue ConvertInteger(std::string_view text, const CSVColumnAttribute& b) {
    IntRange r = RangeOf(b._memberKind);
    if (r.isSigned) return TryParseSigned(text, r.min, r.max).value_or(0);
    return TryParseUnsigned(text, r.umax).value_or(0);
}

// Parsed as a float first, so that range and rounding are those of the member, then widened
// because a CSVValue carries single floating numbers as double.
CSVValue ConvertFloat(std::string_view text, const CSVColumnAttribute&) {
    return static_cast<double>(TryParseFloat(text).value_or(0.0f));
}

CSVValue ConvertDouble(std::string_view text, const CSVColumnAttribute&) {
    return TryParseDouble(text).value_or(0.0);
}

CSVValue ConvertString(std::string_view text, const CSVColumnAttribute&) {
    return std::string(text);
}

// Needs _enumInfo to be set; Select hands out this converter only when it is.
CSVValue ConvertEnum(std::string_view text, const CSVColumnAttribute& b) {
    return ParseEnum(text, *b._enumInfo);
}

// An array cell without the bracket characters at either end (an empty cell has no elements at all).
std::string_view ArrayBody(std::string_view text, const CSVColumnAttribute& b) {
    // The brackets are a set of characters, not a prefix and a suffix: with "[]", both characters
    // are taken off either end as often as they occur, so "[[1,2]]" becomes "1,2".
    if (b._excludeBracket && !b._excludeBracket->empty()) {
        const std::string& ex = *b._excludeBracket;
        while (!text.empty() && ex.find(text.front()) != std::string::npos)
            text.remove_prefix(1);
        while (!text.empty() && ex.find(text.back()) != std::string::npos)
            text.remove_suffix(1);
    }
    return text;
}

// The elements of an array body, split at every comma, into `out` by `convert` (no list of parts).
template <class V, class F> std::vector<V> ConvertElements(std::string_view body, F convert) {
    // There is one element more than there are commas: "1,,3" gives three parts with an empty one
    // in the middle, and an empty body gives one empty part. Parts are passed on untrimmed.
    std::vector<V> out;
    out.reserve(static_cast<size_t>(std::count(body.begin(), body.end(), ',')) + 1);
    for (size_t start = 0;;) {
        size_t comma = body.find(',', start);
        out.push_back(convert(body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

// Marked noreturn because the callers dereference their optional right after the check that leads
// here.
[[noreturn]] void BadElement(std::string_view element, const char* type) {
    throw std::runtime_error("'" + std::string(element) + "' is not a valid " + type + " array element");
}

CSVValue ConvertStringArray(std::string_view text, const CSVColumnAttribute& b) {
    // The empty cell is caught before the split, which would otherwise produce one empty string.
    // The numeric arrays need the same test, since there the empty part would throw.
    if (text.empty()) return {};
    return ConvertElements<std::string>(ArrayBody(text, b), [](std::string_view p) { return std::string(p); });
}

// One bad element fails the whole cell, unlike a single integer cell, where bad text becomes 0.
CSVValue ConvertIntArray(std::string_view text, const CSVColumnAttribute& b) {
    if (text.empty()) return {};
    return ConvertElements<int32_t>(ArrayBody(text, b), [](std::string_view p) {
        auto v = TryParseSigned(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        if (!v) BadElement(p, "Int32");
        return static_cast<int32_t>(*v);
    });
}

CSVValue ConvertUIntArray(std::string_view text, const CSVColumnAttribute& b) {
    if (text.empty()) return {};
    return ConvertElements<uint32_t>(ArrayBody(text, b), [](std::string_view p) {
        auto v = TryParseUnsigned(p, std::numeric_limits<uint32_t>::max());
        if (!v) BadElement(p, "UInt32");
        return static_cast<uint32_t>(*v);
    });
}

CSVValue ConvertFloatArray(std::string_view text, const CSVColumnAttribute& b) {
    if (text.empty()) return {};
    return ConvertElements<float>(ArrayBody(text, b), [](std::string_view p) {
        auto v = TryParseFloat(p);
        if (!v) BadElement(p, "Single");
        return *v;
    });
}

// An empty cell is accepted and gives a default CSVValue; text that is present but wrong throws.
CSVValue ConvertDateTime(std::string_view text, const CSVColumnAttribute&) {
    if (text.empty()) return {};
    auto v = TryParseDateTime(text);
    if (!v) throw std::runtime_error("'" + std::string(text) + "' is not a valid date and time");
    return *v;
}

CSVValue ConvertColor(std::string_view text, const CSVColumnAttribute&) {
    auto c = TryParseHtmlColor(text);
    if (!c) return {};
    return *c;
}

// Names are looked up exactly as written, without trimming, and their bits are joined with OR: if
// _bitEnumNameList holds A = 1 and C = 4, "A,C" gives 5. The sum then goes as the text "5" through
// the member's own converter, so the value gets the member's type and range rules.
CSVValue ConvertBitEnum(std::string_view text, const CSVColumnAttribute& b) {
    int64_t sum = 0;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string name(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        auto it = b._bitEnumNameList.find(name);
        if (it == b._bitEnumNameList.end())
            throw std::runtime_error(" BitEnum 등록된 키가 없음! ColumnType 확인해볼 것 key : " + name);
        sum |= it->second;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Passing false keeps Select from returning this same function, which would look up the
    // decimal sum as a flag name.
    CSVConverter own = b._hasMember ? Select(b, false) : nullptr;
    if (!own) throw std::runtime_error("CSV ParserBitEnum parser is null.");
    return own(std::to_string(sum), b);
}

} // namespace

std::string_view TrimBlanks(std::string_view t) {
    while (!t.empty() && IsBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

std::optional<int64_t> TryParseSigned(std::string_view text, int64_t min, int64_t max) {
    std::string_view t = TrimBlanks(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t[0] == '+') return std::nullopt;
    int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    // The whole text must be used up: "12a" stops at the 'a' and is refused. A value beyond 64
    // bits is reported through ec, so the range test below compares a number that was really read.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (v < min || v > max) return std::nullopt;
    return v;
}

std::optional<uint64_t> TryParseUnsigned(std::string_view text, uint64_t max) {
    std::string_view t = TrimBlanks(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    // A minus sign is refused outright, so even "-0" does not count as unsigned.
    if (t.empty() || t[0] == '+' || t[0] == '-') return std::nullopt;
    uint64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (v > max) return std::nullopt;
    return v;
}

std::optional<double> TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

int64_t ParseEnum(std::string_view text, const CSVEnumInfo& info) {
    std::string_view t = TrimBlanks(text);
    // Member names cannot begin with a digit or a sign, so the first character tells a number from
    // names. A number only has to fit 32 bits; it is not compared with the members.
    if (!t.empty() && (IsDigit(t[0]) || t[0] == '-' || t[0] == '+')) {
        if (auto v =
                TryParseSigned(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
            return *v;
        throw std::runtime_error("'" + std::string(text) + "' is not a value of " + info.typeName);
    }
    // Names joined by commas are combined with OR, ignoring blanks around each: with A = 1 and B =
    // 2, "A, B" gives 3. Empty text counts as one empty name and throws.
    int64_t result = 0;
    size_t start = 0;
    for (;;) {
        size_t comma = t.find(',', start);
        std::string_view name = TrimBlanks(
            t.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        bool found = false;
        for (const auto& [memberName, value] : info.members) {
            if (memberName == name) {
                result |= value;
                found = true;
                break;
            }
        }
        if (!found)
            throw std::runtime_error("'" + std::string(text) + "' is not a value of " + info.typeName);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return result;
}

std::optional<CSVDateTime> TryParseDateTime(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    // Reads at most maxDigits digits from i and moves i past them; fewer than minDigits is a
    // failure. Surplus digits stay in place, so the separator or end test that follows refuses
    // them, as with the day in "2024-05-123".
    auto number = [&](size_t& i, size_t minDigits, size_t maxDigits) -> std::optional<int> {
        size_t s = i;
        int v = 0;
        while (i < t.size() && IsDigit(t[i]) && i - s < maxDigits)
            v = v * 10 + (t[i++] - '0');
        if (i - s < minDigits) return std::nullopt;
        return v;
    };
    size_t i = 0;
    auto y = number(i, 4, 4);
    if (!y || i >= t.size() || (t[i] != '-' && t[i] != '/')) return std::nullopt;
    // Kept because the second separator must match the first: "2024-05/01" is refused.
    char sep = t[i++];
    auto mo = number(i, 1, 2);
    if (!mo || i >= t.size() || t[i] != sep) return std::nullopt;
    ++i;
    auto d = number(i, 1, 2);
    if (!d) return std::nullopt;
    int hh = 0, mm = 0, ss = 0;
    // Without a time part the result is midnight. Once a separator follows the date, hour and
    // minute are both required and seconds are optional, so "2024-05-01 13" is refused.
    if (i < t.size()) {
        if (t[i] != ' ' && t[i] != 'T') return std::nullopt;
        ++i;
        auto h = number(i, 1, 2);
        if (!h || i >= t.size() || t[i] != ':') return std::nullopt;
        ++i;
        auto m = number(i, 2, 2);
        if (!m) return std::nullopt;
        hh = *h;
        mm = *m;
        if (i < t.size() && t[i] == ':') {
            ++i;
            auto s = number(i, 2, 2);
            if (!s) return std::nullopt;
            ss = *s;
        }
        if (i != t.size()) return std::nullopt;
    }
    using namespace std::chrono;
    year_month_day ymd{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Well-formed digits are not yet a date: ok() refuses month 13 or 2023-02-29, and the time
    // must stay within 23:59:59. No time zone shift is applied to the result.
    if (!ymd.ok() || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    return sys_days(ymd) + hours(hh) + minutes(mm) + seconds(ss);
}

std::optional<Color> TryParseHtmlColor(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (!text.empty() && text[0] == '#') {
        std::string_view h = text.substr(1);
        // Every digit is checked up front, because hex returns -1 for other characters and the two
        // lambdas below use its result untested.
        for (char c : h)
            if (hex(c) < 0) return std::nullopt;
        auto byteAt = [&](size_t i) { return (hex(h[i]) * 16 + hex(h[i + 1])) / 255.0f; };
        // One digit stands for itself doubled: 'a' gives 10 * 17 = 170, the same as "aa".
        auto nib = [&](size_t i) { return hex(h[i]) * 17 / 255.0f; };
        switch (h.size()) {
        case 3:
            return Color(nib(0), nib(1), nib(2), 1);
        case 4:
            return Color(nib(0), nib(1), nib(2), nib(3));
        case 6:
            return Color(byteAt(0), byteAt(2), byteAt(4), 1);
        case 8:
            return Color(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
        default:
            return std::nullopt;
        }
    }
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static const Named names[] = {
        {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
        {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
        {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
        {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
        {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
        {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
    };
    // The names in the table are lower case, so the text is lowered first and "Red" matches.
    // Blanks are not trimmed, and an unknown name gives no colour.
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    for (const auto& n : names)
        if (lower == n.name) return Color::Hex(n.rgb);
    return std::nullopt;
}

CSVConverter Select(const CSVColumnAttribute& b, bool isCustomParser) {
    // The flag conversion is used only when the caller asks for it; otherwise a bit-enum column is
    // converted by its member kind like any other.
    if (isCustomParser && b._bitEnum) return &ConvertBitEnum;
    switch (b._memberKind) {
    case CSVValueKind::Bool:
        return &ConvertBool;
    case CSVValueKind::Byte:
    case CSVValueKind::Short:
    case CSVValueKind::UShort:
    case CSVValueKind::Int:
    case CSVValueKind::UInt:
    case CSVValueKind::Long:
    case CSVValueKind::ULong:
        return &ConvertInteger;
    case CSVValueKind::Float:
        return &ConvertFloat;
    case CSVValueKind::Double:
        return &ConvertDouble;
    case CSVValueKind::String:
        return &ConvertString;
    case CSVValueKind::Enum:
        // ConvertEnum dereferences the enum info, so without it the column counts as having no
        // conversion.
        return b._enumInfo ? &ConvertEnum : nullptr;
    case CSVValueKind::StringArray:
        return &ConvertStringArray;
    case CSVValueKind::IntArray:
        return &ConvertIntArray;
    case CSVValueKind::UIntArray:
        return &ConvertUIntArray;
    case CSVValueKind::FloatArray:
        return &ConvertFloatArray;
    case CSVValueKind::DateTime:
        return &ConvertDateTime;
    case CSVValueKind::Color:
        return &ConvertColor;
    case CSVValueKind::Unsupported:
        break;
    }
    return nullptr;
}

} // namespace Orvane::CSVConvert

namespace Orvane {

// A column number of 0 or less and an empty name are left out: row 7, column 2 and name Index give
// "row 7, column 2 (Index)".
std::string CSVDataException::Where() const {
    std::string w = "row " + std::to_string(_row);
    if (_column > 0) w += ", column " + std::to_string(_column);
    if (!_columnName.empty()) w += " (" + _columnName + ")";
    return w;
}

// Enum values come out as numbers, because ConvertEnum stores an int64_t, and doubles get six
// decimals, so 0.5 becomes "0.500000". Arrays, dates and colours give empty text.
std::string CSVValueToText(const CSVValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (auto* u = std::get_if<uint64_t>(&value)) return std::to_string(*u);
    if (auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    return "";
}

} // namespace Orvane
