/*
 * Checks UTF-8 validation, decoding, encoding and conversion to and from UTF-16. A table pins down
 * which byte sequences are refused and at which offset, and a sweep over all scalar values shows
 * that Append and DecodeNext undo each other. The remaining tests cover what happens on failure:
 * DecodeNext and Append leave their outputs unchanged, and bad surrogates are rejected in both
 * directions.
 */
#include "foundation/values/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/values/Decimal.h"  // FormatError

namespace kor {
namespace {

struct Sequence {
    const char* bytes;
    std::size_t firstInvalid;  // std::string_view::npos: valid
    const char* why;
};

TEST(Utf8Test, WellFormedAndIllFormedSequences) {
    constexpr auto ok = std::string_view::npos;
    // The valid rows sit on the limits of each sequence length and on both sides of the surrogate
    // gap; the invalid ones lie just across those limits or break off early.
    const Sequence cases[] = {
        {"", ok, "empty"},
        {"plain ASCII text longer than eight bytes", ok, "ASCII"},
        {"\x7F", ok, "U+007F"},
        {"\xC2\x80", ok, "U+0080"},
        {"\xDF\xBF", ok, "U+07FF"},
        {"\xE0\xA0\x80", ok, "U+0800"},
        {"\xED\x9F\xBF", ok, "U+D7FF"},
        {"\xEE\x80\x80", ok, "U+E000"},
        {"\xEF\xBF\xBF", ok, "U+FFFF"},
        {"\xF0\x90\x80\x80", ok, "U+10000"},
        {"\xF4\x8F\xBF\xBF", ok, "U+10FFFF"},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xE4\xBD\xA0\xE5\xA5\xBD", ok, "Farsi and Chinese"},
        {"\xC0\x80", 0, "overlong NUL"},
        {"\xC1\xBF", 0, "overlong U+007F"},
        {"\xE0\x9F\xBF", 0, "overlong U+07FF"},
        {"\xF0\x8F\xBF\xBF", 0, "overlong U+FFFF"},
        {"\xED\xA0\x80", 0, "high surrogate"},
        {"\xED\xBF\xBF", 0, "low surrogate"},
        {"\xF4\x90\x80\x80", 0, "U+110000"},
        {"\xF5\x80\x80\x80", 0, "lead byte F5"},
        {"\xFF", 0, "byte FF"},
        {"\x80", 0, "lone continuation"},
        {"ab\xE2\x82", 2, "truncated at the end"},
        {"ab\xE2\x82z", 2, "truncated before ASCII"},
        {"abcdefghij\xC3", 10, "truncated after an ASCII run"},
        {"\xF0\x9F\x98", 0, "truncated four-byte"},
        {"\xC3\xA9\xC3", 2, "second sequence truncated"},
    };
    for (const auto& c : cases) {
        // The length is found by looking for the terminating zero, so no row can contain U+0000;
        // the sweep below covers it.
        const std::string_view text(c.bytes);
        // FindInvalid reports the text's size when nothing is wrong, so npos is mapped to that.
        // Otherwise it gives the start of the broken sequence, not the byte where it breaks: "ab"
        // followed by E2 82 yields 2.
        const std::size_t expected = c.firstInvalid == ok ? text.size() : c.firstInvalid;
        EXPECT_EQ(Utf8::FindInvalid(text), expected) << c.why;
        EXPECT_EQ(Utf8::IsValid(text), c.firstInvalid == ok) << c.why;
        if (c.firstInvalid == ok) {
            EXPECT_NO_THROW(Utf8::Decode(text)) << c.why;
        } else {
            EXPECT_THROW(Utf8::Decode(text), FormatError) << c.why;
            EXPECT_THROW(Utf8::Utf16Length(text), FormatError) << c.why;
        }
    }
}

TEST(Utf8Test, EveryScalarValueRoundTrips) {
    std::string text;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not scalar values and Append throws on them, so both loops must skip the
        // same range to stay in step.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        Utf8::Append(text, cp);
    }
    ASSERT_TRUE(Utf8::IsValid(text));
    std::size_t offset = 0;
    char32_t cp = 0;
    for (char32_t expected = 0; expected <= 0x10FFFF; ++expected) {
        if (expected >= 0xD800 && expected <= 0xDFFF) continue;
        // An assertion that stops the test, because one wrong step would shift the offset for all
        // the code points after it.
        ASSERT_TRUE(Utf8::DecodeNext(text, offset, cp));
        ASSERT_EQ(cp, expected);
    }
    EXPECT_EQ(offset, text.size());
    EXPECT_FALSE(Utf8::DecodeNext(text, offset, cp));
    // The 0x10000 - 0x800 values below U+10000 take one unit each and the 0x100000 above take a
    // surrogate pair: 63488 + 2097152 = 2160640 units.
    EXPECT_EQ(Utf8::Utf16Length(text), 0x10000u - 0x800u + 2u * 0x100000u);
}

TEST(Utf8Test, DecodeNextLeavesStateOnFailure) {
    // Offset 1 points at a three-byte sequence lacking its last byte. The 'x' is a marker that
    // would reveal a partly decoded value being written.
    const std::string_view text("a\xE2\x82");
    std::size_t offset = 1;
    char32_t cp = U'x';
    EXPECT_FALSE(Utf8::DecodeNext(text, offset, cp));
    EXPECT_EQ(offset, 1u);
    EXPECT_EQ(cp, U'x');
}

TEST(Utf8Test, EncodingRejectsNonScalarValues) {
    EXPECT_EQ(Utf8::Encode(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(Utf8::Encode(U"\U0001F600z"), "\xF0\x9F\x98\x80z");
    std::string out;
    EXPECT_THROW(Utf8::Append(out, 0xD800), std::invalid_argument);
    EXPECT_THROW(Utf8::Append(out, 0x110000), std::invalid_argument);
    // Append has to check the code point before it writes, or stray bytes would remain after the
    // exception.
    EXPECT_TRUE(out.empty());
}

TEST(Utf8Test, Utf16Conversions) {
    // One character each of one, two, three and four bytes. The last, U+1F600, becomes a pair:
    // 0xF600 remains after subtracting 0x10000, its upper bits 0x3D give D83D and its lower ten
    // bits 0x200 give DE00. That makes five units.
    const std::string text = "A\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80";
    const std::u16string units = Utf8::ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'A', u'\u00E9', u'\u4F60', char16_t(0xD83D), char16_t(0xDE00)}));
    EXPECT_EQ(Utf8::Utf16Length(text), units.size());
    EXPECT_EQ(Utf8::FromUtf16(units), text);
    // Three ways to break a pair: a high surrogate at the end, a low one with no high before it,
    // and a high one followed by an ordinary letter.
    EXPECT_THROW(Utf8::FromUtf16(std::u16string{char16_t(0xD83D)}), FormatError);
    EXPECT_THROW(Utf8::FromUtf16(std::u16string{char16_t(0xDE00), u'a'}), FormatError);
    EXPECT_THROW(Utf8::FromUtf16(std::u16string{char16_t(0xD83D), u'a'}), FormatError);
    EXPECT_THROW(Utf8::ToUtf16("\xED\xA0\x80"), FormatError);
}

}  // namespace
}  // namespace kor
