#pragma once
// SHA-256 digests, kept with the other crypto so that callers never see the crypto library.
#include <cstddef>
#include <string>

namespace Orvane::Crypto {

// Lower-case hex SHA-256; empty when the digest could not be computed.
std::string Sha256Hex(const void* data, size_t size);

} // namespace Orvane::Crypto
