// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' fill, no line breaks): the save text is
// the Base64 of the encoded save tree, and the publisher protocol wraps its encrypted bodies in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kor {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> data);
    static std::string Encode(std::string_view data);
    // Strict: the length must be a multiple of 4, '=' only as one or two final fill characters,
    // no white space or other characters, and the unused bits before the fill must be zero.
    // Decode throws FormatError (a std::invalid_argument) on bad input; TryDecode returns false
    // and leaves output empty.
    static std::vector<uint8_t> Decode(std::string_view text);
    static bool TryDecode(std::string_view text, std::vector<uint8_t>& output);

    static constexpr std::size_t EncodedLength(std::size_t byteCount) noexcept { return (byteCount + 2) / 3 * 4; }
};

}  // namespace kor
