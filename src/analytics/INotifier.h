// The platform's local-notification service as the game reaches it through Notifier: schedule one
// notification, cancel every scheduled one, and ask the player for permission to show them.
#pragma once

#include "analytics/NativeNotification.h"

namespace kor {

class INotifier {
public:
    virtual ~INotifier() = default;
    virtual void ScheduleNotification(const NativeNotification& notification) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void RequestPermissions() = 0;
};

}  // namespace kor
