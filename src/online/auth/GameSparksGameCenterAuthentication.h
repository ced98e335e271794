// Signing in with a Game Center identity and its signature; the Game Center service of this build
// never produces a signature, so nothing reaches it.
#pragma once

#include <cstdint>
#include <string>

#include "online/auth/GameSparksAuthentication.h"

namespace kor {

class GameSparksGameCenterAuthentication final : public GameSparksAuthentication {
public:
    GameSparksGameCenterAuthentication(KorGameSparksInstance& instance, const Settings& settings, std::string displayName,
                                       std::string gameCenterId, std::string publicKeyUrl, std::string signature,
                                       std::string salt, std::int64_t timestamp)
        : GameSparksAuthentication(instance, settings, std::move(displayName)), _gameCenterId(std::move(gameCenterId)),
          _publicKeyUrl(std::move(publicKeyUrl)), _signature(std::move(signature)), _salt(std::move(salt)),
          _timestamp(timestamp) {}

    void Authenticate(SuccessHandler onSuccess, ErrorHandler onError) override;

protected:
    const char* ClassName() const override { return "GameSparksGameCenterAuthentication"; }

private:
    std::string _gameCenterId;
    std::string _publicKeyUrl;
    std::string _signature;
    std::string _salt;
    std::int64_t _timestamp;
};

}  // namespace kor
