/*
 * Compares two sets of grid positions on each island: those the expansion blocks give for their
 * signs, and those of the BuySign tiles in the grid. Signs whose position is in no block are
 * collected first and removed afterwards. An island lacking either dictionary is skipped, but an
 * empty Expansions dictionary links nothing, so every sign with a readable index goes.
 */
#include "foundation/migrations/GameMigratorVersion11.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

// The (U, V) pair of a dictionary holding the integers "U" and "V".
bool ReadIndex(StorageMap* index, std::pair<std::int32_t, std::int32_t>& pair) {
    // Accepts a null dictionary so callers can pass a lookup result directly. On false the pair is
    // left untouched and must not be used.
    if (index == nullptr) return false;
    const std::int32_t* u = RawStorage::Int(*index, "U");
    const std::int32_t* v = RawStorage::Int(*index, "V");
    if (u == nullptr || v == nullptr) return false;
    pair = {*u, *v};
    return true;
}

}  // namespace

void GameMigratorVersion11::Migrate(StorageMap& storageRoot) const {
    for (std::string_view islandKey : RawStorage::IslandKeys) {
        StorageMap* island = RawStorage::Dictionary(storageRoot, islandKey);
        if (island == nullptr) continue;
        StorageMap* grid = RawStorage::Dictionary(*island, "IsometricGrid");
        StorageMap* expansions = RawStorage::Dictionary(*island, "Expansions");
        if (grid == nullptr || expansions == nullptr) continue;

        std::set<std::pair<std::int32_t, std::int32_t>> linked;
        for (StorageMap::Entry& entry : *expansions) {
            StorageMap* block = RawStorage::Dictionary(entry.Value);
            std::pair<std::int32_t, std::int32_t> index;
            // Blocks without a complete BuySignIndex link no sign.
            if (block != nullptr && ReadIndex(RawStorage::Dictionary(*block, "BuySignIndex"), index)) linked.insert(index);
        }

        // Keys are copied and removed after the loop, so the grid is not changed while it is being
        // iterated.
        std::vector<std::string> orphans;
        for (StorageMap::Entry& entry : *grid) {
            StorageMap* tile = RawStorage::Dictionary(entry.Value);
            if (tile == nullptr) continue;
            const std::string* prefab = RawStorage::String(*tile, "PrefabName");
            if (prefab == nullptr || *prefab != "BuySign") continue;
            std::pair<std::int32_t, std::int32_t> index;
            // A sign whose own index cannot be read is kept, since it cannot be shown to be
            // unlinked.
            if (ReadIndex(RawStorage::Dictionary(*tile, "Index"), index) && !linked.contains(index))
                orphans.emplace_back(entry.Key());
        }
        for (const std::string& key : orphans) grid->Remove(key);
    }
}

}  // namespace kor
