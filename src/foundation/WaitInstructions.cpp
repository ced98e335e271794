// The four clock waits share one source file: each is two lines of arithmetic on a clock.
#include "foundation/AntiCheatDateTime.h"
#include "foundation/Timing.h"
#include "foundation/WaitForAnimationTimeSeconds.h"
#include "foundation/WaitForGameTimeSeconds.h"
#include "foundation/WaitForUnscaledTimeSeconds.h"
#include "foundation/WaitUntilUTCDateTime.h"

namespace kor {

// The wait keeps a pointer to the clock, so the Timing must outlive it. The end is fixed here: at
// game time 10, a wait of 2.5 ends at 12.5.
WaitForGameTimeSeconds::WaitForGameTimeSeconds(const Timing& timing, double timeToWait)
    : _timing(&timing), _endTime(timing.GameTime() + timeToWait) {}

// The comparison is strict, so reaching the end time exactly already finishes the wait.
bool WaitForGameTimeSeconds::KeepWaiting() { return _timing->GameTime() < _endTime; }

WaitForAnimationTimeSeconds::WaitForAnimationTimeSeconds(const Timing& timing, double timeToWait)
    : _timing(&timing), _endTime(timing.AnimationTime() + timeToWait) {}

bool WaitForAnimationTimeSeconds::KeepWaiting() { return _timing->AnimationTime() < _endTime; }

// This clock is static, so no Timing has to be kept alive.
WaitForUnscaledTimeSeconds::WaitForUnscaledTimeSeconds(double timeToWait)
    : _endTime(Timing::UtcNow() + timeToWait) {}

bool WaitForUnscaledTimeSeconds::KeepWaiting() { return Timing::UtcNow() < _endTime; }

WaitUntilUTCDateTime::WaitUntilUTCDateTime(DateTime endDateTime) : _endDateTime(endDateTime) {}

// Waits for an absolute moment; one that has already passed ends the wait at the first check.
bool WaitUntilUTCDateTime::KeepWaiting() { return _endDateTime > AntiCheatDateTime::UtcNow(); }

}  // namespace kor
