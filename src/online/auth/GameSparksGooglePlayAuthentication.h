// Signing in with a Google Play server auth code; nothing obtains one in this build.
#pragma once

#include <string>

#include "online/auth/GameSparksAuthentication.h"

namespace kor {

class GameSparksGooglePlayAuthentication final : public GameSparksAuthentication {
public:
    GameSparksGooglePlayAuthentication(KorGameSparksInstance& instance, const Settings& settings, std::string displayName,
                                       std::string serverAuthCode)
        : GameSparksAuthentication(instance, settings, std::move(displayName)), _serverAuthCode(std::move(serverAuthCode)) {}

    const std::string& ServerAuthCode() const { return _serverAuthCode; }
    void Authenticate(SuccessHandler onSuccess, ErrorHandler onError) override;

protected:
    const char* ClassName() const override { return "GameSparksGooglePlayAuthentication"; }

private:
    std::string _serverAuthCode;
};

}  // namespace kor
