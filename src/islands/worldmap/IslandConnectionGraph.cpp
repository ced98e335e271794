/*
 * Files the configured connections once, in the constructor, as a flat list and as lists by
 * island, and answers lookups from these copies. Both travel queries go through FindConnection,
 * which respects direction. No method changes the lists afterwards, so the references handed out
 * stay valid as long as the graph.
 */
#include "islands/worldmap/IslandConnectionGraph.h"

namespace kor {

IslandConnectionGraph::IslandConnectionGraph(
    const std::vector<const IslandConnectionProperties*>& islandConnectionsProperties) {
    for (const IslandConnectionProperties* properties : islandConnectionsProperties) {
        if (properties == nullptr) continue;
        const IslandConnection connection{properties->From(), properties->To(), properties->Duration()};
        _allConnections.push_back(connection);
        _islandConnections[connection.From].push_back(connection);
        // A connection from an island to itself is filed once: it is one line on the map.
        if (connection.To != connection.From) _islandConnections[connection.To].push_back(connection);
    }
}

const std::vector<IslandConnection>& IslandConnectionGraph::GetConnections(IslandId islandId) const {
    // Every island without connections gets this one empty list, which outlives the call, so a
    // reference can be returned.
    static const std::vector<IslandConnection> none;
    const auto found = _islandConnections.find(islandId);
    return found == _islandConnections.end() ? none : found->second;
}

const IslandConnection* IslandConnectionGraph::FindConnection(IslandId from, IslandId to) const {
    // The From check is needed because the list also holds arrivals: with only 1 to 2 configured,
    // asking for 2 to 1 meets that connection and rejects it.
    for (const IslandConnection& connection : GetConnections(from))
        if (connection.From == from && connection.To == to) return &connection;
    return nullptr;
}

bool IslandConnectionGraph::AreIslandsConnected(IslandId island1, IslandId island2) const {
    return FindConnection(island1, island2) != nullptr;
}

std::int32_t IslandConnectionGraph::GetTravelTimeBetweenIslands(IslandId island1, IslandId island2) const {
    const IslandConnection* connection = FindConnection(island1, island2);
    return connection == nullptr ? -1 : connection->TravelDuration;
}

}  // namespace kor
