// How a frame animation steps through its frames.
#pragma once

#include <cstdint>

namespace kor {

enum class AnimationMode : std::int32_t {
    Loop = 0,        // 0, 1, .., last, 0, ..; the pause rests on the last frame
    PingPong = 1,    // 0, 1, .., last, .., 1, 0, ..; the pause rests on both turning frames
    Random = 2,      // any frame each step (the same may come again)
    Single = 3,      // one pass, then the animation stops on the last frame
    SyncedLoop = 4,  // one pass at every multiple of an interval of real time since start
};

}  // namespace kor
