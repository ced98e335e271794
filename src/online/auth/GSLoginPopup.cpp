/*
 * Runs a user-name sign-in from the confirm tap to the closing of the popup. The tap switches the
 * buttons off, checks both fields and hands the name and the password's digest to the server's
 * authenticator, whose answer finds the popup through a handle. Success leads through OnSignedIn
 * and the success message to OnLoggedIn, which closes the popup; failure switches the buttons on
 * again. Close reports the outcome to whoever opened the popup.
 */
#include "online/auth/GSLoginPopup.h"

#include <memory>

#include "foundation/utilities/KorGameConstants.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/GSRegisterPopupRequest.h"
#include "online/auth/GameSparksUsernameAuthentication.h"
#include "online/auth/SecurityUtils.h"
#include "online/backend/GameSparksUtils.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor {

// An empty key makes the caller show nothing: a DETAILS text of LOCKED gives
// account_locked_temporarily, while an error with neither text is only logged.
std::string GSLoginPopup::LoginErrorKey(const GameSparksException& error) {
    if (error.HasErrorText("DETAILS", "UNRECOGNISED")) return "BWP_INVALID_USERNAME_OR_PASSWORD";
    if (error.HasErrorText("DETAILS", "LOCKED")) return "account_locked_temporarily";
    return std::string();
}

void GSLoginPopup::Initialize(Model* model, PopupManager& popupManager) {
    ToggleableInteractionPopup::Initialize(model, popupManager);
    if (LocalizedText* body = _bodyText.Get())
        body->SetLocalizedString(Localization::Format(
            Localization::Key("login_text"), {Localization::Literal(std::string(KorGameConstants::SocialServiceName))}));
}

void GSLoginPopup::Open(PopupRequestPtr request) {
    ToggleableInteractionPopup::Open(request);
    // The request is used without a null check, so this popup has to be opened with a
    // GSLoginPopupRequest.
    _closeAction = GetRequest<GSLoginPopupRequest>()->CloseAction();
}

void GSLoginPopup::Close(bool instant) {
    // Taken first: the action may close or open popups itself.
    GSLoginPopupRequest::CloseActionType action = std::move(_closeAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // Close, even one made from inside the action, then finds nothing to run.
    _closeAction = nullptr;
    if (action) {
        action(_server != nullptr && _server->Authenticator().IsAuthenticatedWith<GameSparksUsernameAuthentication>());
    }
    ToggleableInteractionPopup::Close(instant);
}

void GSLoginPopup::ShowError(const std::string& key) {
    if (Manager() != nullptr) Manager()->RequestPopup(GenericPopupRequest::GameSparksErrorPopup(key));
}

void GSLoginPopup::OnConfirmButtonClicked() {
    if (!Interactable()) return;
    // Comes before the fields are read, so that a second tap cannot start a second sign-in; each
    // early return below has to undo it.
    SetInteractable(false);
    const std::string userName = _userName.Get() != nullptr ? _userName.Get()->GetText() : std::string();
    const std::string password = _password.Get() != nullptr ? _password.Get()->GetText() : std::string();
    // A missing field reads as empty, and the name goes first: with both empty only
    // BWP_USERNAME_EMPTY is shown.
    if (userName.empty() || password.empty()) {
        ShowError(userName.empty() ? "BWP_USERNAME_EMPTY" : "BWP_PASSWORD_EMPTY");
        SetInteractable(true);
        return;
    }
    if (_server == nullptr) {
        SetInteractable(true);
        return;
    }
    const std::string digest = SecurityUtils::ToHashedString(password);
    // The answer may come after this view has gone with its scene.
    const engine::Handle<GSLoginPopup> self(this);
    _server->Authenticator().AuthenticateUserName(
        userName, digest,
        [self, userName, digest](GameSparksAuthentication&) {
            if (GSLoginPopup* popup = self.Get()) popup->OnSignedIn(userName, digest);
        },
        [self](const GameSparksException& error) {
            // Logged before the handle is checked, so the error is recorded even when the popup is
            // gone.
            GameSparksUtils::LogGameSparksError(error);
            GSLoginPopup* popup = self.Get();
            if (popup == nullptr) return;
            if (const std::string key = LoginErrorKey(error); !key.empty()) popup->ShowError(key);
            popup->SetInteractable(true);
        });
}

void GSLoginPopup::OnSignedIn(const std::string& userName, const std::string& digest) {
    GameSparksUtils::SaveAccountToStorage(userName, digest);
    const engine::Handle<GSLoginPopup> self(this);
    auto success = std::make_shared<GenericPopupRequest>("gs_login_success", false);
    success->SetDismissable(false)
        .SetTexts(Localization::EmptyLocalizedString(),
                  Localization::Format(Localization::Key("login_user_success"), {Localization::Literal(userName)}), nullptr)
        .SetGreenOkButton([self] {
            if (GSLoginPopup* popup = self.Get()) popup->OnLoggedIn();
        });
    PopupManager* popups = Manager();
    // Captures the manager and the message but not this popup, since the controller may answer
    // after the popup has gone.
    const auto showSuccess = [popups, success] {
        if (popups != nullptr) popups->RequestPopup(success);
    };
    GameSparksAuthenticationController* controller = _server != nullptr ? _server->AuthenticationController() : nullptr;
    if (controller == nullptr) {
        // Nothing decides the automatic sign-in: the user-name sign-in itself is the success.
        showSuccess();
        return;
    }
    controller->ToggleSocialAuthenticationAllowed(true, showSuccess, nullptr);
}

void GSLoginPopup::OnRegisterClicked() {
    if (!Interactable() || Manager() == nullptr) return;
    const engine::Handle<GSLoginPopup> self(this);
    Manager()->RequestPopup(std::make_shared<GSRegisterPopupRequest>([self](bool registered) {
        if (GSLoginPopup* popup = self.Get()) popup->OnRegisterPopupClosed(registered);
    }));
}

void GSLoginPopup::OnRegisterPopupClosed(bool registered) {
    if (registered) OnCloseClicked();
}

// Lifts the lock set by the confirm tap, then takes the same path as a tap on the close button.
void GSLoginPopup::OnLoggedIn() {
    SetInteractable(true);
    OnCloseClicked();
}

void GSLoginPopup::OnDestroy() {
    // Dropped without being run: a popup destroyed before Close tells its opener nothing.
    _closeAction = nullptr;
    _server = nullptr;
    ToggleableInteractionPopup::OnDestroy();
}

}  // namespace kor
