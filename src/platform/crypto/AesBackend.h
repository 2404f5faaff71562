// The one cipher call each AES backend (OpenSSL on the desktop, mbed TLS in the browser) provides;
// the public overloads and the argument rules are shared.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/crypto/Aes.h"

namespace Orvane::Crypto::detail {

constexpr size_t kAesKeySize = 32;
constexpr size_t kAesBlock = 16;

// What no backend is asked to do: a wrong key, a length beyond int, a missing buffer, or a
// decryption of something that is not whole blocks (which can only fail).
inline bool AesArgumentsOk(bool encrypt, const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    if (keySize != kAesKeySize || !key) return false;
    if (size > static_cast<size_t>(INT_MAX) - kAesBlock) return false;
    if (size > 0 && !data) return false;
    return encrypt || (size != 0 && size % kAesBlock == 0);
}

// AES-256-ECB with PKCS#7 padding over arguments that passed AesArgumentsOk.
std::optional<Bytes> AesEcbRun(bool encrypt, const uint8_t* data, size_t size, const uint8_t* key);

} // namespace Orvane::Crypto::detail
