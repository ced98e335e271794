// What the islands manager needs of the cache of other players' island data (kept by the online
// services, which build on the islands and so implement this for them).
#pragma once

#include <string>

#include "foundation/messaging/Callback.h"
#include "economy/properties/IslandId.h"

namespace kor {

class IIslandVisitingData {
public:
    virtual ~IIslandVisitingData() = default;
    // Fetches the player's islands; exactly one of the two is called later, on the main thread.
    virtual void PullIslandsData(const std::string& visitingUserId, Callback<void()> onSuccess,
                                 Callback<void()> onError) = 0;
    virtual bool VisitingIslandDataAvaible(const std::string& visitingUserId) const = 0;
    virtual bool IsUnlocked(IslandId islandId, const std::string& visitingUserId) const = 0;
    // Copies the cached island of that player into the game root's read-only copy of the island
    // ("Island03ReadOnly", its "IsometricGrid" replaced); false (nothing changed) when nothing is
    // cached for the player.
    virtual bool LoadVisitingIslandData(IslandId islandId, const std::string& visitingUserId) = 0;
};

}  // namespace kor
