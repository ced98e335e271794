// AES-128 in ECB mode with PKCS7 padding over byte texts: the cipher of the publisher's request
// queries. ECB is what that server speaks, not a choice of ours; nothing else should use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Aes128Ecb {
public:
    static constexpr std::size_t KeySize = 16;
    static constexpr std::size_t BlockSize = 16;

    // The cipher text of `plain` (a multiple of BlockSize bytes, at least one block); nullopt when
    // the key is not KeySize bytes long.
    static std::optional<std::string> Encrypt(std::string_view key, std::string_view plain);
    // The plain text; nullopt for a wrong key size, a cipher text that is not whole blocks, or a
    // padding that does not check (the wrong key, or a damaged text).
    static std::optional<std::string> Decrypt(std::string_view key, std::string_view cipher);
};

}  // namespace engine
