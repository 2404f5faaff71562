#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace Orvane::Crypto {

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kBlock = 16;

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<Bytes> Run(bool encrypt, const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    if (keySize != kKeySize || !key) return std::nullopt;
    if (size > static_cast<size_t>(INT_MAX) - kBlock) return std::nullopt;
    if (size > 0 && !data) return std::nullopt;
    // ECB decryption of a partial block can only fail; say so before asking the cipher.
    if (!encrypt && (size == 0 || size % kBlock != 0)) return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1) return std::nullopt;

    Bytes out(size + kBlock);
    int written = 0;
    static const uint8_t kEmpty = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, size ? data : &kEmpty, static_cast<int>(size)) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

} // namespace

std::optional<Bytes> AesEcbEncrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    return Run(true, data, size, key, keySize);
}

std::optional<Bytes> AesEcbDecrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    return Run(false, data, size, key, keySize);
}

std::optional<Bytes> AesEcbEncrypt(const Bytes& data, const std::string& key) {
    return Run(true, data.data(), data.size(), reinterpret_cast<const uint8_t*>(key.data()), key.size());
}

std::optional<Bytes> AesEcbDecrypt(const Bytes& data, const std::string& key) {
    return Run(false, data.data(), data.size(), reinterpret_cast<const uint8_t*>(key.data()), key.size());
}

} // namespace Orvane::Crypto
