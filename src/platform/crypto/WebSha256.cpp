// SHA-256 for the browser build, through mbed TLS.
#include <mbedtls/sha256.h>

#include "platform/crypto/Sha256.h"

namespace Orvane::Crypto {

std::string Sha256Hex(const void* data, size_t size) {
    unsigned char md[32];
    if (mbedtls_sha256_ret(static_cast<const unsigned char*>(data), size, md, 0) != 0) return "";
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (unsigned char b : md) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

} // namespace Orvane::Crypto
