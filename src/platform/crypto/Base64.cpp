/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding the size limits
 * and padding handling they leave to the caller.
 */
#include "platform/crypto/Base64.h"
#include "platform/crypto/Base64Shape.h"

#include <openssl/evp.h>

namespace Orvane::Crypto {

std::string Base64Encode(const std::vector<uint8_t>& data) {
    if (data.empty()) return {};
    if (data.size() > detail::kBase64MaxEncodeInput) return {};
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes: 4 bytes need 8
    // characters plus 1. The resize below drops it.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                            static_cast<int>(data.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text) {
    if (text.empty()) return std::vector<uint8_t>{};
    // Counted beforehand because the decoder's result does not tell how much padding there was.
    std::optional<size_t> padding = detail::CanonicalBase64Padding(text);
    if (!padding) return std::nullopt;
    const size_t pad = *padding;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    // "QQ==" decodes to 3 bytes with 2 of padding, leaving 1.
    if (n < 0 || static_cast<size_t>(n) < pad) return std::nullopt;
    // The decoder counts the padding as zero bytes.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

} // namespace Orvane::Crypto
