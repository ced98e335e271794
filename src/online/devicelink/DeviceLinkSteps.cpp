/*
 * Gives the device-linking popups one way to sign in and one way to report a failure. It keeps no
 * state: the callers pass in the server, settings and popup manager.
 */
#include "online/devicelink/DeviceLinkSteps.h"

#include "device/Settings.h"
#include "online/GameSparksServer.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

std::string DeviceLinkSteps::ErrorKey(GSError error) {
    switch (error) {
        case GSError::AlreadyLinkedToSameUser: return "already_linked";
        case GSError::InvalidCode: return "social_code_unknown";
        default: return std::string(GeneralErrorKey);
    }
}

void DeviceLinkSteps::ShowError(PopupManager* popups, std::string_view key) {
    if (popups != nullptr) popups->RequestPopup(GenericPopupRequest::GameSparksErrorPopup(std::string(key)));
}

void DeviceLinkSteps::SignIn(GameSparksServer* server, Settings* settings, std::function<void()> onSignedIn,
                             std::function<void()> onError) {
    // Stays allowed when the sign-in then fails; nothing here takes it back.
    if (settings != nullptr) settings->ToggleAuthenticationAllowed(true);
    GameSparksAuthenticationController* controller = server != nullptr ? server->AuthenticationController() : nullptr;
    if (controller == nullptr) {
        if (onError) onError();
        return;
    }
    // The error's kind is dropped here, so the caller cannot tell one sign-in failure from another
    // and shows the general message.
    controller->AutoAuthenticate(std::move(onSignedIn), [onError](GSError) {
        if (onError) onError();
    });
}

}  // namespace kor
