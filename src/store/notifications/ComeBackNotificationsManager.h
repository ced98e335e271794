// The invitations to come back after long absences: six reminders, at 7, 15, 30, 60, 120 and 240 days
// after the player left, each with another of the seven come-back texts, drawn anew every time the
// notifications are scheduled.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/notifications/IHasNotification.h"
#include "foundation/notifications/INotificationSources.h"

namespace kor {

class ComeBackNotificationsManager final : public IHasNotification {
public:
    static constexpr std::int32_t NotificationId = 2;
    static constexpr std::string_view KeyPrefix = "come_back_notification";
    static constexpr std::int64_t FirstReminderSeconds = 604800;      // 7 days
    static constexpr std::int64_t FurtherReminderSeconds = 1296000;  // 15 days, doubled for each later one
    static constexpr std::array<std::int64_t, 5> FurtherReminderFactors{1, 2, 4, 8, 16};

    // A whole number in [min, maxExclusive).
    using RandomRange = std::function<int(int min, int maxExclusive)>;

    // Registers with the manager (not owned; it outlives this source). Without a random range the
    // game's shared generator draws.
    explicit ComeBackNotificationsManager(INotificationSources& notificationManager, RandomRange randomRange = {});
    ~ComeBackNotificationsManager() override;
    ComeBackNotificationsManager(const ComeBackNotificationsManager&) = delete;
    ComeBackNotificationsManager& operator=(const ComeBackNotificationsManager&) = delete;

    std::vector<PlannedNotification> GetNotifications() const override;

    static std::int64_t GetDaysInSeconds(std::int64_t days) { return days * 86400; }

private:
    void Shuffle() const;

    INotificationSources* _notificationManager;  // not owned
    RandomRange _randomRange;
    // The seven texts (translation keys) in their drawn order; refilled at each GetNotifications.
    mutable std::array<std::string, 7> _possibleNotifications;
};

}  // namespace kor
