/*
 * Collects planned notifications from registered sources and hands them to the platform for the
 * time the player is away. Leaving the game schedules them; returning cancels them, and so does
 * construction. Nothing is scheduled until permissions have been requested, which happens on
 * construction above PermissionLevel or at the first level-up beyond it. The sources are kept as
 * plain addresses, so each must sign off before it is destroyed.
 */
#include "store/notifications/LocalNotificationManager.h"

#include <algorithm>
#include <limits>

#include "analytics/Notifier.h"
#include "engine/core/Log.h"
#include "localization/Localization.h"

namespace kor {

namespace {
using LevelHandler = GameState::VisuallyLevelledUpEventHandler;

// A plan's delay as the platform takes it; a plan beyond its range waits as long as it can.
std::int32_t PlatformSeconds(std::int64_t seconds) {
    // The limit is 2147483647 seconds, about 68 years; 240 days, or 20736000 seconds, pass
    // unchanged.
    return static_cast<std::int32_t>(std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

LocalNotificationManager::LocalNotificationManager(StorageDictionary storage, const Settings& settings,
                                                   GameState& gameState, UseBadge useBadge,
                                                   SessionManager& sessionManager)
    : _storage(std::move(storage)),
      _settings(&settings),
      _gameState(&gameState),
      _useBadge(std::move(useBadge)),
      _sessionManager(&sessionManager) {
    _hasRequestedPermissions = _storage.Get<bool>(HasRequestedPermissionsKey, false);
    // Whatever an earlier run left scheduled is out of date now that the player is here.
    CancelAllNotifications();
    // Above the level the request is repeated on each construction, whatever the saved flag says.
    if (_gameState->Level() > PermissionLevel) {
        RequestPermissions();
    } else {
        _gameState->VisuallyLevelledUpEvent += LevelHandler::Bind(this, &LocalNotificationManager::OnPlayerVisuallyLevelledUp);
        _listensToLevelUps = true;
    }
    _sessionManager->LeaveGame += LeaveGameHandler::Bind(this, &LocalNotificationManager::OnLeaveGame);
    _sessionManager->ReturnToGame += ReturnToGameHandler::Bind(this, &LocalNotificationManager::OnReturnToGame);
}

LocalNotificationManager::~LocalNotificationManager() {
    // The level-up subscription may be gone already, or never have been made.
    if (_listensToLevelUps)
        _gameState->VisuallyLevelledUpEvent -= LevelHandler::Bind(this, &LocalNotificationManager::OnPlayerVisuallyLevelledUp);
    _sessionManager->LeaveGame -= LeaveGameHandler::Bind(this, &LocalNotificationManager::OnLeaveGame);
    _sessionManager->ReturnToGame -= ReturnToGameHandler::Bind(this, &LocalNotificationManager::OnReturnToGame);
}

void LocalNotificationManager::HasNotification(const IHasNotification& source) { _sources.push_back(&source); }

void LocalNotificationManager::NoLongerHasNotification(const IHasNotification& source) {
    // Sources are matched by address, and one registered twice loses a single entry here.
    const auto found = std::find(_sources.begin(), _sources.end(), &source);
    if (found == _sources.end()) {
        engine::Log::Warning("HasNotifications doesn't contain this IHasNotification!");
        return;
    }
    _sources.erase(found);
}

void LocalNotificationManager::ScheduleNotifications() {
    if (!_settings->NotificationsEnabled() || !_hasRequestedPermissions) return;
    // Clears what an earlier call scheduled, so that repeated calls do not pile up duplicates.
    CancelAllNotifications();
    std::vector<PlannedNotification> planned;
    // Delays of zero or less are dropped. GetNotifications returns a fresh vector, so its elements
    // can be moved out.
    for (const IHasNotification* source : _sources) {
        for (PlannedNotification& notification : source->GetNotifications())
            if (notification.seconds > 0) planned.push_back(std::move(notification));
    }
    // An empty _useBadge counts as yes. Delays of 300, 60 and 300 seconds then get badges 2, 1 and
    // 3, since the stable sort keeps equal delays in source order.
    const bool useBadge = !_useBadge || _useBadge();
    // With badges the numbers count up in the order the notifications arrive.
    if (useBadge)
        std::stable_sort(planned.begin(), planned.end(),
                         [](const PlannedNotification& a, const PlannedNotification& b) { return a.seconds < b.seconds; });
    std::int32_t badge = 0;
    for (const PlannedNotification& notification : planned) {
        NativeNotification native;
        native.Title = std::string(NotificationTitle);
        native.BadgeCount = useBadge ? ++badge : 0;
        native.Seconds = PlatformSeconds(notification.seconds);
        // The platform gets finished text, so the key is translated now, not when the notification
        // arrives.
        native.Description = Localization::Key(notification.description)->Translate();
        native.Sound = notification.sound;
        native.Id = notification.identifier;
        Notifier::ScheduleNotification(native);
    }
    if (useBadge) engine::Log::Info("Succesfully scheduled " + std::to_string(planned.size()) + " notifications!");
}

void LocalNotificationManager::CancelAllNotifications() { Notifier::CancelAllNotifications(); }

void LocalNotificationManager::RequestPermissions() {
    Notifier::RequestPermissions();
    // Records that the question was asked, not how the player answered.
    _hasRequestedPermissions = true;
}

void LocalNotificationManager::Serialize() const { _storage.Set(HasRequestedPermissionsKey, _hasRequestedPermissions); }

void LocalNotificationManager::OnLeaveGame() { ScheduleNotifications(); }

void LocalNotificationManager::OnReturnToGame() { CancelAllNotifications(); }

void LocalNotificationManager::OnPlayerVisuallyLevelledUp(std::int32_t level) {
    // Reaching PermissionLevel itself is not enough, matching the check in the constructor.
    if (level <= PermissionLevel) return;
    _gameState->VisuallyLevelledUpEvent -= LevelHandler::Bind(this, &LocalNotificationManager::OnPlayerVisuallyLevelledUp);
    // Keeps the destructor from unsubscribing a second time.
    _listensToLevelUps = false;
    RequestPermissions();
}

}  // namespace kor
