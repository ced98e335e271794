/*
 * Deletes the grid entries whose "PrefabName" is exactly "waterbuoy", one island at a time. Tiles
 * without a string under that key stay.
 */
#include "foundation/migrations/GameMigratorVersion9.h"

#include <string>
#include <vector>

#include "foundation/migrations/RawStorage.h"

namespace kor {

void GameMigratorVersion9::Migrate(StorageMap& storageRoot) const {
    for (std::string_view islandKey : RawStorage::IslandKeys) {
        StorageMap* island = RawStorage::Dictionary(storageRoot, islandKey);
        StorageMap* grid = island != nullptr ? RawStorage::Dictionary(*island, "IsometricGrid") : nullptr;
        if (grid == nullptr) continue;
        // Holds copies of the keys until the loop is done, so the grid is not changed while it is
        // being walked.
        std::vector<std::string> buoys;
        for (StorageMap::Entry& entry : *grid) {
            StorageMap* tile = RawStorage::Dictionary(entry.Value);
            const std::string* prefab = tile != nullptr ? RawStorage::String(*tile, "PrefabName") : nullptr;
            if (prefab != nullptr && *prefab == "waterbuoy") buoys.emplace_back(entry.Key());
        }
        for (const std::string& key : buoys) grid->Remove(key);
    }
}

}  // namespace kor
