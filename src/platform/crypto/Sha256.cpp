/*
 * Hashes a byte range in one OpenSSL call and spells the digest as two hex digits per byte, high
 * half first, so 32 bytes give 64 characters.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

namespace Orvane::Crypto {

std::string Sha256Hex(const void* data, size_t size) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data, size, md, &len, EVP_sha256(), nullptr) != 1) return "";
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        hex += digits[md[i] >> 4];
        hex += digits[md[i] & 15];
    }
    return hex;
}

} // namespace Orvane::Crypto
