/*
 * Turns bytes into Base64 text and back. Both Encode overloads hand pointer and size to
 * EncodeBytes, and both decoders share DecodeInto, so the accepted form is the same whether bad
 * input ends in an exception or in false. Alphabet is the single source of the mapping: encoding
 * indexes it directly, and decoding uses the inverse table built from it at compile time. No call
 * leaves state behind.
 */
#include "foundation/values/Base64.h"

#include "foundation/values/Decimal.h"  // FormatError

namespace kor {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable {
    int8_t values[256];
    // -1 marks a byte outside the alphabet, '=' included, so fill in a wrong place fails like any
    // other bad character.
    constexpr DecodeTable() : values() {
        for (int i = 0; i < 256; ++i) values[i] = -1;
        for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    }
};
constexpr DecodeTable Table;

std::string EncodeBytes(const uint8_t* data, std::size_t size) {
    std::string out(Base64::EncodedLength(size), '\0');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        o[0] = Alphabet[v >> 18];
        o[1] = Alphabet[(v >> 12) & 63];
        o[2] = Alphabet[(v >> 6) & 63];
        o[3] = Alphabet[v & 63];
        o += 4;
    }
    // One byte left gives 8 bits, spread over two characters with four zero bits: "M" (77) gives
    // 19 and 16, so "TQ==".
    if (size - i == 1) {
        const uint32_t v = uint32_t(data[i]) << 16;
        o[0] = Alphabet[v >> 18];
        o[1] = Alphabet[(v >> 12) & 63];
        o[2] = '=';
        o[3] = '=';
    } else if (size - i == 2) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        o[0] = Alphabet[v >> 18];
        o[1] = Alphabet[(v >> 12) & 63];
        o[2] = Alphabet[(v >> 6) & 63];
        o[3] = '=';
    }
    return out;
}

// Decodes into output (resized to fit); false on any deviation from the strict form.
bool DecodeInto(std::string_view text, std::vector<uint8_t>& output) {
    output.clear();
    if (text.size() % 4 != 0) return false;
    if (text.empty()) return true;
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // For "TQ==" the padding is 2, so 4 / 4 * 3 - 2 = 1 byte; the filled group is left out of
    // fullQuads.
    output.resize(text.size() / 4 * 3 - padding);
    uint8_t* o = output.data();
    const std::size_t fullQuads = text.size() / 4 - (padding != 0 ? 1 : 0);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t q = 0; q < fullQuads; ++q, p += 4) {
        const int a = Table.values[p[0]], b = Table.values[p[1]], c = Table.values[p[2]], d = Table.values[p[3]];
        // One -1 makes the OR negative, so a single test covers all four characters.
        if ((a | b | c | d) < 0) return false;
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
        o += 3;
    }
    if (padding != 0) {
        const int a = Table.values[p[0]], b = Table.values[p[1]];
        if ((a | b) < 0) return false;
        if (padding == 2) {
            // "TR==" has b = 17, low bits 0001, and is refused, so each byte sequence has one
            // accepted text.
            if ((b & 0x0F) != 0) return false;  // bits that no byte carries must be zero
            o[0] = static_cast<uint8_t>((a << 2) | (b >> 4));
        } else {
            const int c = Table.values[p[2]];
            if (c < 0 || (c & 0x03) != 0) return false;
            o[0] = static_cast<uint8_t>((a << 2) | (b >> 4));
            o[1] = static_cast<uint8_t>(((b & 0x0F) << 4) | (c >> 2));
        }
    }
    return true;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> data) { return EncodeBytes(data.data(), data.size()); }

std::string Base64::Encode(std::string_view data) {
    return EncodeBytes(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    std::vector<uint8_t> output;
    if (!DecodeInto(text, output)) throw FormatError("The input is not a valid Base-64 string.");
    return output;
}

bool Base64::TryDecode(std::string_view text, std::vector<uint8_t>& output) {
    if (DecodeInto(text, output)) return true;
    // A failure part way leaves the buffer resized and partly filled, hence the clear.
    output.clear();
    return false;
}

}  // namespace kor
