// The world map's model: the screen from which the player chooses an island. It owns the island
// connection graph, the airship and the islands already discovered on the map, and says whether the
// map is shown instead of an island. Built by the game and kept for the whole game; a game starts on
// the world map.
//
// Stored in the game root's "WorldMap": "VisibleIslands" (list of island numbers) and "Airship".
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "economy/properties/IslandId.h"
#include "foundation/config/Multipliers.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/Timing.h"
#include "islands/worldmap/AirshipState.h"
#include "islands/worldmap/IWorldMapIslands.h"
#include "islands/worldmap/IslandConnectionGraph.h"
#include "islands/worldmap/IslandConnectionGraphProperties.h"

namespace kor {

class GameState;

class WorldMap {
public:
    static constexpr std::string_view AirshipKey = "Airship";
    static constexpr std::string_view VisibleIslandsKey = "VisibleIslands";

    using WorldMapVisibilityChanged = Callback<void(bool visible)>;
    using NewIslandUnlockedEventHandler = Callback<void(IslandId islandId)>;

    // The collaborators are not owned and must outlive the map. Ends with the map shown.
    WorldMap(StorageDictionary storage, const Timing& timing, RoutineRunner& routineRunner,
             const Multipliers& multipliers, GameState& gameState, IWorldMapIslands& islandsManager,
             const IslandConnectionGraphProperties& islandConnectionGraphProperties);
    ~WorldMap();
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    bool IsVisible() const { return _isVisible; }
    AirshipState& Airship() { return *_airship; }
    const AirshipState& Airship() const { return *_airship; }
    const kor::IslandConnectionGraph& IslandConnectionGraph() const { return _islandConnectionGraph; }
    const std::set<IslandId>& VisibleIslands() const { return _visibleIslands; }
    // The island the airship has just reached and unlocked and the player has not opened yet; None
    // when there is none.
    IslandId NewlyUnlockedIslandId() const { return _newlyUnlockedIslandId; }

    // Shows or hides the map; an event only when that changes something.
    void ToggleWorldMap(bool visible);
    // Opens the island, only while the map is shown.
    void GoToIsland(IslandId islandId);
    void IslandShown(IslandId islandId);
    bool IsIslandVisible(IslandId islandId) const { return _visibleIslands.contains(islandId); }
    // Seconds of a travel of the airship to the island; -1 while the airship cannot set off or when
    // no connection leads there from where it is.
    std::int32_t GetTravelDuration(IslandId toIslandId) const;

    // An island not yet discovered is revealed once a connection touching it starts at an unlocked
    // island.
    bool CanRevealIsland(IslandId islandId) const;
    // Reveals (IslandShown) every island of the map that CanRevealIsland, in island order, and
    // returns them for the map to show.
    std::vector<IslandId> RevealIslands();

    void Serialize() const;

    Event<void(bool visible)> VisibilityChangedEvent;
    Event<void(IslandId islandId)> NewIslandUnlockedEvent;

private:
    void OnAirshipStateChanged(AirshipState::State previousState, AirshipState::State newState);
    void ApplyAirshipState(AirshipState::State state);

    StorageDictionary _storage;
    IWorldMapIslands* _islandsManager;  // not owned
    bool _isVisible = false;
    IslandId _newlyUnlockedIslandId = IslandId::None;
    kor::IslandConnectionGraph _islandConnectionGraph;
    std::unique_ptr<AirshipState> _airship;
    std::set<IslandId> _visibleIslands;
};

}  // namespace kor
