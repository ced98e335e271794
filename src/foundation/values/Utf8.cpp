/*
 * Checks, decodes and encodes UTF-8 and converts it to and from UTF-16. Reading UTF-8 rests on
 * Sequence, which alone decides what is well-formed, and writing it rests on Append, which refuses
 * surrogates and values above U+10FFFF. The throwing conversions walk the text with DecodeNext,
 * whose offset stays on a bad sequence, so the error can name its byte.
 */
#include "foundation/values/Utf8.h"

#include <stdexcept>

#include "foundation/values/Decimal.h"  // FormatError

namespace kor {

namespace {

// Length of the well-formed sequence at text[offset] (0 when ill-formed), with its code point.
std::size_t Sequence(std::string_view text, std::size_t offset, char32_t& codePoint) noexcept {
    // The caller must keep offset below text.size(): byte(0) is read unchecked, and a larger
    // offset would make this subtraction wrap.
    const std::size_t left = text.size() - offset;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    }
    // Allowed ranges of the second byte follow the well-formed table: E0 and F0 exclude overlong
    // forms, ED excludes surrogates, F4 stops at U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        // C0 and C1 are not accepted as first bytes, as they could only start overlong ASCII.
        // Example: C3 A9 gives (3 << 6) | 0x29 = U+00E9.
        if (left < 2) return 0;
        const unsigned char b1 = byte(1);
        if ((b1 & 0xC0) != 0x80) return 0;
        codePoint = (char32_t(b0 & 0x1F) << 6) | (b1 & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3) return 0;
        const unsigned char b1 = byte(1), b2 = byte(2);
        // After E0 the second byte starts at A0, which gives U+0800, the first value that needs
        // three bytes. After ED it ends at 9F, so the highest result is U+D7FF, just below the
        // surrogates.
        const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;
        if (b1 < lo || b1 > hi || (b2 & 0xC0) != 0x80) return 0;
        codePoint = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4) return 0;
        const unsigned char b1 = byte(1), b2 = byte(2), b3 = byte(3);
        // F0 90 80 80 is U+10000, the first value that needs four bytes, and F4 8F BF BF is
        // U+10FFFF.
        const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (b1 < lo || b1 > hi || (b2 & 0xC0) != 0x80 || (b3 & 0xC0) != 0x80) return 0;
        codePoint = (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12) | (char32_t(b2 & 0x3F) << 6) | (b3 & 0x3F);
        return 4;
    }
    return 0;
}

[[noreturn]] void ThrowInvalid(std::size_t offset) {
    throw FormatError("Invalid UTF-8 sequence at byte " + std::to_string(offset) + ".");
}

}  // namespace

std::size_t Utf8::FindInvalid(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size()) {
        // ASCII runs eight bytes at a time.
        while (i + 8 <= text.size()) {
            // The mask tests the high bit of all eight bytes, so byte order does not matter. On a
            // non-ASCII byte i stays at the start of the chunk, and the code below advances one
            // sequence before the next chunk is tried.
            uint64_t chunk;
            __builtin_memcpy(&chunk, text.data() + i, 8);
            if ((chunk & 0x8080808080808080ull) != 0) break;
            i += 8;
        }
        // The text may end exactly with a chunk, and Sequence must not be called with no bytes
        // left.
        if (i >= text.size()) break;
        char32_t cp;
        const std::size_t n = Sequence(text, i, cp);
        if (n == 0) return i;
        i += n;
    }
    return text.size();
}

bool Utf8::IsValid(std::string_view text) noexcept { return FindInvalid(text) == text.size(); }

bool Utf8::DecodeNext(std::string_view text, std::size_t& offset, char32_t& codePoint) noexcept {
    // The end of the text also gives false, so the loops below compare the offset with the size
    // first and treat false as ill-formed.
    if (offset >= text.size()) return false;
    char32_t cp;
    const std::size_t n = Sequence(text, offset, cp);
    if (n == 0) return false;
    codePoint = cp;
    offset += n;
    return true;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t i = 0;
    char32_t cp;
    while (i < text.size()) {
        if (!DecodeNext(text, i, cp)) ThrowInvalid(i);
        out.push_back(cp);
    }
    return out;
}

void Utf8::Append(std::string& output, char32_t cp) {
    // Tested before the first byte is written, so a refused value leaves output unchanged.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) throw std::invalid_argument("Not a Unicode scalar value.");
    if (cp < 0x80) {
        output += static_cast<char>(cp);
    } else if (cp < 0x800) {
        output += static_cast<char>(0xC0 | (cp >> 6));
        output += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Four bits, then two groups of six: U+20AC gives E2 82 AC.
        output += static_cast<char>(0xE0 | (cp >> 12));
        output += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        output += static_cast<char>(0xF0 | (cp >> 18));
        output += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        output += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(char32_t codePoint) {
    std::string out;
    Append(out, codePoint);
    return out;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t cp : codePoints) Append(out, cp);
    return out;
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t i = 0;
    char32_t cp;
    while (i < text.size()) {
        if (!DecodeNext(text, i, cp)) ThrowInvalid(i);
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    char32_t cp;
    while (i < text.size()) {
        if (!DecodeNext(text, i, cp)) ThrowInvalid(i);
        if (cp >= 0x10000) {
            // Taking off 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The size test comes first so that a high surrogate at the very end is reported
            // without reading past the text.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                throw FormatError("Unpaired high surrogate at index " + std::to_string(i) + ".");
            const char32_t cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            Append(out, cp);
            // The low half is already used; without this step the next round would report it as
            // unpaired.
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            throw FormatError("Unpaired low surrogate at index " + std::to_string(i) + ".");
        } else {
            Append(out, unit);
        }
    }
    return out;
}

}  // namespace kor
