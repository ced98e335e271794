/*
 * Walks each island's "IsometricGrid" and doubles the matching "level" integers in place, through
 * the pointer from RawStorage::Int. A second run would double them again: 3 becomes 6, then 12.
 */
#include "foundation/migrations/GameMigratorVersion8.h"

#include "foundation/migrations/RawStorage.h"

namespace kor {

void GameMigratorVersion8::Migrate(StorageMap& storageRoot) const {
    for (std::string_view islandKey : RawStorage::IslandKeys) {
        StorageMap* island = RawStorage::Dictionary(storageRoot, islandKey);
        StorageMap* grid = island != nullptr ? RawStorage::Dictionary(*island, "IsometricGrid") : nullptr;
        if (grid == nullptr) continue;
        for (StorageMap::Entry& entry : *grid) {
            StorageMap* tile = RawStorage::Dictionary(entry.Value);
            StorageMap* gridTile = tile != nullptr ? RawStorage::Dictionary(*tile, "GridTile") : nullptr;
            if (gridTile == nullptr || !gridTile->Contains("CurrentBoostTiles")) continue;
            // The sum wraps at 32 bits: 2^30 doubled is stored as -2^31.
            if (std::int32_t* level = RawStorage::Int(*gridTile, "level"))
                *level = RawStorage::WrappingAdd(*level, *level);
        }
    }
}

}  // namespace kor
