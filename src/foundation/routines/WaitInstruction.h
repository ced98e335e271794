// The base of the objects a routine can wait on: the routine resumes in the first frame in which the
// object's KeepWaiting() returns false (polled once per frame, after Update). Models that are waited
// on (a timed process) derive from it without building on the engine's routines themselves; it is
// the engine's own wait object, so every routine runner and component accepts it.
#pragma once

#include "engine/core/CustomYieldInstruction.h"

namespace kor {

using WaitInstruction = engine::CustomYieldInstruction;

}  // namespace kor
