/*
 * Looks texts up through the current game context's language service and fills their numbered
 * placeholders in one left-to-right pass.
 */
#include "ui/TextLookup.h"

#include "core/GameContext.h"
#include "core/ILanguage.h"

namespace Orvane::TextLookup {

std::string Get(const std::string& key) { return GameContext::Current().Language().Text(key); }

std::string FormatText(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string idx = text.substr(i + 1, close - i - 1);
                size_t colon = idx.find(':');
                std::string num = idx.substr(0, colon);
                // What precedes a colon must be all digits, so "{0:n0}" takes args[0] and "n0" is
                // dropped.
                bool digits = !num.empty() && num.find_first_not_of("0123456789") == std::string::npos;
                if (digits && static_cast<size_t>(std::stoi(num)) < args.size()) {
                    out += args[static_cast<size_t>(std::stoi(num))];
                    // Continues after the closing brace; an inserted argument is not scanned
                    // again, so braces inside it stay.
                    i = close;
                    continue;
                }
            }
        }
        // An unclosed, empty, non-numeric or out-of-range placeholder is copied as written: "{1}"
        // with one argument stays "{1}".
        out += text[i];
    }
    return out;
}

std::string Format(const std::string& key, const std::vector<std::string>& args) { return FormatText(Get(key), args); }

} // namespace Orvane::TextLookup
