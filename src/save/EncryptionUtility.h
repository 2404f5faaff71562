#pragma once
// The save-file cipher: AES-256-ECB with PKCS#7 under the file key (SaveSettings).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

enum class EncryptType : int32_t { None = 0, File = 1 };

class EncryptionUtility {
public:
    using Bytes = std::vector<uint8_t>;

    static void Initialize() {}

    // File: the file cipher; any other type passes the data through unchanged.
    static std::optional<Bytes> EncryptData(const Bytes& data, EncryptType type);
    static std::optional<Bytes> DecryptData(const Bytes& data, EncryptType type);

    // Key bytes are the UTF-8 bytes of `key`; any failure answers none.
    static std::optional<Bytes> Encrypt(const Bytes& data, const std::string& key);
    static std::optional<Bytes> Decrypt(const Bytes& data, const std::string& key);

private:
    static std::string AesFileKey();
};

} // namespace Orvane
