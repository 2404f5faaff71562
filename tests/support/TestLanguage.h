#pragma once
// A language for tests that check where texts go rather than what the table says: each text is made
// from its key by `rule` (by default the key itself), the language name is `name`, and a first start
// chooses `defaultLanguage` (English unless a test says otherwise).
#include <functional>
#include <string>

#include "core/ILanguage.h"

namespace Orvane::Testing {

class TestLanguage : public ILanguage {
public:
    std::function<std::string(const std::string& key)> rule;
    std::string name = "English";
    LanguageType defaultLanguage = static_cast<LanguageType>(1);

    std::string Text(const std::string& key) override { return rule ? rule(key) : key; }
    std::string LanguageName() override { return name; }
    LanguageType DefaultLanguage() override { return defaultLanguage; }
};

} // namespace Orvane::Testing
