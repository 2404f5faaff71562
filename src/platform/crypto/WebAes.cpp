// AES-256-ECB with PKCS#7 for the browser build, through mbed TLS (Web Crypto has no ECB mode).
#include <mbedtls/aes.h>

#include <climits>

#include "platform/crypto/Aes.h"

namespace Orvane::Crypto {

namespace {
constexpr size_t kKeySize = 32;
constexpr size_t kBlock = 16;

struct AesContext {
    mbedtls_aes_context ctx;
    AesContext() { mbedtls_aes_init(&ctx); }
    ~AesContext() { mbedtls_aes_free(&ctx); }
};

std::optional<Bytes> Run(bool encrypt, const uint8_t* data, size_t size, const uint8_t* key, size_t keySize) {
    if (keySize != kKeySize || !key) return std::nullopt;
    if (size > static_cast<size_t>(INT_MAX) - kBlock) return std::nullopt;
    if (size > 0 && !data) return std::nullopt;
    if (!encrypt && (size == 0 || size % kBlock != 0)) return std::nullopt;
    AesContext aes;
    int rc = encrypt ? mbedtls_aes_setkey_enc(&aes.ctx, key, 256) : mbedtls_aes_setkey_dec(&aes.ctx, key, 256);
    if (rc != 0) return std::nullopt;
    Bytes out;
    if (encrypt) {
        // PKCS#7: always 1 to 16 bytes of padding, each holding the padding length.
        size_t pad = kBlock - size % kBlock;
        out.assign(data, data + size);
        out.insert(out.end(), pad, static_cast<uint8_t>(pad));
        for (size_t i = 0; i < out.size(); i += kBlock)
            if (mbedtls_aes_crypt_ecb(&aes.ctx, MBEDTLS_AES_ENCRYPT, &out[i], &out[i]) != 0) return std::nullopt;
        return out;
    }
    out.assign(data, data + size);
    for (size_t i = 0; i < out.size(); i += kBlock)
        if (mbedtls_aes_crypt_ecb(&aes.ctx, MBEDTLS_AES_DECRYPT, &out[i], &out[i]) != 0) return std::nullopt;
    uint8_t pad = out.back();
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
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
