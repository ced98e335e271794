// SHA-1, HMAC-SHA256, AES-256-GCM and the system's random GUIDs: published test vectors, a sealed
// text that opens only with its key and undamaged, and GUIDs of version 4 that differ.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Hmac.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Sha1.h"

namespace engine {
namespace {

// The three messages take different paths through SHA-1's 64-byte blocks. "abc" fits in one block
// with its padding. The second message has 56 bytes, and 56 + 1 padding byte + 8 length bytes =
// 65, so the padding runs into a second block. A million bytes are exactly 15625 blocks, which
// leaves the padding a block of its own.
TEST(CryptoPrimitivesTest, Sha1Vectors) {
    EXPECT_EQ(Sha1::ToUpperHex(Sha1::Compute("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(Sha1::ToUpperHex(Sha1::Compute("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
    EXPECT_EQ(Sha1::ToUpperHex(Sha1::Compute(std::string(1000000, 'a'))), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
}

TEST(CryptoPrimitivesTest, HmacSha256Rfc4231) {
    EXPECT_EQ(Hmac::Sha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Hmac::Sha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoPrimitivesTest, AesGcmOpensOnlyWithItsKeyAndUndamaged) {
    const std::string key(AesGcm::KeySize, 'k');
    const std::optional<std::string> sealed = AesGcm::Seal(key, "the digest");
    ASSERT_TRUE(sealed.has_value());
    // GCM adds no padding, so the sealed part is as long as the 10 characters of "the digest".
    EXPECT_EQ(sealed->size(), AesGcm::NonceSize + 10 + AesGcm::TagSize);
    EXPECT_EQ(sealed->find("the digest"), std::string::npos);
    EXPECT_EQ(AesGcm::Open(key, *sealed), "the digest");
    // A fresh nonce each time.
    EXPECT_NE(AesGcm::Seal(key, "the digest"), sealed);
    EXPECT_FALSE(AesGcm::Open(std::string(AesGcm::KeySize, 'x'), *sealed).has_value());
    std::string damaged = *sealed;
    // Flips a single bit. GCM's tag covers the whole ciphertext, so Open must return nothing
    // instead of a slightly wrong text.
    damaged[AesGcm::NonceSize] = static_cast<char>(damaged[AesGcm::NonceSize] ^ 1);
    EXPECT_FALSE(AesGcm::Open(key, damaged).has_value());
    EXPECT_FALSE(AesGcm::Open(key, "short").has_value());
    EXPECT_FALSE(AesGcm::Seal("short key", "x").has_value());
    // An empty text is valid input: Open returns an optional holding "", which is distinct from
    // the empty optional of a failure.
    EXPECT_EQ(AesGcm::Open(key, *AesGcm::Seal(key, "")), "");
}

TEST(CryptoPrimitivesTest, GuidsAreVersionFourAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = SecureRandom::NewGuid();
        // The checks below index into the text, so a wrong length ends the test here. In the
        // 8-4-4-4-12 layout the third group starts at 8 + 1 + 4 + 1 = 14 (the version digit) and
        // the fourth at 14 + 4 + 1 = 19 (the variant digit).
        ASSERT_EQ(guid.size(), 36u);
        EXPECT_EQ(guid[14], '4');
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace engine
