#pragma once
// Lenient parses with a fallback: the parsed value, or `def` when the text does not parse.
#include <cstdint>
#include <string_view>

namespace Orvane::ParsingExtensions {

uint8_t Parse(std::string_view text, uint8_t def);
int8_t Parse(std::string_view text, int8_t def);
int16_t Parse(std::string_view text, int16_t def);
uint16_t Parse(std::string_view text, uint16_t def);
int32_t Parse(std::string_view text, int32_t def);
uint32_t Parse(std::string_view text, uint32_t def);
int64_t Parse(std::string_view text, int64_t def);
uint64_t Parse(std::string_view text, uint64_t def);
float Parse(std::string_view text, float def);
double Parse(std::string_view text, double def);
// Stands in for a decimal type.
long double Parse(std::string_view text, long double def);
// "true"/"false" in any letter case.
bool Parse(std::string_view text, bool def);

} // namespace Orvane::ParsingExtensions
