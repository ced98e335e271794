// How the position of a flying currency's start point is read: as it stands, as a screen point, or
// as a point of the island seen through the island's camera.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class CurrencyAnimPositionType : std::int32_t { RawPosition = 0, ScreenPosition = 1, WorldPosition = 2 };

template <>
struct EnumNames<CurrencyAnimPositionType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 3> Members{{
        {"RawPosition", 0},
        {"ScreenPosition", 1},
        {"WorldPosition", 2},
    }};
};

}  // namespace kor
