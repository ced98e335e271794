// UTF-8 checks and conversions for text that crosses the program's boundary (save files, save texts,
// server answers). Valid means well-formed: no overlong forms, no surrogate code points, nothing
// above U+10FFFF, no truncated sequence. The save tree's char kind is one UTF-16 code unit, so the
// UTF-16 helpers convert between the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kor {

class Utf8 {
public:
    static constexpr char32_t ReplacementCharacter = U'\uFFFD';

    static bool IsValid(std::string_view text) noexcept;
    // Byte offset of the first ill-formed sequence, or text.size() when the text is valid.
    static std::size_t FindInvalid(std::string_view text) noexcept;

    // Decodes one code point at offset: on success returns true, stores the code point and moves
    // offset past it; on an ill-formed sequence returns false and leaves both unchanged.
    static bool DecodeNext(std::string_view text, std::size_t& offset, char32_t& codePoint) noexcept;
    // All code points; FormatError for ill-formed input.
    static std::u32string Decode(std::string_view text);

    // Appends the UTF-8 form of a code point; std::invalid_argument for surrogates and values
    // above U+10FFFF.
    static void Append(std::string& output, char32_t codePoint);
    static std::string Encode(char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    // Number of UTF-16 code units of a valid text (FormatError when ill-formed).
    static std::size_t Utf16Length(std::string_view text);
    static std::u16string ToUtf16(std::string_view text);  // FormatError when ill-formed
    // A lone surrogate code unit is FormatError (it has no UTF-8 form).
    static std::string FromUtf16(std::u16string_view text);
};

}  // namespace kor
