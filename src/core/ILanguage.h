#pragma once
// The language service as the lower layers see it: texts by key and the chosen language's name (which
// the remote files are keyed by).
#include <string>

namespace Orvane {

class ILanguage {
public:
    virtual ~ILanguage() = default;
    // The text of `key` in the chosen language; a missing key reads as itself.
    virtual std::string Text(const std::string& key) = 0;
    // The chosen language's name ("Korean", "ChineseSimplified", ...).
    virtual std::string LanguageName() = 0;
};

} // namespace Orvane
