// HMAC-SHA256 (RFC 2104) on OpenSSL: signs requests with a secret that never travels with them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Hmac {
public:
    // 64 lower-case hexadecimal digits.
    static std::string Sha256Hex(std::string_view key, std::string_view text);
};

}  // namespace engine
