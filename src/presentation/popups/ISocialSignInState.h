// What the settings popup and the visiting display show of the player's sign-in, given by the online
// services from above this library: whether the backend has signed the player in, whether an allowed
// sign-in has failed to connect, as whom the player is signed in, and a change event for the sign-in
// and the backend's availability.
#pragma once

#include <string>

#include "foundation/messaging/Callback.h"

namespace kor {

class ISocialSignInState {
public:
    virtual ~ISocialSignInState() = default;

    // The backend's current authentication has signed the player in.
    virtual bool IsSignedIn() const = 0;
    // Sign-in is allowed but nobody is signed in.
    virtual bool HasConnectionFailure() const = 0;
    // The display name of the current sign-in (empty while signed out).
    virtual std::string DisplayName() const = 0;
    // The handler runs after every change of the sign-in or of the backend's availability.
    virtual void AddChangedHandler(Callback<void()> handler) = 0;
    virtual void RemoveChangedHandler(const Callback<void()>& handler) = 0;
};

}  // namespace kor
