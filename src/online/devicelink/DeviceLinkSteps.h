// What the device-linking popups share: the sign-in they start with (sign-in allowed, then the
// authentication controller's automatic sign-in), and the message a failed link step shows, chosen by
// the error's kind.
#pragma once

#include <functional>
#include <string>

#include "online/backend/GSError.h"

namespace kor {

class GameSparksServer;
class PopupManager;
class Settings;

class DeviceLinkSteps {
public:
    DeviceLinkSteps() = delete;

    static constexpr std::string_view GeneralErrorKey = "social_code_error";

    // "already_linked" for a code of the account this device already belongs to, "social_code_unknown"
    // for a code the backend does not know, "social_code_error" for anything else.
    static std::string ErrorKey(GSError error);
    // The backend's error popup with the key as its body (nothing without a popup manager).
    static void ShowError(PopupManager* popups, std::string_view key);
    // Allows the sign-in in the settings, then signs in automatically; exactly one callback runs.
    // Without a server or an authentication controller there is nothing to sign in with: an error.
    static void SignIn(GameSparksServer* server, Settings* settings, std::function<void()> onSignedIn,
                       std::function<void()> onError);
};

}  // namespace kor
