// Signing in (or registering) with a user name and the password's digest (never the password
// itself: the popups turn it into the digest first).
#pragma once

#include <string>
#include <string_view>

#include "online/auth/GameSparksAuthentication.h"

namespace kor {

class GameSparksUsernameAuthentication final : public GameSparksAuthentication {
public:
    // Lengths in UTF-16 code units.
    static constexpr int MinUserNameLength = 3;
    static constexpr int MaxUserNameLength = 25;
    static constexpr int MinPasswordLength = 5;

    GameSparksUsernameAuthentication(KorGameSparksInstance& instance, const Settings& settings, std::string userName,
                                     std::string password)
        : GameSparksAuthentication(instance, settings, std::string()), _userName(std::move(userName)),
          _password(std::move(password)) {}

    const std::string& UserName() const { return _userName; }
    const std::string& Password() const { return _password; }

    void Authenticate(SuccessHandler onSuccess, ErrorHandler onError) override;
    // Registers the account with the display name; success signs it in on the service's side.
    void Register(std::string_view displayName, SuccessHandler onSuccess, ErrorHandler onError);

    static bool IsValidUsername(std::string_view userName);
    static bool IsValidPassword(std::string_view password);
    // The text's length in UTF-16 code units (a character beyond the basic plane counts two).
    static int Utf16Length(std::string_view text);

protected:
    const char* ClassName() const override { return "GameSparksUsernameAuthentication"; }

private:
    std::string _userName;
    std::string _password;
};

}  // namespace kor
