// AES-128-ECB with PKCS7 against vectors from the cipher's standard and from `openssl enc
// -aes-128-ecb -nosalt` (made once, written here as hex), and its refusals.
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes128Ecb.h"

namespace {

using engine::Aes128Ecb;

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

struct Vector {
    const char* name;
    std::string key;
    std::string plain;
    std::string cipherHex;
};

TEST(Aes128EcbTest, EncryptsAndDecryptsTheKnownAnswers) {
    const std::string textKey = "Kor5PublisherKey";
    const Vector vectors[] = {
        // The standard's example block; the second block is the full block of padding.
        {"standard block", FromHex("000102030405060708090a0b0c0d0e0f"), FromHex("00112233445566778899aabbccddeeff"),
         "69c4e0d86a7b0430d8cdb78070b4c55a954f64f2e4e86e9eee82d20216684899"},
        {"empty text is one block of padding", textKey, "", "09e14d6aa531367dd5ab590a83b7b2ad"},
        {"a whole block gains a block of padding", textKey, "0123456789abcdef",
         "bb3b53f6d238d36f3310f9d87f738a1509e14d6aa531367dd5ab590a83b7b2ad"},
        {"a query holding & and =", textKey, "channelId=local&channelUserName=a&b=c=d",
         "71ac627048a4ea69b6ced03c8d649029c43d0a7de791b41b4da74d9cab1f61f6a6b70529cdfff148718a69056b868272"},
        {"UTF-8 text", textKey, "名字=玩家", "147abb726e73a0baf4d15555a6fee953"},
    };
    for (const Vector& vector : vectors) {
        SCOPED_TRACE(vector.name);
        const auto cipher = Aes128Ecb::Encrypt(vector.key, vector.plain);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(*cipher, FromHex(vector.cipherHex));
        const auto plain = Aes128Ecb::Decrypt(vector.key, *cipher);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, vector.plain);
    }
}

TEST(Aes128EcbTest, RefusesWrongKeysAndDamagedTexts) {
    const std::string key = "Kor5PublisherKey";
    EXPECT_FALSE(Aes128Ecb::Encrypt("short", "text").has_value());
    EXPECT_FALSE(Aes128Ecb::Encrypt("seventeen bytes!!", "text").has_value());
    const std::string cipher = *Aes128Ecb::Encrypt(key, "userId=7&token=abc");
    EXPECT_FALSE(Aes128Ecb::Decrypt(key, cipher.substr(0, cipher.size() - 1)).has_value());  // not whole blocks
    EXPECT_FALSE(Aes128Ecb::Decrypt(key, "").has_value());
    // Another key decrypts the last block to a padding that does not check.
    EXPECT_FALSE(Aes128Ecb::Decrypt("AnotherKey123456", FromHex("09e14d6aa531367dd5ab590a83b7b2ad")).has_value());
}

}  // namespace
