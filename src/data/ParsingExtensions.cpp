/*
 * Turns text into a number or bool and answers the caller's default when that fails. The type of
 * def picks the overload, and with it the accepted range, so pass a default of exactly the wanted
 * type. The integer overloads share two templates; the others convert on their own.
 */
#include "data/ParsingExtensions.h"

#include <limits>
#include <string>

#include "data/CSVConvert.h"

namespace Orvane::ParsingExtensions {

namespace {
template <class T> T Signed(std::string_view text, T def) {
    // The bounds are those of T, so for int8_t "127" is accepted while "128" gives def.
    auto v = CSVConvert::TryParseSigned(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    return v ? static_cast<T>(*v) : def;
}
template <class T> T Unsigned(std::string_view text, T def) {
    auto v = CSVConvert::TryParseUnsigned(text, std::numeric_limits<T>::max());
    return v ? static_cast<T>(*v) : def;
}
} // namespace

uint8_t Parse(std::string_view text, uint8_t def) {
    return Unsigned(text, def);
}
int8_t Parse(std::string_view text, int8_t def) {
    return Signed(text, def);
}
int16_t Parse(std::string_view text, int16_t def) {
    return Signed(text, def);
}
uint16_t Parse(std::string_view text, uint16_t def) {
    return Unsigned(text, def);
}
int32_t Parse(std::string_view text, int32_t def) {
    return Signed(text, def);
}
uint32_t Parse(std::string_view text, uint32_t def) {
    return Unsigned(text, def);
}
int64_t Parse(std::string_view text, int64_t def) {
    return Signed(text, def);
}
uint64_t Parse(std::string_view text, uint64_t def) {
    return Unsigned(text, def);
}
float Parse(std::string_view text, float def) {
    return CSVConvert::TryParseFloat(text).value_or(def);
}
double Parse(std::string_view text, double def) {
    return CSVConvert::TryParseDouble(text).value_or(def);
}
long double Parse(std::string_view text, long double def) {
    // The text is parsed as a double and then widened, so the result has no more than double
    // precision.
    auto v = CSVConvert::TryParseDouble(text);
    return v ? static_cast<long double>(*v) : def;
}
bool Parse(std::string_view text, bool def) {
    std::string t(CSVConvert::TrimBlanks(text));
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    // "TRUE" with blanks around it gives true, while "1" or "yes" gives def.
    if (t == "true") return true;
    if (t == "false") return false;
    return def;
}

} // namespace Orvane::ParsingExtensions
