#pragma once
// The language service as the lower layers see it: texts by key, the chosen language's name (which
// the remote files are keyed by) and the language a first start chooses.
#include <cstdint>
#include <string>

namespace Orvane {

// Defined by the localization module (Korean 0 ... Vietnamese 14, Max 15).
enum class LanguageType : int32_t;

class ILanguage {
public:
    virtual ~ILanguage() = default;
    // The text of `key` in the chosen language; a missing key reads as itself.
    virtual std::string Text(const std::string& key) = 0;
    // The chosen language's name ("Korean", "ChineseSimplified", ...).
    virtual std::string LanguageName() = 0;
    // The game's language for the device's locale: the options' language until the player picks one.
    virtual LanguageType DefaultLanguage() = 0;
};

} // namespace Orvane
