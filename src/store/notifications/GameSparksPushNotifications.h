// Keeps the backend told whether the player wants push notifications: on every change of a setting
// while signed in, when the notifications switch differs from what was last seen while signed in (at
// creation: the switch then), it sends the new value with the device's push token, once, without
// callbacks (a failed send is neither retried nor reported). While signed out nothing is sent and the
// remembered value stays. Lives as long as the model's server services. Main thread only.
#pragma once

#include "foundation/messaging/Callback.h"

namespace kor {

class GameSparksAuthenticator;
class KorGameSparksInstance;
class Settings;

class GameSparksPushNotifications {
public:
    // None is owned; all outlive this object.
    GameSparksPushNotifications(KorGameSparksInstance& gameSparksInstance, GameSparksAuthenticator& authenticator,
                                Settings& settings);
    ~GameSparksPushNotifications();
    GameSparksPushNotifications(const GameSparksPushNotifications&) = delete;
    GameSparksPushNotifications& operator=(const GameSparksPushNotifications&) = delete;

    void OnSettingsChanged();

    bool RememberedNotificationsEnabled() const { return _notificationsEnabled; }

private:
    KorGameSparksInstance* _instance;         // not owned
    GameSparksAuthenticator* _authenticator;  // not owned
    Settings* _settings;                      // not owned
    bool _notificationsEnabled;
};

}  // namespace kor
