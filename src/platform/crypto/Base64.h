#pragma once
// Standard Base64 (RFC 4648 alphabet, padded, no line breaks).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Crypto {

std::string Base64Encode(const std::vector<uint8_t>& data);
// None for text that is not padded standard Base64 (whitespace is not accepted either).
std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text);

} // namespace Orvane::Crypto
