#pragma once
// Cell text to values: the conversions of table columns and the strict parses the lookups use.
#include <optional>
#include <string>
#include <string_view>

#include "data/CSVColumnAttribute.h"

namespace Orvane::CSVConvert {

// The conversion of a binding's column, or null when its member type has none.
// isCustomParser lets a bit-enum column use the flag conversion.
CSVConverter Select(const CSVColumnAttribute& binding, bool isCustomParser);

// Lenient number parses: optional sign, blanks around allowed; none when the text is not a number of
// that range.
std::optional<int64_t> TryParseSigned(std::string_view text, int64_t min, int64_t max);
std::optional<uint64_t> TryParseUnsigned(std::string_view text, uint64_t max);
// '.' as decimal point, optional exponent; no hex, no inf or nan.
std::optional<double> TryParseDouble(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
// A member name (exact case), a decimal number, or names joined by ','; throws std::runtime_error otherwise.
int64_t ParseEnum(std::string_view text, const CSVEnumInfo& info);
// "2024-05-01", "2024-05-01 13:30", "2024-05-01T13:30:15" ('/' also separates the date).
std::optional<CSVDateTime> TryParseDateTime(std::string_view text);
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name (red, white, ...).
std::optional<Color> TryParseHtmlColor(std::string_view text);

std::string_view TrimBlanks(std::string_view text);

} // namespace Orvane::CSVConvert
