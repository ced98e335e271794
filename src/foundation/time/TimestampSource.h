// How the trusted clock obtained its last confirmation, in rising order of trust.
#pragma once

#include <cstdint>

namespace kor {

enum class TimestampSource : std::int32_t {
    Guess = 0,   // derived from the device clock after an application start
    Device = 1,  // derived from the device uptime since the previous confirmation
    Server = 2,  // taken from the "Date" header of the game server's answer
};

}  // namespace kor
