// Where a sale came from: a push message, the web service's server properties, or a cheat (no use
// in the game). A sale from a push message outranks a later one of the server.
#pragma once

#include <cstdint>

namespace kor {

enum class SaleSource : std::int32_t {
    None = 0,
    Firebase = 1,
    DorvanServer = 2,
    Cheater = 3,
};

}  // namespace kor
