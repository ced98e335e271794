// The island connections of the world map, as configured. Connections are directed: the airship
// travels, and a locked island is unlocked by airship, only from a connection's From island to its To
// island. Each connection is filed under both of its islands (the From island's list first), because
// the map draws a connection line with either island; the queries that decide travel look for `To`
// in the list of the island where the airship is.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "economy/properties/IslandId.h"
#include "islands/worldmap/IslandConnection.h"
#include "islands/worldmap/IslandConnectionProperties.h"

namespace kor {

class IslandConnectionGraph {
public:
    // Copies every connection, in configuration order (null entries are skipped).
    explicit IslandConnectionGraph(const std::vector<const IslandConnectionProperties*>& islandConnectionsProperties);

    // The connections that start or end at the island, in configuration order; empty when none.
    const std::vector<IslandConnection>& GetConnections(IslandId islandId) const;
    // A connection leads from island1 to island2.
    bool AreIslandsConnected(IslandId island1, IslandId island2) const;
    // Seconds of the first connection from island1 to island2; -1 when there is none.
    std::int32_t GetTravelTimeBetweenIslands(IslandId island1, IslandId island2) const;

    const std::vector<IslandConnection>& AllConnections() const { return _allConnections; }

private:
    const IslandConnection* FindConnection(IslandId from, IslandId to) const;

    std::vector<IslandConnection> _allConnections;
    std::map<IslandId, std::vector<IslandConnection>> _islandConnections;
};

}  // namespace kor
