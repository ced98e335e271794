// What the world map and the airship need of the islands manager: whether an island is unlocked,
// unlocking the island the airship reached, opening an island, and the event that tells which island
// was opened. The composition root hands the game's islands manager in through it.
#pragma once

#include "economy/properties/IslandId.h"
#include "foundation/messaging/Event.h"

namespace kor {

class IWorldMapIslands {
public:
    virtual ~IWorldMapIslands() = default;

    virtual bool IsUnlocked(IslandId islandId) const = 0;
    virtual void UnlockIsland(IslandId islandId) = 0;
    virtual void OpenIsland(IslandId islandId) = 0;
    // Raised with the island opened and whether it belongs to a player being visited.
    virtual Event<void(IslandId islandId, bool isVisiting)>& IslandChangedEvent() = 0;
};

}  // namespace kor
