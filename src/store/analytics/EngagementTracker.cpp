/*
 * Reports engagement as consecutive slices of time, each running from the last mark to now and
 * then moving the mark, so none overlap. The repeating routine, a pause and quitting all go
 * through Report.
 */
#include "store/analytics/EngagementTracker.h"

#include <cstdint>
#include <utility>

#include "analytics/Analytics.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

EngagementTracker::EngagementTracker(RoutineRunner& routineRunner, Clock clock)
    : _routineRunner(&routineRunner), _clock(clock ? std::move(clock) : Clock(&AntiCheatDateTime::UtcNow)) {
    // The mark must be set before the routine starts, since its first step is a report.
    _lastEventSentTime = _clock();
    _routine = _routineRunner->StartCoroutine(ReportRoutine());
}

EngagementTracker::~EngagementTracker() {
    // The routine uses this object, so it must not outlive it.
    if (_routine) _routineRunner->StopCoroutine(_routine);
}

engine::Routine EngagementTracker::ReportRoutine() {
    while (true) {
        Report();
        co_yield engine::WaitForSecondsRealtime(EventWaitTimeSeconds);
    }
}

void EngagementTracker::Report() {
    const DateTime now = _clock();
    // Truncated, as the report's whole milliseconds.
    Analytics::Engagement(static_cast<std::int64_t>((now - _lastEventSentTime).TotalMilliseconds()));
    _lastEventSentTime = now;
}

void EngagementTracker::ApplicationPause(bool pause) {
    if (pause) {
        Report();
        Analytics::LogEvent("app_to_background");
    } else {
        // Moves the mark without reporting, which leaves the time in the background out.
        _lastEventSentTime = _clock();
        Analytics::LogEvent("app_to_foreground");
    }
}

void EngagementTracker::ApplicationQuit() { Report(); }

}  // namespace kor
