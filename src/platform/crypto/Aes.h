#pragma once
// AES-256 in ECB mode with PKCS#7 padding (1 to 16 bytes, always present), over a whole buffer.
// The key is exactly 32 bytes; any failure (wrong key size, bad padding, a length that is not a
// multiple of 16) answers none instead of throwing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Crypto {

using Bytes = std::vector<uint8_t>;

std::optional<Bytes> AesEcbEncrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize);
std::optional<Bytes> AesEcbDecrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize);

// The key given as text: its UTF-8 bytes are the key bytes.
std::optional<Bytes> AesEcbEncrypt(const Bytes& data, const std::string& key);
std::optional<Bytes> AesEcbDecrypt(const Bytes& data, const std::string& key);

} // namespace Orvane::Crypto
