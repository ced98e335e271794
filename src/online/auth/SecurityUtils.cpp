#include "online/auth/SecurityUtils.h"

#include "engine/crypto/Sha1.h"

namespace kor {

std::string SecurityUtils::ToHashedString(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // One character of two, three or four bytes; a surrogate pair (four bytes) is two UTF-16
        // units, each of which becomes "?".
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        bytes.append(length == 4 ? "??" : "?");
        i += length;
    }
    return engine::Sha1::ToUpperHex(engine::Sha1::Compute(bytes));
}

}  // namespace kor
