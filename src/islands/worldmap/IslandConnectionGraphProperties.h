// Every connection of the world map, in configuration order; the world map builds its island
// connection graph from it.
#pragma once

#include <utility>
#include <vector>

#include "islands/worldmap/IslandConnectionProperties.h"

namespace kor {

class IslandConnectionGraphProperties {
public:
    // The connections are not owned: the registry keeps them as long as this object.
    explicit IslandConnectionGraphProperties(std::vector<const IslandConnectionProperties*> islandConnectionsProperties)
        : _islandConnectionsProperties(std::move(islandConnectionsProperties)) {}

    const std::vector<const IslandConnectionProperties*>& IslandConnectionsProperties() const {
        return _islandConnectionsProperties;
    }

private:
    std::vector<const IslandConnectionProperties*> _islandConnectionsProperties;
};

}  // namespace kor
