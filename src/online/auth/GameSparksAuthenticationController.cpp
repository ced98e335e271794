/*
 * Keeps the wanted authentication type in step with the settings: the constructor derives it once
 * and every settings change derives it again, until the destructor unsubscribes.
 */
#include "online/auth/GameSparksAuthenticationController.h"

#include "device/Settings.h"
#include "online/auth/GameSparksAuthenticator.h"

namespace kor {

GameSparksAuthenticationController::GameSparksAuthenticationController(Settings& settings,
                                                                       GameSparksAuthenticator& authenticator)
    : _settings(&settings), _authenticator(&authenticator) {
    _settings->SettingChangedEvent.Add(Callback<void()>::Bind(this, &GameSparksAuthenticationController::OnSettingsChanged));
    // The event covers only later changes, so without this call the type would stay None until a
    // setting changed.
    OnSettingsChanged();
}

GameSparksAuthenticationController::~GameSparksAuthenticationController() {
    // The settings outlive the controller, and a handler left there would call into a destroyed
    // object.
    _settings->SettingChangedEvent.Remove(
        Callback<void()>::Bind(this, &GameSparksAuthenticationController::OnSettingsChanged));
}

bool GameSparksAuthenticationController::HasConnectionFailure() const {
    return _settings->AuthenticationAllowed() && !_authenticator->CurrentAuthentication().IsAuthenticated();
}

// The first permission outranks the second: allowed false with social true still gives None.
void GameSparksAuthenticationController::DetermineAuthenticationType(bool allowed, bool social) {
    if (!allowed) {
        _type = AuthenticationType::None;
    } else {
        _type = social ? AuthenticationType::GooglePlayGames : AuthenticationType::Device;
    }
}

void GameSparksAuthenticationController::OnSettingsChanged() {
    DetermineAuthenticationType(_settings->AuthenticationAllowed(), _settings->SocialAuthenticationAllowed());
}

}  // namespace kor
