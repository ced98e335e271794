// Authentications for the backend tests: one that a sign-in makes signed in as a given player, and
// one whose sign-in fails. This build has no transport to the backend, so these stand in for an
// answer of the service.
#pragma once

#include <string>
#include <utility>

#include "online/auth/GameSparksAuthentication.h"

namespace kor::testing {

class SignedInAuthentication final : public GameSparksAuthentication {
public:
    explicit SignedInAuthentication(std::string displayName)
        : GameSparksAuthentication(nullptr, nullptr, nullptr, std::string()), _name(std::move(displayName)) {}

    bool IsAuthenticated() const override { return _signedIn; }
    void Authenticate(SuccessHandler onSuccess, ErrorHandler /*onError*/) override {
        SetPlayer("player-" + _name, "user-" + _name, _name, false);
        _signedIn = true;
        if (onSuccess) onSuccess(true);
    }

protected:
    const char* ClassName() const override { return "SignedInAuthentication"; }

private:
    std::string _name;
    bool _signedIn = false;
};

class RejectedAuthentication final : public GameSparksAuthentication {
public:
    RejectedAuthentication() : GameSparksAuthentication(nullptr, nullptr, nullptr, std::string()) {}

    void Authenticate(SuccessHandler /*onSuccess*/, ErrorHandler onError) override {
        if (onError) onError(GameSparksException("AuthenticateDevice", GSError::NoConnection));
    }

protected:
    const char* ClassName() const override { return "RejectedAuthentication"; }
};

}  // namespace kor::testing
