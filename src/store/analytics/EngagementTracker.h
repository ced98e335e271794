// Reports to analytics how long the player has been engaged: once a minute of real time while the
// game runs, and when the application goes to the background or quits. Time spent in the background
// is not counted: coming back restarts the count.
//
// Main thread only. The reporting routine runs on the game's routine runner and ends with it (or with
// the tracker).
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/values/DateTime.h"

namespace kor {

class EngagementTracker {
public:
    static constexpr float EventWaitTimeSeconds = 60;

    // The trusted UTC now.
    using Clock = std::function<DateTime()>;

    // Restarts the count and starts reporting on the runner (not owned; it outlives the tracker or is
    // released first). Without a clock the trusted clock is read.
    explicit EngagementTracker(RoutineRunner& routineRunner, Clock clock = {});
    ~EngagementTracker();
    EngagementTracker(const EngagementTracker&) = delete;
    EngagementTracker& operator=(const EngagementTracker&) = delete;

    // Pause: report, then "app_to_background"; resume: restart the count, then "app_to_foreground".
    void ApplicationPause(bool pause);
    void ApplicationQuit();

private:
    engine::Routine ReportRoutine();
    void Report();

    RoutineRunner* _routineRunner;  // not owned
    Clock _clock;
    DateTime _lastEventSentTime;
    RoutineRunner::RoutineId _routine;
};

}  // namespace kor
