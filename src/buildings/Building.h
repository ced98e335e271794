// Base of every building tile: a grid tile whose configuration is a building's.
#pragma once

#include "economy/BuildingProperties.h"
#include "islands/GridTile.h"

namespace kor {

class Building : public GridTile {
public:
    // The tile's properties as building properties; none when the tile has no building configuration.
    const kor::BuildingProperties* BuildingProperties() const {
        return dynamic_cast<const kor::BuildingProperties*>(Properties());
    }
};

}  // namespace kor
