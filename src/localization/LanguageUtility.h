#pragma once
// Every text the player reads, looked up by key in the Language table.
#include <optional>
#include <string>
#include <vector>

#include "localization/CompositeFormat.h"
#include "localization/LanguageType.h"
#include "localization/SystemLanguage.h"

namespace Orvane {

class LanguageCSVData;

class LanguageUtility {
public:
    // The text of `key` in the current language (the options' language).
    static std::string GetDescription(const std::string& key);
    // The text of `key` in `type`: from the table in use, else from the table as shipped, else the
    // key itself; a missing cell also reads as the key. The two characters \ and n become a line
    // break. Max and out-of-range values read English.
    static std::string GetDescription(const std::string& key, LanguageType type);
    // The cell of `language` for `type` (none when the row has no such cell).
    static const std::optional<std::string>& GetDescription(const LanguageCSVData& language, LanguageType type);

    // GetDescription(key) with "{0}", "{1}", ... filled from `args` (after the line breaks).
    static std::string GetDescriptionFormat(const std::string& key, const std::vector<FormatArg>& args);
    template <class... A>
    static std::string GetDescriptionFormat(const std::string& key, const A&... args) {
        return GetDescriptionFormat(key, std::vector<FormatArg>{FormatArg(args)...});
    }

    // The language for the device language: the --lang code at a first start, else the environment.
    static LanguageType GetDefaultLanguage();
    // The mapping of the 43 system-language values (Basque -> Spanish, Latvian -> Russian, ...).
    static LanguageType LanguageForSystemLanguage(SystemLanguage language);

    // The options' language, normalized (Max reads English).
    static LanguageType CurrentLanguage();

    // "\n" (backslash, n) to line feeds.
    static std::string ReplaceLineBreaks(const std::string& cell);
};

} // namespace Orvane
