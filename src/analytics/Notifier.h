// Hands local notifications to the platform. This build has no local-notification service, so a
// scheduled notification goes nowhere.
#pragma once

#include "analytics/NativeNotification.h"

namespace kor {

class Notifier {
public:
    Notifier() = delete;

    static void ScheduleNotification(const NativeNotification& /*notification*/) {}
};

}  // namespace kor
