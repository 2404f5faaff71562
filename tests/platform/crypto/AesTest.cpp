/*
 * Exercises AES in ECB mode with PKCS#7 padding, and Base64 coding. The calls that can fail give a
 * result that tests false on failure, so the tests check it before they dereference it. Most AES
 * tests share kKey and compare whole byte vectors, while the known-answer test uses the
 * pointer-and-length form. No test changes shared state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

namespace Orvane::Crypto {
namespace {

// Exactly 32 characters, which selects AES-256; a shorter or longer key makes both directions
// fail.
const std::string kKey = "0123456789abcdefghijABCDEFGHIJ01";

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(Aes, PaddingAlwaysAddsOneToSixteenBytes) {
    // The cipher size is (plain / 16 + 1) * 16. So 15 gives 16, but 16 gives 32, because input
    // that already fills its blocks gets a whole block of padding; 300 gives 19 * 16 = 304.
    struct Case {
        size_t plain, cipher;
    } cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}, {300, 304}};
    for (const auto& c : cases) {
        auto out = AesEcbEncrypt(Bytes(c.plain, 'x'), kKey);
        ASSERT_TRUE(out) << c.plain;
        EXPECT_EQ(out->size(), c.cipher) << c.plain;
        auto back = AesEcbDecrypt(*out, kKey);
        ASSERT_TRUE(back) << c.plain;
        EXPECT_EQ(*back, Bytes(c.plain, 'x'));
    }
}

// FIPS-197 AES-256 known answer: the key 00..1f, the block 00112233..ff, then one full
// PKCS#7 block of 0x10 bytes.
TEST(Aes, MatchesTheStandardTestVector) {
    uint8_t key[32];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<uint8_t>(i);
    uint8_t plain[16];
    for (int i = 0; i < 16; ++i)
        plain[i] = static_cast<uint8_t>(i * 0x11);
    auto out = AesEcbEncrypt(plain, 16, key, 32);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 32u);
    const uint8_t expected[16] = {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf,
                                  0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89};
    // Only the first block is compared, since the second holds nothing but encrypted padding.
    EXPECT_EQ(Bytes(out->begin(), out->begin() + 16), Bytes(expected, expected + 16));
}

TEST(Aes, EcbEncryptsEqualBlocksEqually) {
    auto out = AesEcbEncrypt(Bytes(32, 'a'), kKey);
    ASSERT_TRUE(out);
    // ECB does not chain blocks, so two blocks of 'a' must match; the third, padding block is left
    // out.
    EXPECT_EQ(Bytes(out->begin(), out->begin() + 16), Bytes(out->begin() + 16, out->begin() + 32));
}

TEST(Aes, DecryptFailuresAnswerNone) {
    auto good = *AesEcbEncrypt(Text("{\"a\":1}"), kKey);
    EXPECT_FALSE(AesEcbDecrypt(Bytes{}, kKey)) << "empty";
    EXPECT_FALSE(AesEcbDecrypt(Bytes(good.begin(), good.end() - 1), kKey)) << "cut short";
    EXPECT_FALSE(AesEcbDecrypt(Bytes(17, 0), kKey)) << "not a multiple of 16";
    // A wrong key can by chance leave bytes that look like valid padding, so the test accepts
    // either no result or different bytes.
    auto other = AesEcbDecrypt(good, "0123456789abcdefghijABCDEFGHIJ02");
    EXPECT_TRUE(!other || *other != Text("{\"a\":1}")) << "another key never reads the plain text";
    EXPECT_FALSE(AesEcbDecrypt(good, "short")) << "wrong key size";
    EXPECT_FALSE(AesEcbEncrypt(Text("x"), std::string(33, 'k'))) << "wrong key size";
    Bytes damaged = good;
    // The text is 7 bytes and fits one block, so this change garbles the text together with its
    // padding.
    damaged.back() ^= 0x5a; // the padding of the last block is scrambled
    auto d = AesEcbDecrypt(damaged, kKey);
    EXPECT_TRUE(!d || *d != Text("{\"a\":1}"));
}

TEST(Base64, RoundTripsAndUsesThePaddedStandardAlphabet) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xfb\xff", "+/8="}};
    // The last row reaches '+' and '/', the two symbols that the URL-safe alphabet replaces.
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(Text(c.plain)), c.encoded);
        auto back = Base64Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(*back, Text(c.plain));
    }
    // No line breaks, however long.
    EXPECT_EQ(Base64Encode(Bytes(1000, 7)).find('\n'), std::string::npos);
}

TEST(Base64, RejectsTextThatIsNotCanonical) {
    // Covers missing and excess padding, white space, the URL-safe symbols, and padding before or
    // between data.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "=Zm9", "Zg==Zg=="})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

} // namespace
} // namespace Orvane::Crypto
