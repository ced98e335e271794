/*
 * Keeps the map's visibility, the discovered islands and the island the airship has just unlocked,
 * and reports changes through two events. The airship drives part of it: its state changes pass
 * through ApplyAirshipState, which records an arrival while it hovers and clears it on landing.
 * Discovery runs separately, from unlocked islands along the graph's connections into
 * _visibleIslands. Serialize writes the two keys that the constructor reads.
 */
#include "islands/worldmap/WorldMap.h"

#include <utility>

#include "economy/properties/IslandExtensions.h"

namespace kor {

WorldMap::WorldMap(StorageDictionary storage, const Timing& timing, RoutineRunner& routineRunner,
                   const Multipliers& multipliers, GameState& gameState, IWorldMapIslands& islandsManager,
                   const IslandConnectionGraphProperties& islandConnectionGraphProperties)
    : _storage(std::move(storage)),
      _islandsManager(&islandsManager),
      _islandConnectionGraph(islandConnectionGraphProperties.IslandConnectionsProperties()) {
    _airship = std::make_unique<AirshipState>(_storage.GetStorageDict(AirshipKey), timing, routineRunner, multipliers,
                                              gameState, islandsManager);
    for (const std::int32_t id : _storage.GetList<std::int32_t>(VisibleIslandsKey))
        _visibleIslands.insert(static_cast<IslandId>(id));
    // Unlocked islands count as discovered even when the stored list lacks them; the set absorbs
    // duplicates.
    for (const IslandId id : IslandExtensions::AllIslandIds)
        if (_islandsManager->IsUnlocked(id)) _visibleIslands.insert(id);
    _airship->StateChangedEvent +=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &WorldMap::OnAirshipStateChanged);
    // The handler hears only later changes, so the restored state is applied by hand: an airship
    // loaded while hovering gets its island recorded as newly unlocked again.
    ApplyAirshipState(_airship->CurrentState());
    ToggleWorldMap(true);
}

WorldMap::~WorldMap() {
    _airship->StateChangedEvent -=
        Callback<void(AirshipState::State, AirshipState::State)>::Bind(this, &WorldMap::OnAirshipStateChanged);
}

void WorldMap::ToggleWorldMap(bool visible) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    VisibilityChangedEvent.Invoke(visible);
}

void WorldMap::GoToIsland(IslandId islandId) {
    if (!_isVisible) return;
    _islandsManager->OpenIsland(islandId);
}

void WorldMap::IslandShown(IslandId islandId) { _visibleIslands.insert(islandId); }

std::int32_t WorldMap::GetTravelDuration(IslandId toIslandId) const {
    if (!_airship->CanTravel()) return -1;
    return _islandConnectionGraph.GetTravelTimeBetweenIslands(_airship->CurrentIslandId(), toIslandId);
}

bool WorldMap::CanRevealIsland(IslandId islandId) const {
    if (IsIslandVisible(islandId)) return false;
    // What counts is that the neighbour is unlocked, not that it is visible, so RevealIslands does
    // not spread along a chain: with A unlocked and connections A to B and B to C, B is revealed
    // and C waits until B is unlocked.
    for (const IslandConnection& connection : _islandConnectionGraph.GetConnections(islandId))
        if (IslandExtensions::IsValid(connection.From) && _islandsManager->IsUnlocked(connection.From)) return true;
    return false;
}

std::vector<IslandId> WorldMap::RevealIslands() {
    std::vector<IslandId> revealed;
    for (const IslandId id : IslandExtensions::AllIslandIds) {
        if (!CanRevealIsland(id)) continue;
        IslandShown(id);
        revealed.push_back(id);
    }
    return revealed;
}

void WorldMap::OnAirshipStateChanged(AirshipState::State /*previousState*/, AirshipState::State newState) {
    ApplyAirshipState(newState);
}

void WorldMap::ApplyAirshipState(AirshipState::State state) {
    switch (state) {
        case AirshipState::State::Hovering:
            _newlyUnlockedIslandId = _airship->CurrentIslandId();
            NewIslandUnlockedEvent.Invoke(_newlyUnlockedIslandId);
            break;
        case AirshipState::State::Landed:
            if (_newlyUnlockedIslandId != IslandId::None) {
                const IslandId opened = _newlyUnlockedIslandId;
                // Cleared before the event, so a listener asking NewlyUnlockedIslandId already
                // gets None. The event goes out on hovering and again on landing; a landing with
                // nothing pending sends none.
                _newlyUnlockedIslandId = IslandId::None;
                NewIslandUnlockedEvent.Invoke(opened);
            }
            break;
        case AirshipState::State::Travelling:
            break;
    }
}

void WorldMap::Serialize() const {
    std::vector<std::int32_t> ids;
    for (const IslandId id : _visibleIslands) ids.push_back(static_cast<std::int32_t>(id));
    _storage.Set(VisibleIslandsKey, ids);
    _storage.Set(AirshipKey, _airship->Serialize());
}

}  // namespace kor
