// Hands local notifications to the platform's notification service. The service is an INotifier:
// on this desktop build the recording stand-in, which keeps what it is given (a device build would
// install its native service with SetService). Main thread only.
#pragma once

#include "analytics/INotifier.h"
#include "analytics/NativeNotification.h"
#include "analytics/RecordingNotifier.h"

namespace kor {

class Notifier {
public:
    Notifier() = delete;

    static bool IsAvailableOnPlatform() { return true; }
    static void ScheduleNotification(const NativeNotification& notification) { Service().ScheduleNotification(notification); }
    static void CancelAllNotifications() { Service().CancelAllNotifications(); }
    static void RequestPermissions() { Service().RequestPermissions(); }

    // The service in use; null puts the recording stand-in back. Not owned: it must outlive its use.
    static void SetService(INotifier* service) { Current() = service != nullptr ? service : &Recording(); }
    static INotifier& Service() { return *Current(); }
    // The desktop stand-in, which is the service unless another was set.
    static RecordingNotifier& Recording() {
        static RecordingNotifier recording;
        return recording;
    }

private:
    static INotifier*& Current() {
        static INotifier* current = &Recording();
        return current;
    }
};

}  // namespace kor
