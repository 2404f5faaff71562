#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <climits>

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
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                            static_cast<int>(data.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    // EVP_DecodeBlock skips leading/trailing blanks and does not check where '=' may stand:
    // check the shape ourselves so that only canonical padded text is accepted.
    size_t pad = 0;
    if (text[text.size() - 1] == '=') ++pad;
    if (text[text.size() - 2] == '=') ++pad;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < pad) return std::nullopt;
    // The decoder counts the padding as zero bytes.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

} // namespace Orvane::Crypto
