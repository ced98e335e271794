/*
 * Checks the Sha256 hasher through both of its uses: feeding data piece by piece with AddData and
 * then reading the digest, and hashing several buffers in one static call. Digests are compared as
 * lower-case hex against published vectors, or against a second hasher. Reading the digest closes
 * the hasher, so each case builds a new one and adds its data first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/Sha256.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Two hex digits and the terminating zero need three characters per byte. Lower case matters,
// because the expected digests are compared as text.
std::string Hex(const std::array<std::uint8_t, 32>& hash) {
    std::string text;
    char buffer[3];
    for (std::uint8_t byte : hash) {
        std::snprintf(buffer, sizeof buffer, "%02x", byte);
        text += buffer;
    }
    return text;
}

// The FIPS 180-4 example messages (and the empty message), fed in chunks of several sizes so that
// block boundaries fall everywhere.
struct Vector {
    std::string message;
    const char* digest;
};

const std::vector<Vector>& Vectors() {
    // Built once, on the first call. The order counts: the static-hash test takes entry 0 as the
    // empty message and entry 1 as "abc".
    static const std::vector<Vector> vectors{
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    return vectors;
}

TEST(Sha256, MatchesTheStandardVectorsWhateverTheChunking) {
    for (const Vector& v : Vectors()) {
        const auto data = Bytes(v.message);
        // SHA-256 works on 64-byte blocks, so 63, 64 and 65 fall just short of, on and just past a
        // boundary. The last size exceeds the data and hands everything over in a single call.
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{63}, std::size_t{64},
                                  std::size_t{65}, data.size() + 1}) {
            // Spares the million-byte message a separate call for every byte.
            if (chunk == 1 && data.size() > 10000) continue;
            kor::Sha256 hasher;
            for (std::size_t offset = 0; offset < data.size(); offset += chunk) {
                // The last piece is cut to what is left, because AddData refuses a range past the
                // end: three bytes in chunks of 7 make one call with count 3. The empty message
                // makes no call at all.
                hasher.AddData(data, offset, std::min(chunk, data.size() - offset));
            }
            EXPECT_EQ(Hex(hasher.GetHash()), v.digest) << v.message.substr(0, 20) << " chunk " << chunk;
        }
    }
}

TEST(Sha256, DigestIsFixedOnceReadAndTheHasherCloses) {
    kor::Sha256 hasher;
    const auto abc = Bytes("abc");
    hasher.AddData(abc, 0, abc.size());
    // The first read closes the hasher. Later reads must return the same digest, and the attempt
    // to add data below must throw.
    const auto first = hasher.GetHash();
    EXPECT_EQ(hasher.GetHash(), first);
    try {
        hasher.AddData(abc, 0, 1);
        FAIL() << "a closed hasher took data";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Adding data to a closed hasher.");
    }
    const auto words = hasher.GetHashUInt32();
    // The words are big-endian: the digest of "abc" starts with the bytes ba 78 16 bf and ends
    // with f2 00 15 ad.
    EXPECT_EQ(words[0], 0xba7816bfu);
    EXPECT_EQ(words[7], 0xf20015adu);
}

TEST(Sha256, RangesOutsideTheDataAreRefused) {
    kor::Sha256 hasher;
    const auto abc = Bytes("abc");
    // Offset 2 plus count 2 passes the three bytes available. The next call asks for nothing, but
    // its offset already lies beyond the end.
    EXPECT_THROW(hasher.AddData(abc, 2, 2), std::out_of_range);
    EXPECT_THROW(hasher.AddData(abc, 4, 0), std::out_of_range);
    hasher.AddData(abc, 3, 0);  // an empty range at the end is fine
    hasher.AddData(abc, 1, 2);  // "bc"
    kor::Sha256 whole;
    const auto bc = Bytes("bc");
    whole.AddData(bc, 0, bc.size());
    // Also shows that the refused calls left no trace: only "bc" went into the digest.
    EXPECT_EQ(hasher.GetHash(), whole.GetHash());
}

TEST(Sha256, StaticHashesConcatenateTheirArguments) {
    // The split message is passed as two different container types and must hash like "abc" in one
    // piece.
    const std::array<std::uint8_t, 1> a{'a'};
    const std::vector<std::uint8_t> bc = Bytes("bc");
    const std::vector<std::uint8_t> digest = kor::Sha256::HashToBytes(a, bc);
    ASSERT_EQ(digest.size(), 32u);
    std::array<std::uint8_t, 32> asArray{};
    std::copy(digest.begin(), digest.end(), asArray.begin());
    EXPECT_EQ(Hex(asArray), Vectors()[1].digest);
    EXPECT_EQ(kor::Sha256::HashBytes(a, bc)[0], 0xba7816bfu);
    std::array<std::uint8_t, 32> none{};
    // No arguments at all count as the empty message.
    const auto empty = kor::Sha256::HashToBytes();
    std::copy(empty.begin(), empty.end(), none.begin());
    EXPECT_EQ(Hex(none), Vectors()[0].digest);
}

}  // namespace
