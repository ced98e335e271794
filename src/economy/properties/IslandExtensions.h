// Operations on island identifiers: the list of every island in world-map order, the validity test
// that keeps None and Count out of per-island loops, and the mapping to and from array indices.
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
    // The value itself for a valid island, -1 otherwise.
    static constexpr std::int32_t GetIndex(IslandId id) { return IsValid(id) ? static_cast<std::int32_t>(id) : -1; }
    // The island of that value for 0 to 8, None otherwise.
    static constexpr IslandId GetIsland(std::int32_t index) {
        return index >= 0 && index <= 8 ? static_cast<IslandId>(index) : IslandId::None;
    }
};

}  // namespace kor
