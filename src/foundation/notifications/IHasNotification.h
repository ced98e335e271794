// A source of planned local notifications: asked for its plans when notifications are scheduled.
#pragma once

#include <vector>

#include "foundation/notifications/PlannedNotification.h"

namespace kor {

class IHasNotification {
public:
    virtual ~IHasNotification() = default;
    virtual std::vector<PlannedNotification> GetNotifications() const = 0;
};

}  // namespace kor
