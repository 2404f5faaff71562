/*
 * Chooses by EncryptType whether bytes go through the AES file cipher or are handed back as they
 * came. The type is not recorded in the data, so reading must name the same type as writing did.
 */
#include "save/EncryptionUtility.h"

#include "platform/crypto/Aes.h"
#include "save/SaveSettings.h"

namespace Orvane {

std::string EncryptionUtility::AesFileKey() {
    return SaveSettings::FileKey();
}

// With any type but File the answer always holds a value; none can come only from the cipher.
std::optional<EncryptionUtility::Bytes> EncryptionUtility::EncryptData(const Bytes& data, EncryptType type) {
    if (type == EncryptType::File) return Encrypt(data, AesFileKey());
    return data;
}

std::optional<EncryptionUtility::Bytes> EncryptionUtility::DecryptData(const Bytes& data, EncryptType type) {
    if (type == EncryptType::File) return Decrypt(data, AesFileKey());
    return data;
}

std::optional<EncryptionUtility::Bytes> EncryptionUtility::Encrypt(const Bytes& data,
                                                                   const std::string& key) {
    return Crypto::AesEcbEncrypt(data, key);
}

std::optional<EncryptionUtility::Bytes> EncryptionUtility::Decrypt(const Bytes& data,
                                                                   const std::string& key) {
    return Crypto::AesEcbDecrypt(data, key);
}

} // namespace Orvane
