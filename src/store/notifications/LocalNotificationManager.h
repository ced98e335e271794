// Schedules the game's local notifications while the player is away: when the game is left (paused
// or quit) every registered source is asked for its plans, which become native notifications handed
// to Notifier; returning to the game cancels them all. Also decides when the player is asked for
// permission to show notifications: at every start above level 4, or once the level-up to 5 has been
// shown.
//
// Main thread only. Lives as long as its game; its handlers on the session and the game state are
// removed when it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "device/Settings.h"
#include "economy/state/GameState.h"
#include "foundation/application/SessionManager.h"
#include "foundation/notifications/INotificationSources.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class LocalNotificationManager final : public INotificationSources {
public:
    static constexpr std::string_view HasRequestedPermissionsKey = "HasRequestedPermissions";
    // Every notification carries the game's title.
    static constexpr std::string_view NotificationTitle = "Palmvale 5";
    // The permission is asked only above this level.
    static constexpr std::int32_t PermissionLevel = 4;

    // Whether the notifications carry badge numbers (the web service's switch, read at scheduling).
    using UseBadge = std::function<bool()>;

    // `storage` is the game root's "LocalNotificationManager". The settings, the game state and the
    // session are not owned and outlive the manager. Cancels whatever an earlier run scheduled.
    LocalNotificationManager(StorageDictionary storage, const Settings& settings, GameState& gameState,
                             UseBadge useBadge, SessionManager& sessionManager);
    ~LocalNotificationManager() override;
    LocalNotificationManager(const LocalNotificationManager&) = delete;
    LocalNotificationManager& operator=(const LocalNotificationManager&) = delete;

    void HasNotification(const IHasNotification& source) override;
    // Logs a warning and changes nothing when the source is not registered.
    void NoLongerHasNotification(const IHasNotification& source) override;

    // Nothing unless notifications are on in the settings and permission was asked; otherwise
    // cancels what was scheduled and schedules every source's plans due later than now.
    void ScheduleNotifications();
    void CancelAllNotifications();
    void RequestPermissions();
    void Serialize() const;

    bool HasRequestedPermissions() const { return _hasRequestedPermissions; }
    std::size_t SourceCount() const { return _sources.size(); }

private:
    void OnLeaveGame();
    void OnReturnToGame();
    void OnPlayerVisuallyLevelledUp(std::int32_t level);

    StorageDictionary _storage;
    const Settings* _settings;          // not owned
    GameState* _gameState;              // not owned
    UseBadge _useBadge;
    SessionManager* _sessionManager;    // not owned
    std::vector<const IHasNotification*> _sources;  // not owned, in registration order
    bool _hasRequestedPermissions = false;
    bool _listensToLevelUps = false;
};

}  // namespace kor
