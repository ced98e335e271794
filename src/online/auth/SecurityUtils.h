// The password digest the backend knows as a user-name account's password: the password's
// characters as one byte each (a character outside ASCII counts as "?"), hashed with SHA-1, as 40
// upper-case hexadecimal digits. The popups turn a typed password into it before any call.
#pragma once

#include <string>
#include <string_view>

namespace kor {

class SecurityUtils {
public:
    // `text` is UTF-8.
    static std::string ToHashedString(std::string_view text);
};

}  // namespace kor
