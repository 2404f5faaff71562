// What both Base64 backends accept: the library decoders skip blanks and do not check where '=' may
// stand, so the shape is checked here and only canonical padded text gets through.
#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <string>

namespace Orvane::Crypto::detail {

// Larger inputs would overflow the encoders' int lengths.
constexpr size_t kBase64MaxEncodeInput = static_cast<size_t>(INT_MAX / 4 * 3 - 3);

inline bool IsBase64Alphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The number of '=' at the end of non-empty canonical text, or nothing when the text is not canonical.
inline std::optional<size_t> CanonicalBase64Padding(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    size_t pad = 0;
    if (text[text.size() - 1] == '=') ++pad;
    if (text[text.size() - 2] == '=') ++pad;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!IsBase64Alphabet(text[i])) return std::nullopt;
    return pad;
}

} // namespace Orvane::Crypto::detail
