// The local publisher server's request cipher and query reader against the known answers that the
// openssl command made (data/publisher-vectors.txt), among them a query holding "&" and "=".
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "devserver/publisher/PublisherCipher.h"
#include "devserver/publisher/PublisherQuery.h"
#include "devserver/publisher/PublisherServer.h"
#include "tools/devserver/PublisherVectors.h"

namespace {

using kor::devserver::PublisherCipher;
using kor::devserver::PublisherQuery;
using kor::devserver::PublisherServer;

using Vectors = kor::testing::PublisherVectors;
// Each test reads its own copy of the vectors from the source tree, so they share no state.
Vectors ReadVectors() { return Vectors::Read(KOR5_SOURCE_DIR); }

TEST(PublisherCipherTest, EncryptsAndDecryptsEveryKnownAnswer) {
    const Vectors vectors = ReadVectors();
    // The exact count matters: with fewer pairs the loop below would still pass while checking
    // less.
    ASSERT_EQ(vectors.pairs.size(), 6u);
    // The vectors were made under the key that the game's settings hold: the server's default.
    EXPECT_EQ(vectors.key, PublisherServer::DefaultAesKey());
    const PublisherCipher cipher(vectors.key);
    for (const auto& [plain, encrypted] : vectors.pairs) {
        SCOPED_TRACE(plain);
        // Comparing with a stored text works only because encryption is repeatable: the same key
        // and plain text must give the same result each time.
        EXPECT_EQ(cipher.Encrypt(plain), encrypted);
        EXPECT_EQ(cipher.Decrypt(encrypted), plain);
    }
}

TEST(PublisherCipherTest, RefusesAnotherKeysTextAndBrokenBase64) {
    const Vectors vectors = ReadVectors();
    ASSERT_FALSE(vectors.pairs.empty());
    // Sixteen characters, a length the constructor accepts, so the refusal below comes from
    // Decrypt and not from the key's size.
    const PublisherCipher other("another-key-0016");
    const PublisherCipher cipher(vectors.key);
    const std::string& login = vectors.pairs[3].second;
    // Another key leaves garbage padding (a 1-in-256 chance of valid padding does not hit this text).
    EXPECT_FALSE(other.Decrypt(login).has_value());
    // Each text fails differently: empty, a length that is no multiple of four, a character
    // outside the Base64 alphabet, and 16 valid characters that decode to 12 bytes, less than one
    // 16-byte AES block.
    const std::array<std::string, 4> broken = {"", "abc", "qzZ78DRwzMo9BF9V2l8Am!==", "qzZ78DRwzMo9BF9V"};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(cipher.Decrypt(text).has_value());
    }
    // A key of the wrong length throws from the constructor, whereas a bad text gives an empty
    // optional.
    EXPECT_THROW(PublisherCipher("short"), std::invalid_argument);
}

TEST(PublisherQueryTest, ValuesHoldingAmpersandsAndEqualsSignsReadWhole) {
    const Vectors vectors = ReadVectors();
    // The fifth pair, index 4, is read next, so at least five must exist.
    ASSERT_GE(vectors.pairs.size(), 5u);
    const std::optional<std::string> text = PublisherCipher(vectors.key).Decrypt(vectors.pairs[4].second);
    ASSERT_TRUE(text.has_value());
    // The parser is given the path's keys because the text alone is ambiguous: splitting
    // "ann&bob=1" at each "&" would cut the user name to "ann" and invent a key "bob".
    const std::optional<PublisherQuery> query =
        PublisherQuery::Parse(*text, PublisherServer::QueryKeys(PublisherServer::RegisterPath));
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->Value("userName"), "ann&bob=1");
    EXPECT_EQ(query->Value("userPass"), "p=ss&w=rd");
    EXPECT_EQ(query->Value("channelUserName"), "玩家一");
    EXPECT_EQ(query->Value("channelSign"), "a+b/c==");
    EXPECT_EQ(query->Value("Lang"), "zh");
}

TEST(PublisherQueryTest, RefusesTextsThatAreNotTheKeysInOrder) {
    // The order is part of the rule: the same three keys in another order are refused.
    const std::array<std::string_view, 3> keys = {"userId", "token", "Lang"};
    struct Case {
        std::string_view text;
        bool parses;
    };
    // Empty values are accepted as long as every key is present. In "xuserId=1" the first key
    // occurs, but not at the start of the text, so the whole query is refused.
    const std::array<Case, 7> cases = {{
        {"userId=1&token=t&Lang=en", true},
        {"userId=&token=&Lang=", true},
        {"token=t&userId=1&Lang=en", false},
        {"userId=1&token=t", false},
        {"userId=1&token=t&Lang=en&extra=1", true},  // the last value runs to the end
        {"xuserId=1&token=t&Lang=en", false},
        {"", false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(PublisherQuery::Parse(c.text, keys).has_value(), c.parses);
    }
    // No key follows Lang in the list, so nothing ends its value at the "&" and "extra" never
    // becomes a key of its own.
    EXPECT_EQ(PublisherQuery::Parse("userId=1&token=t&Lang=en&extra=1", keys)->Value("Lang"), "en&extra=1");
}

}  // namespace
