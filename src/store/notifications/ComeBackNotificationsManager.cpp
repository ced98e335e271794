/*
 * Plans the reminders for a player who stays away. The object registers itself as a source on
 * construction and leaves on destruction; each GetNotifications call refills the text keys,
 * shuffles them and hands them out in order.
 */
#include "store/notifications/ComeBackNotificationsManager.h"

#include <utility>

#include "foundation/utilities/Random.h"

namespace kor {

ComeBackNotificationsManager::ComeBackNotificationsManager(INotificationSources& notificationManager,
                                                           RandomRange randomRange)
    : _notificationManager(&notificationManager),
      _randomRange(randomRange ? std::move(randomRange) : RandomRange(&Random::Range)) {
    _notificationManager->HasNotification(*this);
}

ComeBackNotificationsManager::~ComeBackNotificationsManager() { _notificationManager->NoLongerHasNotification(*this); }

void ComeBackNotificationsManager::Shuffle() const {
    const int count = static_cast<int>(_possibleNotifications.size());
    for (int i = 0; i < count; ++i) {
        // Drawing from i on leaves the places already filled alone; j equal to i keeps the text
        // where it is.
        const int j = _randomRange(i, count);
        std::swap(_possibleNotifications[static_cast<std::size_t>(i)], _possibleNotifications[static_cast<std::size_t>(j)]);
    }
}

std::vector<PlannedNotification> ComeBackNotificationsManager::GetNotifications() const {
    // Keys count from 1, so index 0 becomes "come_back_notification1".
    for (std::size_t i = 0; i < _possibleNotifications.size(); ++i)
        _possibleNotifications[i] = std::string(KeyPrefix) + std::to_string(i + 1);
    Shuffle();
    std::vector<PlannedNotification> notifications;
    notifications.push_back({FirstReminderSeconds, _possibleNotifications[0], false, NotificationId});
    // Text 0 went to the first reminder.
    std::size_t next = 1;
    for (const std::int64_t factor : FurtherReminderFactors) {
        // Seven texts outlast the six reminders; more reminders would start over on a new order.
        if (next >= _possibleNotifications.size()) {
            Shuffle();
            next = 0;
        }
        // Factor 4 gives 4 * 1296000 = 5184000 seconds, or 60 days.
        notifications.push_back({factor * FurtherReminderSeconds, _possibleNotifications[next++], false, NotificationId});
    }
    return notifications;
}

}  // namespace kor
