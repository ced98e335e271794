// The desktop stand-in for the device's local-notification service: keeps what is scheduled now (in
// the order scheduled; cancelling empties it), every batch cancelled before, and how often
// permission was asked, so tests and play scripts can read what a phone would have been told.
// Native scheduling on a device is not part of this build.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "analytics/INotifier.h"

namespace kor {

class RecordingNotifier final : public INotifier {
public:
    void ScheduleNotification(const NativeNotification& notification) override { _scheduled.push_back(notification); }
    void CancelAllNotifications() override {
        ++_cancelCount;
        if (!_scheduled.empty()) _cancelled.push_back(std::move(_scheduled));
        _scheduled.clear();
    }
    void RequestPermissions() override { ++_permissionRequests; }

    // What would be shown if the player stayed away: scheduled since the last cancel.
    const std::vector<NativeNotification>& Scheduled() const { return _scheduled; }
    // Each non-empty batch a cancel removed, oldest first.
    const std::vector<std::vector<NativeNotification>>& Cancelled() const { return _cancelled; }
    std::size_t CancelCount() const { return _cancelCount; }
    std::size_t PermissionRequests() const { return _permissionRequests; }

    void Clear() {
        _scheduled.clear();
        _cancelled.clear();
        _cancelCount = 0;
        _permissionRequests = 0;
    }

private:
    std::vector<NativeNotification> _scheduled;
    std::vector<std::vector<NativeNotification>> _cancelled;
    std::size_t _cancelCount = 0;
    std::size_t _permissionRequests = 0;
};

}  // namespace kor
