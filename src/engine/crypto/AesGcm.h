// AES-256-GCM over byte texts: a random 12-byte nonce, the cipher text and the 16-byte tag in one
// sealed text, so that a changed or foreign text is refused rather than read as garbage. For
// secrets kept on the device (the stored backend account).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AesGcm {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;

    // nonce + cipher + tag; nullopt when the key is not KeySize bytes.
    static std::optional<std::string> Seal(std::string_view key, std::string_view plain);
    // The plain text; nullopt for a wrong key size, a short text, or a tag that does not check.
    static std::optional<std::string> Open(std::string_view key, std::string_view sealed);
};

}  // namespace engine
