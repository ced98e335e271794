// The four clock waits share one source file: each is two lines of arithmetic on a clock.
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/time/Timing.h"
#include "foundation/routines/WaitForAnimationTimeSeconds.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"
#include "foundation/routines/WaitForUnscaledTimeSeconds.h"
#include "foundation/routines/WaitUntilUTCDateTime.h"

namespace kor {

// The end time is fixed on construction, so the wait counts from creation, not from the first
// poll: at game time 100, a wait of 5 ends once the clock reads 105.
WaitForGameTimeSeconds::WaitForGameTimeSeconds(const Timing& timing, double timeToWait)
    : _timing(&timing), _endTime(timing.GameTime() + timeToWait) {}

// The comparison is strict, so a zero or negative wait is over at the first poll.
bool WaitForGameTimeSeconds::KeepWaiting() { return _timing->GameTime() < _endTime; }

WaitForAnimationTimeSeconds::WaitForAnimationTimeSeconds(const Timing& timing, double timeToWait)
    : _timing(&timing), _endTime(timing.AnimationTime() + timeToWait) {}

bool WaitForAnimationTimeSeconds::KeepWaiting() { return _timing->AnimationTime() < _endTime; }

// UtcNow is static, so this wait holds no Timing and has no lifetime to respect.
WaitForUnscaledTimeSeconds::WaitForUnscaledTimeSeconds(double timeToWait)
    : _endTime(Timing::UtcNow() + timeToWait) {}

bool WaitForUnscaledTimeSeconds::KeepWaiting() { return Timing::UtcNow() < _endTime; }

WaitUntilUTCDateTime::WaitUntilUTCDateTime(DateTime endDateTime) : _endDateTime(endDateTime) {}

// A moment that is already past, or exactly now, ends the wait at once.
bool WaitUntilUTCDateTime::KeepWaiting() { return _endDateTime > AntiCheatDateTime::UtcNow(); }

}  // namespace kor
