// How a decimal amount is rounded to a number of decimals.
#pragma once

#include <cstdint>

namespace kor {

enum class RoundingMethod : std::int32_t {
    Nearest = 0,  // halves to the even neighbour
    Floor = 1,
    Ceiling = 2,
};

}  // namespace kor
