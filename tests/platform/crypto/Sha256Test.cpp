#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Sha256.h"

namespace Orvane::Crypto {
namespace {

// Published test vectors: a wrong digest here would make every cached asset look corrupt.
TEST(Sha256, MatchesPublishedVectors) {
    struct Case {
        std::string in, hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sha256Hex(c.in.data(), c.in.size()), c.hex) << '"' << c.in << '"';
}

} // namespace
} // namespace Orvane::Crypto
