#pragma once
// The fifteen languages of the game, in the order of their language-list rows.
#include <cstdint>
#include <string>

namespace Orvane {

enum class LanguageType : int32_t {
    Korean = 0,
    English = 1,
    Japanese = 2,
    ChineseSimplified = 3,
    ChineseTraditional = 4,
    Indonesian = 5,
    Portuguese = 6,
    Spanish = 7,
    Russian = 8,
    German = 9,
    French = 10,
    Turkish = 11,
    Italian = 12,
    Thai = 13,
    Vietnamese = 14,
    Max = 15,
};

namespace LanguageTypes {
constexpr int Count = static_cast<int>(LanguageType::Max);
// Max and any value outside Korean..Vietnamese stand for English wherever a language is read.
constexpr LanguageType Normalize(LanguageType t) {
    int v = static_cast<int>(t);
    return v >= 0 && v < Count ? t : LanguageType::English;
}
// The enum member's name ("Indonesian", "ChineseSimplified"); "Max" for values outside the range.
const char* Name(LanguageType t);
// The Language table column that serves the language ("Indonesia" for Indonesian).
const char* ColumnName(LanguageType t);
// Which Han glyph forms the language reads: "ko", "ja", "zh-Hans", "zh-Hant", else "".
const char* HanForms(LanguageType t);
} // namespace LanguageTypes

} // namespace Orvane
