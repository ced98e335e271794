// The encryption of the publisher's request queries as the server sees it: AES-128 in ECB mode with
// PKCS7 padding under a 16-byte key, the cipher text in standard Base64. Built on OpenSSL alone and
// on nothing of the game's own, so that a mistake in the game's cipher cannot hide behind the same
// mistake here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kor::devserver {

class PublisherCipher {
public:
    static constexpr std::size_t KeySize = 16;

    // Throws std::invalid_argument unless the key is 16 bytes.
    explicit PublisherCipher(std::string key);

    // Base64 of the encrypted bytes of `plain`.
    std::string Encrypt(std::string_view plain) const;
    // The plain bytes, or nullopt when the text is no Base64, not whole blocks, or its padding is wrong
    // (the sign of another key).
    std::optional<std::string> Decrypt(std::string_view base64) const;

    static std::string EncodeBase64(std::string_view bytes);
    static std::optional<std::string> DecodeBase64(std::string_view text);

private:
    std::string _key;
};

}  // namespace kor::devserver
