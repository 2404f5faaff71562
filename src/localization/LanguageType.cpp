/*
 * Maps a language to its name, table column and Han glyph tag; the first two share one array
 * indexed by the enum value.
 */
#include "localization/LanguageType.h"

namespace Orvane::LanguageTypes {

namespace {
struct Names {
    const char* name;
    const char* column;
};
// Rows must follow the enum order. A language added before Max without a row here would leave null
// pointers.
constexpr Names kNames[Count] = {
    {"Korean", "Korean"},
    {"English", "English"},
    {"Japanese", "Japanese"},
    {"ChineseSimplified", "ChineseSimplified"},
    {"ChineseTraditional", "ChineseTraditional"},
    {"Indonesian", "Indonesia"},
    {"Portuguese", "Portuguese"},
    {"Spanish", "Spanish"},
    {"Russian", "Russian"},
    {"German", "German"},
    {"French", "French"},
    {"Turkish", "Turkish"},
    {"Italian", "Italian"},
    {"Thai", "Thai"},
    {"Vietnamese", "Vietnamese"},
};
} // namespace

const char* Name(LanguageType t) {
    int v = static_cast<int>(t);
    return v >= 0 && v < Count ? kNames[v].name : "Max";
}

// Unlike Name, which gives "Max" for values out of range, this normalizes first and gives
// "English".
const char* ColumnName(LanguageType t) { return kNames[static_cast<int>(Normalize(t))].column; }

const char* HanForms(LanguageType t) {
    switch (Normalize(t)) {
    case LanguageType::Korean: return "ko";
    case LanguageType::Japanese: return "ja";
    case LanguageType::ChineseSimplified: return "zh-Hans";
    case LanguageType::ChineseTraditional: return "zh-Hant";
    default: return "";
    }
}

} // namespace Orvane::LanguageTypes
