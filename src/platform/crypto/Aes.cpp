/*
 * Runs AES-256-ECB through OpenSSL's EVP interface in one pass, with every failed step answering
 * none and the context freed on each return.
 */
#include "platform/crypto/AesBackend.h"

#include <openssl/evp.h>

#include <memory>

namespace Orvane::Crypto::detail {

namespace {
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
} // namespace

std::optional<Bytes> AesEcbRun(bool encrypt, const uint8_t* data, size_t size, const uint8_t* key) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1) return std::nullopt;

    // Padding can add a whole block: 16 bytes encrypt to 32.
    Bytes out(size + kAesBlock);
    int written = 0;
    // An empty vector's data may be null, so zero-length input still gets a real pointer.
    static const uint8_t kEmpty = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, size ? data : &kEmpty, static_cast<int>(size)) != 1)
        return std::nullopt;
    int tail = 0;
    // Encryption writes the padded last block here; decryption checks and strips the padding, so
    // bad padding fails at this step.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

} // namespace Orvane::Crypto::detail
