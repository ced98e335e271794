// Signing in as this device: the backend's device account of the installation's DeviceId, which the
// client sends with the device's description.
#pragma once

#include "online/auth/GameSparksAuthentication.h"

namespace kor {

class GameSparksDeviceAuthentication final : public GameSparksAuthentication {
public:
    GameSparksDeviceAuthentication(KorGameSparksInstance& instance, const Settings& settings)
        : GameSparksAuthentication(instance, settings, std::string()) {}

    void Authenticate(SuccessHandler onSuccess, ErrorHandler onError) override;

protected:
    const char* ClassName() const override { return "GameSparksDeviceAuthentication"; }
};

}  // namespace kor
