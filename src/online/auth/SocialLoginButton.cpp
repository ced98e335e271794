#include "online/auth/SocialLoginButton.h"

#include <memory>

#include "engine/core/Log.h"
#include "device/Settings.h"
#include "foundation/utilities/KorGameConstants.h"
#include "online/GameSparksServer.h"
#include "online/auth/GSLoginPopupRequest.h"
#include "online/backend/GameSparksUtils.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

SocialLoginButton::State SocialLoginButton::_state = SocialLoginButton::State::LoggedOut;
// Shared, so a button initialized while another one's popup is open starts out uninteractable as
// well.
bool SocialLoginButton::_waitingForCallback = false;

namespace {

AuthenticationChangedEventHandler ChangedHandler(SocialLoginButton* button, auto method) {
    return AuthenticationChangedEventHandler::Bind(button, method);
}

}  // namespace

SocialLoginButton::~SocialLoginButton() { StopFollowingServer(); }

void SocialLoginButton::Initialize(PopupManager& popupManager, Settings& settings, GameSparksServer& server) {
    // Initialize may run again, perhaps with another server; the old subscriptions have to go
    // first or they would be left behind or doubled.
    StopFollowingServer();
    _popupManager = &popupManager;
    _settings = &settings;
    _server = &server;
    if (engine::Text* text = _text.Get()) text->SetText(std::string(KorGameConstants::SocialServiceName));
    // A listener id of 0 means none is registered. The check keeps a second Initialize from adding
    // another listener, which would run OnClicked twice per click.
    if (engine::Button* button = _button.Get(); button != nullptr && _clickListener == 0)
        _clickListener = button->OnClick().AddListener([this] { OnClicked(); });
    _server->Authenticator().AuthenticationChangedEvent.Add(ChangedHandler(this, &SocialLoginButton::OnAuthenticationChanged));
    _server->ShutdownEvent.Add(ShutdownEventHandler::Bind(this, &SocialLoginButton::OnServerShutdown));
    UpdateState();
}

void SocialLoginButton::OnServerShutdown() { StopFollowingServer(); }

void SocialLoginButton::StopFollowingServer() {
    if (_server == nullptr) return;
    _server->Authenticator().AuthenticationChangedEvent.Remove(ChangedHandler(this, &SocialLoginButton::OnAuthenticationChanged));
    _server->ShutdownEvent.Remove(ShutdownEventHandler::Bind(this, &SocialLoginButton::OnServerShutdown));
    _server = nullptr;
}

void SocialLoginButton::OnAuthenticationChanged(GameSparksAuthentication& /*newAuthentication*/,
                                                GameSparksAuthentication& /*previous*/) {
    UpdateState();
}

void SocialLoginButton::UpdateState() {
    // Waiting outranks the permission: with social sign-in allowed and a click unanswered, the
    // state is Uninteractable, not LoggedIn.
    if (_waitingForCallback || !KorGameConstants::SocialServiceSupported) {
        _state = State::Uninteractable;
    } else {
        _state = _settings != nullptr && _settings->SocialAuthenticationAllowed() ? State::LoggedIn : State::LoggedOut;
    }
    // Redraws this button only; others pick up the shared state when they are next updated or
    // enabled.
    UpdateVisuals();
}

void SocialLoginButton::UpdateVisuals() {
    switch (_state) {
        case State::Uninteractable:
            Apply(_disabled, false);
            return;
        case State::LoggedOut:
            Apply(_loggedOut, true);
            return;
        case State::LoggedIn:
            Apply(_loggedIn, true);
            return;
    }
    // Each known state returns above, so only a value outside the enum gets here, and the look
    // then stays as it was.
    engine::Log::Warning("Can't set state '" + std::to_string(static_cast<int>(_state)) + "'.");
}

void SocialLoginButton::Apply(const Look& look, bool interactable) {
    // Each part is optional: a missing one is skipped and the rest are still updated.
    if (engine::Button* button = _button.Get()) button->SetInteractable(interactable);
    if (engine::Image* image = _image.Get()) {
        if (look.Sprite != nullptr) image->SetSprite(look.Sprite);
        image->SetColor(look.ImageColor);
    }
    if (engine::Text* text = _text.Get()) text->SetColor(look.TextColor);
    if (engine::Shadow* shadow = _shadow.Get()) shadow->SetEffectColor(look.ShadowColor);
}

void SocialLoginButton::OnClicked() {
    // Returns before the flag is set, so a click ahead of Initialize cannot leave the buttons
    // waiting.
    if (_settings == nullptr) return;
    // Set before UpdateState, which reads it to make the button uninteractable while the popup is
    // open.
    _waitingForCallback = true;
    UpdateState();
    if (!_settings->SocialAuthenticationAllowed()) {
        ToggleSocialAuthenticationAllowed(true);
        return;
    }
    // Without a popup manager no confirmation can be asked for, so the click ends here with the
    // permission unchanged.
    if (_popupManager == nullptr) {
        OnToggleAnswered();
        return;
    }
    // The confirmation's buttons may answer after this button has gone with its scene.
    const engine::Handle<SocialLoginButton> self(this);
    // Used for both dismissal and cancel, neither of which touches the permission.
    const auto answered = [self] {
        if (SocialLoginButton* button = self.Get()) {
            button->OnToggleAnswered();
        } else {
            // The flag outlives the button that set it; left true, it would keep every button
            // initialized later uninteractable.
            _waitingForCallback = false;
        }
    };
    auto request = std::make_shared<GenericPopupRequest>("logout_confirm", false);
    request->SetDismissable(false, answered)
        .SetTexts(Localization::Key("settings_logout"), Localization::Key("logout_confirm"), nullptr)
        .SetGreenOkButton([self] {
            if (SocialLoginButton* button = self.Get()) {
                button->ToggleSocialAuthenticationAllowed(false);
            } else {
                _waitingForCallback = false;
            }
        })
        .SetRedCancelButton(answered);
    _popupManager->RequestPopup(std::move(request));
}

void SocialLoginButton::ToggleSocialAuthenticationAllowed(bool on) {
    GameSparksAuthenticationController* controller = _server != nullptr ? _server->AuthenticationController() : nullptr;
    // The switch is the authentication controller's; without one it ends at once.
    if (controller == nullptr) {
        OnToggleAnswered();
        return;
    }
    // The answer may come after this button has gone with its scene.
    const engine::Handle<SocialLoginButton> self(this);
    const auto answered = [self] {
        if (SocialLoginButton* button = self.Get()) {
            button->OnToggleAnswered();
        } else {
            _waitingForCallback = false;
        }
    };
    // Where social sign-in is the user-name account and none is stored yet, there is nothing to sign
    // in with: the login popup (with its way to the registration) takes the account, and its own
    // switch ends this one when it closes.
    if (on && controller->SocialAuthenticationType() == AuthenticationType::Username && _popupManager != nullptr &&
        GameSparksUtils::LoadAccountFromStorage().Username.empty()) {
        _popupManager->RequestPopup(std::make_shared<GSLoginPopupRequest>([answered](bool) { answered(); }));
        return;
    }
    controller->ToggleSocialAuthenticationAllowed(on, answered, [answered](GSError) { answered(); });
}

void SocialLoginButton::OnToggleAnswered() {
    // Cleared first, since UpdateState would otherwise derive Uninteractable again.
    _waitingForCallback = false;
    UpdateState();
}

void SocialLoginButton::OnDestroy() {
    _waitingForCallback = false;
    StopFollowingServer();
    // The listener captures this object, so it must not stay on a button that lives longer.
    if (engine::Button* button = _button.Get(); button != nullptr && _clickListener != 0)
        button->OnClick().RemoveListener(_clickListener);
    _clickListener = 0;
}

}  // namespace kor
