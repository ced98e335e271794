// Operations on island identifiers: the list of every island in world-map order and the validity
// test that keeps None and Count out of per-island loops.
#pragma once

#include <array>
#include <cstdint>

#include "economy/properties/IslandId.h"

namespace kor {

class IslandExtensions {
public:
    IslandExtensions() = delete;

    // Island01 to Island09, in this order.
    static constexpr std::array<IslandId, 9> AllIslandIds{
        IslandId::Island01, IslandId::Island02, IslandId::Island03, IslandId::Island04, IslandId::Island05,
        IslandId::Island06, IslandId::Island07, IslandId::Island08, IslandId::Island09,
    };

    // True for Island01 to Island09 (the values 0 to 8).
    static constexpr bool IsValid(IslandId id) {
        return static_cast<std::int32_t>(id) >= 0 && static_cast<std::int32_t>(id) <= 8;
    }
};

}  // namespace kor
