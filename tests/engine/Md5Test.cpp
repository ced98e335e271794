// MD5 against the test suite of RFC 1321 (appendix A.5), fed whole and in pieces that straddle the
// 64-byte blocks and the padding's length field.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/crypto/Md5.h"

namespace {

using engine::Md5;

struct Case {
    std::string_view input;
    std::string_view digest;
};

constexpr std::array<Case, 7> Rfc1321Suite = {{
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
}};

TEST(Md5Test, DigestsTheRfc1321SuiteWholeAndInPieces) {
    for (const Case& c : Rfc1321Suite) {
        SCOPED_TRACE(std::string(c.input));
        EXPECT_EQ(Md5::HexOf(c.input), c.digest);
        // Every split point, so that each buffer fill level meets the padding.
        for (std::size_t split = 0; split <= c.input.size(); ++split) {
            Md5 md5;
            md5.Update(c.input.substr(0, split));
            md5.Update(c.input.substr(split));
            ASSERT_EQ(Md5::ToHex(md5.Finish()), c.digest) << "split at " << split;
        }
    }
}

TEST(Md5Test, LengthsAroundTheBlockAndPaddingEdgesAndAMillionBytes) {
    // Lengths 55, 56, 63, 64 and 65 change where the padding's length field lands.
    struct Edge {
        std::size_t length;
        std::string_view digest;
    };
    const std::array<Edge, 5> edges = {{
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    }};
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.length);
        EXPECT_EQ(Md5::HexOf(std::string(edge.length, 'a')), edge.digest);
    }
    Md5 md5;
    const std::string thousand(1000, 'a');
    for (int i = 0; i < 1000; ++i) md5.Update(thousand);
    EXPECT_EQ(Md5::ToHex(md5.Finish()), "7707d6ae4e027c70eea2a935c2296f21");
    // Finish resets: the same object digests anew.
    md5.Update(std::string_view("abc"));
    EXPECT_EQ(Md5::ToHex(md5.Finish()), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
