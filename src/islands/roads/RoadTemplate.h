// How a road kind's tile is made: the road with its sixteen neighbour pictures ("roads/<Kind>_NN")
// and, where the art has them, foreground pictures ("roads/<Kind>_NN_fg") drawn by a part of the
// tile in front of the traffic on its cell. Roads sort below the agents on their own cell.
#pragma once

#include <string>

#include "islands/roads/RoadType.h"
#include "islands/tiles/GridTileTemplate.h"

namespace kor {

class SpriteLibrary;

class RoadTemplate {
public:
    RoadTemplate() = delete;

    // Order offset of a road's pictures: below an agent on the same cell (agents sort at
    // (u + v - 1) * 10, a road at (u + v - 1) * 10 + 1 without it).
    static constexpr std::int32_t RoadOrderOffset = -5;
    // The foreground part sorts above the agents of its cell and below the next row of roads.
    static constexpr std::int32_t ForegroundPartOffset = 9;  // over the road: (u + v - 1) * 10 + 5 in all

    // The recipe of the kind's tile (the sprite library is not owned and outlives the tiles).
    static GridTileTemplate::Recipe Recipe(SpriteLibrary& sprites, const std::string& baseKey, RoadType type);
    // The kind named by a configuration base key ("RoadOverWater"); None for another name.
    static RoadType TypeOf(const std::string& baseKey);
};

}  // namespace kor
