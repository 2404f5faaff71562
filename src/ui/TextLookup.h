#pragma once
// How the dialogs read their words: by key through the game context's language service (a missing key
// reads as itself), so this folder does not depend on how the text table is loaded.
#include <string>
#include <vector>

namespace Orvane::TextLookup {
std::string Get(const std::string& key);
// Replaces "{0}", "{1}", ... in the text of `key` by `args`.
std::string Format(const std::string& key, const std::vector<std::string>& args);
std::string FormatText(const std::string& text, const std::vector<std::string>& args);
} // namespace Orvane::TextLookup
