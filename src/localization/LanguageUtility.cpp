/*
 * Turns a text key into the text to show. The key leads to a table row, the language selects a
 * cell of that row, and the cell's written line breaks become real ones before any arguments are
 * filled in. The current language is read from the options at each lookup, so a changed option
 * takes effect with the next call. The device language is mapped separately, to propose a default.
 */
#include "localization/LanguageUtility.h"

#include "data/CSVDataManager.h"
#include "data/LanguageCSVData.h"
#include "save/OptionDataManager.h"

namespace Orvane {

namespace {

// Either table may be absent, hence the null checks. The first row found wins even if its cell for
// the wanted language is missing; the shipped table is consulted for missing rows, not for missing
// cells.
const LanguageCSVData* FindRecord(const std::string& key) {
    CSVDataManager* m = CSVDataManager::Instance();
    if (const LanguageTable* t = m->LANGUAGE())
        if (const LanguageCSVData* r = t->Find(key)) return r;
    if (const LanguageTable* t = m->DEFAULT_LANGUAGE())
        if (const LanguageCSVData* r = t->Find(key)) return r;
    return nullptr;
}

// Device languages 2..41; the others are English without a look-up.
constexpr LanguageType kSystemMap[40] = {
    LanguageType::Spanish,            // 2 Basque
    LanguageType::Russian,            // 3 Belarusian
    LanguageType::English,            // 4 Bulgarian
    LanguageType::Spanish,            // 5 Catalan
    LanguageType::ChineseSimplified,  // 6 Chinese
    LanguageType::English,            // 7 Czech
    LanguageType::English,            // 8 Danish
    LanguageType::English,            // 9 Dutch
    LanguageType::English,            // 10 English
    LanguageType::English,            // 11 Estonian
    LanguageType::English,            // 12 Faroese
    LanguageType::English,            // 13 Finnish
    LanguageType::French,             // 14 French
    LanguageType::German,             // 15 German
    LanguageType::English,            // 16 Greek
    LanguageType::English,            // 17 Hebrew
    LanguageType::English,            // 18 Hungarian
    LanguageType::English,            // 19 Icelandic
    LanguageType::Indonesian,         // 20 Indonesian
    LanguageType::Italian,            // 21 Italian
    LanguageType::Japanese,           // 22 Japanese
    LanguageType::Korean,             // 23 Korean
    LanguageType::Russian,            // 24 Latvian
    LanguageType::Russian,            // 25 Lithuanian
    LanguageType::English,            // 26 Norwegian
    LanguageType::English,            // 27 Polish
    LanguageType::Portuguese,         // 28 Portuguese
    LanguageType::English,            // 29 Romanian
    LanguageType::Russian,            // 30 Russian
    LanguageType::English,            // 31 SerboCroatian
    LanguageType::English,            // 32 Slovak
    LanguageType::English,            // 33 Slovenian
    LanguageType::Spanish,            // 34 Spanish
    LanguageType::English,            // 35 Swedish
    LanguageType::Thai,               // 36 Thai
    LanguageType::Turkish,            // 37 Turkish
    LanguageType::English,            // 38 Ukrainian
    LanguageType::Vietnamese,         // 39 Vietnamese
    LanguageType::ChineseSimplified,  // 40 ChineseSimplified
    LanguageType::ChineseTraditional, // 41 ChineseTraditional
};

} // namespace

std::string LanguageUtility::ReplaceLineBreaks(const std::string& cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // The bound check leaves a backslash at the very end of the cell as it is. Other escapes
        // are copied unchanged too, so "a\tb" keeps its backslash and t.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += cell[i];
        }
    }
    return out;
}

// Hands back the accessor's reference instead of a copy, so the result must not be used after the
// row is gone.
const std::optional<std::string>& LanguageUtility::GetDescription(const LanguageCSVData& r, LanguageType type) {
    switch (LanguageTypes::Normalize(type)) {
    case LanguageType::Korean: return r.Korean();
    case LanguageType::Japanese: return r.Japanese();
    case LanguageType::ChineseSimplified: return r.ChineseSimplified();
    case LanguageType::ChineseTraditional: return r.ChineseTraditional();
    case LanguageType::Indonesian: return r.Indonesia();
    case LanguageType::Portuguese: return r.Portuguese();
    case LanguageType::Spanish: return r.Spanish();
    case LanguageType::Russian: return r.Russian();
    case LanguageType::German: return r.German();
    case LanguageType::French: return r.French();
    case LanguageType::Turkish: return r.Turkish();
    case LanguageType::Italian: return r.Italian();
    case LanguageType::Thai: return r.Thai();
    case LanguageType::Vietnamese: return r.Vietnamese();
    // Normalize has already turned Max into English; naming both here lets the switch cover the
    // enum without a default, so a compiler can warn when a new language has no case.
    case LanguageType::English:
    case LanguageType::Max: break;
    }
    return r.English();
}

std::string LanguageUtility::GetDescription(const std::string& key, LanguageType type) {
    const LanguageCSVData* r = FindRecord(key);
    if (!r) return key;
    const std::optional<std::string>& cell = GetDescription(*r, type);
    // Only an absent cell falls back to the key; a cell that is present but empty gives an empty
    // text.
    if (!cell) return key;
    return ReplaceLineBreaks(*cell);
}

LanguageType LanguageUtility::CurrentLanguage() {
    return LanguageTypes::Normalize(OptionDataManager::Instance()->LanguageType());
}

std::string LanguageUtility::GetDescription(const std::string& key) { return GetDescription(key, CurrentLanguage()); }

// Line breaks are converted before formatting, so a backslash and n inside an argument stay as
// written. When the key is not found, the key itself is used as the format text.
std::string LanguageUtility::GetDescriptionFormat(const std::string& key, const std::vector<FormatArg>& args) {
    return CompositeFormat::Format(GetDescription(key), args);
}

LanguageType LanguageUtility::LanguageForSystemLanguage(SystemLanguage language) {
    int code = static_cast<int>(language);
    // The table starts at code 2, so the range check must come before the subtraction: 23 (Korean)
    // reads entry 21, while 0, 1 and 42 would fall outside the 40 entries and give English.
    if (code < 2 || code > 41) return LanguageType::English;
    return kSystemMap[code - 2];
}

LanguageType LanguageUtility::GetDefaultLanguage() { return LanguageForSystemLanguage(DeviceLanguage::Current()); }

} // namespace Orvane
