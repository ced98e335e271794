// The authentication while nobody is signed in to the backend: never authenticated, and signing in
// "succeeds" at once with false, so switching to it is how the game signs out.
#pragma once

#include "online/auth/GameSparksAuthentication.h"

namespace kor {

class GameSparksNoAuthentication final : public GameSparksAuthentication {
public:
    explicit GameSparksNoAuthentication(const Settings* settings)
        : GameSparksAuthentication(settings, nullptr, nullptr, std::string()) {}

    bool IsAuthenticated() const override { return false; }
    void Authenticate(SuccessHandler onSuccess, ErrorHandler /*onError*/) override {
        if (onSuccess) onSuccess(false);
    }
    void ChangeDisplayName(std::string_view /*displayName*/, std::function<void()> /*onSuccess*/, ErrorHandler onError) override {
        if (onError) onError(GameSparksException("GameSparksNoAuthentication Authenticate", GSError::NoConnection));
    }

protected:
    const char* ClassName() const override { return "GameSparksNoAuthentication"; }
};

}  // namespace kor
