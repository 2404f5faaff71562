/*
 * Puts both public forms of each direction through one helper, so the argument rules are checked
 * before the backend's cipher runs.
 */
#include "platform/crypto/AesBackend.h"

namespace Orvane::Crypto {

namespace {
std::optional<Bytes> Run(bool encrypt, const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    // The backend takes no key size and narrows the length to int, so both must be checked first.
    if (!detail::AesArgumentsOk(encrypt, data, size, key, keySize)) return std::nullopt;
    return detail::AesEcbRun(encrypt, data, size, key);
}
} // namespace

std::optional<Bytes> AesEcbEncrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    return Run(true, data, size, key, keySize);
}

std::optional<Bytes> AesEcbDecrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    return Run(false, data, size, key, keySize);
}

std::optional<Bytes> AesEcbEncrypt(const Bytes& data, const std::string& key) {
    // The size counts bytes, not characters: a key with non-ASCII letters reaches 32 with fewer
    // than 32 characters.
    return Run(true, data.data(), data.size(), reinterpret_cast<const uint8_t*>(key.data()), key.size());
}

std::optional<Bytes> AesEcbDecrypt(const Bytes& data, const std::string& key) {
    return Run(false, data.data(), data.size(), reinterpret_cast<const uint8_t*>(key.data()), key.size());
}

} // namespace Orvane::Crypto
