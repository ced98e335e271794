// Which of the game's clocks a time, a scale or a frame delta is read from.
#pragma once

#include <cstdint>

namespace kor {

enum class DeltaTimeType : std::int32_t {
    Unscaled = 0,   // the trusted time itself
    Animation = 1,  // camera moves, plings and interface animations
    Game = 2,       // every gameplay timer
};

}  // namespace kor
