/*
 * Takes a new account from the input to a signed-in player. The confirm tap locks the buttons,
 * validates name, password and terms locally, and sends the name and the password's digest to the
 * authenticator. On success the account is stored and social sign-in is switched on, and both the
 * path with a controller and the one without end in OnAuthenticationSuccess, whose message leads
 * to OnLoggedIn and the closing of the popup. Close then reports the sign-in state to the opener,
 * which may be the login popup.
 */
#include "online/auth/GSRegisterPopup.h"

#include <memory>

#include "engine/platform/PlatformServices.h"
#include "foundation/utilities/KorGameConstants.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksUsernameAuthentication.h"
#include "online/auth/SecurityUtils.h"
#include "online/backend/GameSparksUtils.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor {

// The order of the checks decides the message: the name "ab" with an invalid password and unticked
// terms gives only BWP_NAME_LENGTH_ERROR, and the next problem shows on the next try.
std::string GSRegisterPopup::ValidationErrorKey(const std::string& userName, const std::string& password,
                                                bool termsAccepted) {
    if (!GameSparksUsernameAuthentication::IsValidUsername(userName)) return "BWP_NAME_LENGTH_ERROR";
    if (!GameSparksUsernameAuthentication::IsValidPassword(password)) return "BWP_PASSWORD_LENGTH_ERROR";
    if (!termsAccepted) return "BWP_TOS_ACCEPT";
    return std::string();
}

// Gives a key for every error, so the caller shows it without testing for an empty one.
std::string GSRegisterPopup::RegisterErrorKey(const GameSparksException& error) {
    return error.HasErrorText("USERNAME", "TAKEN") ? "BWP_DUPLICATE_USER" : "social_code_error";
}

void GSRegisterPopup::Initialize(Model* model, PopupManager& popupManager) {
    ToggleableInteractionPopup::Initialize(model, popupManager);
    // No page to open: no link to it.
    if (engine::GameObject* link = _termsLink.Get()) link->SetActive(!KorGameConstants::TermsOfServiceUrl.empty());
}

void GSRegisterPopup::Open(PopupRequestPtr request) {
    ToggleableInteractionPopup::Open(request);
    _closeAction = GetRequest<GSRegisterPopupRequest>()->CloseAction();
    // Consent does not carry over from an earlier opening; the flag and the tick are reset
    // together, as OnCheckboxClicked changes them together.
    _termsAccepted = false;
    if (engine::GameObject* mark = _checkMark.Get()) mark->SetActive(false);
}

void GSRegisterPopup::Close(bool instant) {
    GSRegisterPopupRequest::CloseActionType action = std::move(_closeAction);
    // Emptied before the action runs, so that an action which closes this popup again is not
    // called twice.
    _closeAction = nullptr;
    if (action) {
        // The state is read at closing time rather than remembered from the registration; without
        // a server the answer is false.
        action(_server != nullptr && _server->Authenticator().IsAuthenticatedWith<GameSparksUsernameAuthentication>());
    }
    ToggleableInteractionPopup::Close(instant);
}

void GSRegisterPopup::ShowError(const std::string& key) {
    if (Manager() != nullptr) Manager()->RequestPopup(GenericPopupRequest::GameSparksErrorPopup(key));
}

void GSRegisterPopup::OnConfirmButtonClicked() {
    if (!Interactable()) return;
    // Stays off while the request is under way; a failed check, a missing server and an error
    // reply each switch it on again, while success leaves that to OnLoggedIn.
    SetInteractable(false);
    const std::string userName = _userName.Get() != nullptr ? _userName.Get()->GetText() : std::string();
    const std::string password = _password.Get() != nullptr ? _password.Get()->GetText() : std::string();
    if (const std::string key = ValidationErrorKey(userName, password, _termsAccepted); !key.empty()) {
        ShowError(key);
        SetInteractable(true);
        return;
    }
    if (_server == nullptr) {
        SetInteractable(true);
        return;
    }
    const std::string digest = SecurityUtils::ToHashedString(password);
    const engine::Handle<GSRegisterPopup> self(this);
    // The name is passed twice because it serves as the display name too.
    _server->Authenticator().RegisterUserName(
        userName, userName, digest,
        [self, userName, digest](GameSparksAuthentication&) {
            GSRegisterPopup* popup = self.Get();
            if (popup == nullptr) return;
            GameSparksUtils::SaveAccountToStorage(userName, digest);
            // Read from the popup again instead of being captured, because OnDestroy clears the
            // server.
            GameSparksAuthenticationController* controller =
                popup->_server != nullptr ? popup->_server->AuthenticationController() : nullptr;
            if (controller == nullptr) {
                popup->OnAuthenticationSuccess();
                return;
            }
            controller->ToggleSocialAuthenticationAllowed(
                true,
                [self] {
                    if (GSRegisterPopup* shown = self.Get()) shown->OnAuthenticationSuccess();
                },
                nullptr);
        },
        [self](const GameSparksException& error) {
            GSRegisterPopup* popup = self.Get();
            if (popup == nullptr) return;
            popup->ShowError(RegisterErrorKey(error));
            popup->SetInteractable(true);
        });
}

void GSRegisterPopup::OnAuthenticationSuccess() {
    if (Manager() == nullptr) return;
    const engine::Handle<GSRegisterPopup> self(this);
    auto success = std::make_shared<GenericPopupRequest>("gs_register_success", false);
    success->SetDismissable(false)
        .SetTexts(Localization::EmptyLocalizedString(), Localization::Key("BWP_ACCOUNT_CREATED"), nullptr)
        .SetGreenOkButton([self] {
            if (GSRegisterPopup* popup = self.Get()) popup->OnLoggedIn();
        });
    Manager()->RequestPopup(std::move(success));
}

void GSRegisterPopup::OnCheckboxClicked() {
    // The flag is what validation looks at; the tick only mirrors it, so a missing tick object
    // does not affect the result.
    _termsAccepted = !_termsAccepted;
    if (engine::GameObject* mark = _checkMark.Get()) mark->SetActive(_termsAccepted);
}

void GSRegisterPopup::OnTermsOfServiceClicked() {
    engine::PlatformServices::OpenURLChecked(KorGameConstants::TermsOfServiceUrl);
}

void GSRegisterPopup::OnLoggedIn() {
    SetInteractable(true);
    OnCloseClicked();
}

void GSRegisterPopup::OnDestroy() {
    // The opener hears nothing when the popup is destroyed without having been closed.
    _closeAction = nullptr;
    _server = nullptr;
    ToggleableInteractionPopup::OnDestroy();
}

}  // namespace kor
