// Base64 for the browser build, through mbed TLS.
#include <mbedtls/base64.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Base64Shape.h"

namespace Orvane::Crypto {

std::string Base64Encode(const std::vector<uint8_t>& data) {
    if (data.empty()) return {};
    if (data.size() > detail::kBase64MaxEncodeInput) return {};
    // Four characters per started group of three, plus one for the closing zero mbed TLS writes: 4
    // bytes reserve 9, and n comes back as 8.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    size_t n = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n, data.data(), data.size()) != 0)
        return {};
    out.resize(n);
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text) {
    // Handled first because CanonicalBase64Padding refuses empty text, while here it means no
    // bytes.
    if (text.empty()) return std::vector<uint8_t>{};
    if (!detail::CanonicalBase64Padding(text)) return std::nullopt;
    // Room as if there were no padding: "TQ==" reserves 3 bytes, n comes back as 1 and the resize
    // trims the rest.
    std::vector<uint8_t> out(text.size() / 4 * 3);
    size_t n = 0;
    if (mbedtls_base64_decode(out.data(), out.size(), &n, reinterpret_cast<const unsigned char*>(text.data()),
                              text.size()) != 0)
        return std::nullopt;
    out.resize(n);
    return out;
}

} // namespace Orvane::Crypto
