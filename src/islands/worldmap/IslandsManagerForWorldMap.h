// Hands the game's islands manager to the world map and the airship, which see it only through the
// few calls they make (unlocked islands, unlocking, opening, the island-changed event).
#pragma once

#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/IWorldMapIslands.h"

namespace kor {

class IslandsManagerForWorldMap final : public IWorldMapIslands {
public:
    // The islands manager is not owned and outlives this object.
    explicit IslandsManagerForWorldMap(IslandsManager& islandsManager) : _islandsManager(&islandsManager) {}

    bool IsUnlocked(IslandId islandId) const override { return _islandsManager->IsUnlocked(islandId); }
    void UnlockIsland(IslandId islandId) override { _islandsManager->UnlockIsland(islandId); }
    void OpenIsland(IslandId islandId) override { _islandsManager->OpenIsland(islandId); }
    Event<void(IslandId islandId, bool isVisiting)>& IslandChangedEvent() override {
        return _islandsManager->IslandChangedEvent;
    }

private:
    IslandsManager* _islandsManager;  // not owned
};

}  // namespace kor
