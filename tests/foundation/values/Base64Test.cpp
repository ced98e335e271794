/*
 * Checks Base64 encoding and strict decoding from three sides: fixed pairs, comparison with
 * OpenSSL over many lengths, and malformed texts. Decode throws on bad input while TryDecode
 * returns false and empties its output, and both must refuse the same texts.
 */
#include "foundation/values/Base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <stdexcept>

#include "foundation/values/Decimal.h"  // FormatError

namespace kor {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(Base64Test, StandardTestVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
    // These 24 bits split into the six-bit values 62, 63, 62 and 63, the two symbols that differ
    // in the URL-safe alphabet.
    const std::vector<uint8_t> high = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::Encode(high), "+/+/");
}

// Cross-checked against OpenSSL's encoder for every length up to a few blocks and random content.
TEST(Base64Test, RoundTripsAndAgreesWithOpenSsl) {
    // The fixed seed makes a failing length reproducible.
    std::mt19937 random(12345);
    for (std::size_t length = 0; length <= 300; ++length) {
        std::vector<uint8_t> data(length);
        for (auto& b : data) b = static_cast<uint8_t>(random());
        const std::string encoded = Base64::Encode(data);
        // EVP_EncodeBlock also writes a terminating NUL, hence the extra byte; its return value
        // leaves that NUL out, so the resize trims it before the comparison.
        std::string reference(Base64::EncodedLength(length) + 1, '\0');
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(reference.data()), data.data(), static_cast<int>(length));
        reference.resize(static_cast<std::size_t>(n));
        ASSERT_EQ(encoded, reference) << length;
        ASSERT_EQ(Base64::Decode(encoded), data) << length;
    }
}

TEST(Base64Test, MalformedTextIsRejected) {
    // "Zh==" and "Zm9=" have valid characters and length but nonzero unused bits: h is 33, binary
    // 100001, and its last four bits belong to no byte.
    for (const char* bad : {"Z", "Zg", "Zg=", "Zg===", "====", "Z===", "Zm9v=", "Zg==Zg==", "Zm=v", "Zm9 v", " Zm9v", "Zm9v\n", "Zm9-",
                            "Zm9_", "Zh==", "Zm9=", "Zm8=Zm8=", "\xC3\xA9\xC3\xA9"}) {
        // Filled beforehand, so an empty result proves that a failed decode clears old content.
        std::vector<uint8_t> out = {1, 2, 3};
        EXPECT_FALSE(Base64::TryDecode(bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
        EXPECT_THROW(Base64::Decode(bad), FormatError) << bad;
    }
    EXPECT_THROW(Base64::Decode("Z"), std::invalid_argument);
    // NUL bytes inside the text are not characters of the alphabet.
    std::vector<uint8_t> out;
    // The explicit length keeps the NUL and the v in the view; built from the bare literal it
    // would end after "Zm".
    EXPECT_FALSE(Base64::TryDecode(std::string_view("Zm\0v", 4), out));
}

}  // namespace
}  // namespace kor
