// The four sizes in which every currency icon exists.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class CurrencySpriteSize : std::int32_t {
    Smallest = 0,
    Medium = 1,
    Large = 2,
    Special = 3,
};

template <>
struct EnumNames<CurrencySpriteSize> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 4> Members{{
        {"Smallest", 0},
        {"Medium", 1},
        {"Large", 2},
        {"Special", 3},
    }};
};

}  // namespace kor
