// AES-256-ECB with PKCS#7 for the browser build, through mbed TLS (Web Crypto has no ECB mode).
#include <mbedtls/aes.h>

#include "platform/crypto/AesBackend.h"

namespace Orvane::Crypto::detail {

namespace {
struct AesContext {
    mbedtls_aes_context ctx;
    AesContext() { mbedtls_aes_init(&ctx); }
    ~AesContext() { mbedtls_aes_free(&ctx); }
};
} // namespace

std::optional<Bytes> AesEcbRun(bool encrypt, const uint8_t* data, size_t size, const uint8_t* key) {
    AesContext aes;
    int rc = encrypt ? mbedtls_aes_setkey_enc(&aes.ctx, key, 256) : mbedtls_aes_setkey_dec(&aes.ctx, key, 256);
    if (rc != 0) return std::nullopt;
    Bytes out(data, data + size);
    if (encrypt) {
        // PKCS#7: always 1 to 16 bytes of padding, each holding the padding length.
        size_t pad = kAesBlock - size % kAesBlock;
        out.insert(out.end(), pad, static_cast<uint8_t>(pad));
        for (size_t i = 0; i < out.size(); i += kAesBlock)
            if (mbedtls_aes_crypt_ecb(&aes.ctx, MBEDTLS_AES_ENCRYPT, &out[i], &out[i]) != 0) return std::nullopt;
        return out;
    }
    for (size_t i = 0; i < out.size(); i += kAesBlock)
        if (mbedtls_aes_crypt_ecb(&aes.ctx, MBEDTLS_AES_DECRYPT, &out[i], &out[i]) != 0) return std::nullopt;
    uint8_t pad = out.back();
    if (pad == 0 || pad > kAesBlock) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

} // namespace Orvane::Crypto::detail
