/*
 * Listens to setting changes from construction to destruction and sends the backend a request when
 * the notifications switch has a new value.
 */
#include "store/notifications/GameSparksPushNotifications.h"

#include "device/Settings.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "store/FirebaseManager.h"
#include "store/notifications/PushNotificationsToggle.h"

namespace kor {

GameSparksPushNotifications::GameSparksPushNotifications(KorGameSparksInstance& gameSparksInstance,
                                                         GameSparksAuthenticator& authenticator, Settings& settings)
    : _instance(&gameSparksInstance),
      _authenticator(&authenticator),
      _settings(&settings),
      _notificationsEnabled(settings.NotificationsEnabled()) {
    _settings->SettingChangedEvent.Add(Callback<void()>::Bind(this, &GameSparksPushNotifications::OnSettingsChanged));
}

GameSparksPushNotifications::~GameSparksPushNotifications() {
    _settings->SettingChangedEvent.Remove(Callback<void()>::Bind(this, &GameSparksPushNotifications::OnSettingsChanged));
}

void GameSparksPushNotifications::OnSettingsChanged() {
    // Leaving before the comparison keeps the old value: a switch turned off while signed out
    // still differs at the next setting change after signing in, and is sent then.
    if (!_authenticator->CurrentAuthentication().IsAuthenticated()) return;
    const bool enabled = _settings->NotificationsEnabled();
    if (enabled == _notificationsEnabled) return;
    _notificationsEnabled = enabled;
    // Without a push token the request carries an empty string.
    PushNotificationsToggle request(*_instance, FirebaseManager::MessageToken().value_or(std::string()), enabled);
    request.Send(nullptr, nullptr);
}

}  // namespace kor
