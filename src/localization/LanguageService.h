#pragma once
// The language service of the game: texts from the language table in the language the options hold.
#include "core/ILanguage.h"

namespace Orvane {

class LanguageService : public ILanguage {
public:
    std::string Text(const std::string& key) override;
    // The enum member's name ("Indonesian"): the remote texts are keyed by it, not by the table column.
    std::string LanguageName() override;
    LanguageType DefaultLanguage() override;
};

} // namespace Orvane
