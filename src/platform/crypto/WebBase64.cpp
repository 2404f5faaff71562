// Base64 for the browser build, through mbed TLS.
#include <mbedtls/base64.h>

#include <climits>

#include "platform/crypto/Base64.h"

namespace Orvane::Crypto {

namespace {
bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
} // namespace

std::string Base64Encode(const std::vector<uint8_t>& data) {
    if (data.empty()) return {};
    if (data.size() > static_cast<size_t>(INT_MAX / 4 * 3 - 3)) return {};
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    size_t n = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n, data.data(), data.size()) != 0)
        return {};
    out.resize(n);
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    // mbed TLS skips line breaks and blanks: only canonical padded text is accepted here, as on the desktop.
    size_t pad = 0;
    if (text[text.size() - 1] == '=') ++pad;
    if (text[text.size() - 2] == '=') ++pad;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    size_t n = 0;
    if (mbedtls_base64_decode(out.data(), out.size(), &n, reinterpret_cast<const unsigned char*>(text.data()),
                              text.size()) != 0)
        return std::nullopt;
    out.resize(n);
    return out;
}

} // namespace Orvane::Crypto
