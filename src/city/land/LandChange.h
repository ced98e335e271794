// What one change of an island's land did, step by step in the order it did it: the land bought (a
// purchase, and the automatic blocks it unlocked in turn), the blocks that became buyable or ceased to
// be, the signs and chests placed and the tiles taken off for them, the scenery of bought land
// cleared, a chest opened. The land announces it once the change is complete (and paid), and its
// view follows it step by step: the island's grid makes and drops the tiles' components, the cells
// announce their new state, the overlays and the scenery's dust follow the blocks.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "city/grid/TilesChange.h"
#include "currency/Currencies.h"

namespace kor {

class LandBlock;
class TileRecord;

struct LandChange {
    enum class Kind {
        // The block's buy sign or its chest was placed (`placed`, alive while the change is announced).
        SignPlaced,
        ChestPlaced,
        // A tile went: scenery under a sign placed, the sign of a block no longer for sale.
        TileRemoved,
        // The block's scenery, cleared as its land was bought (its view shows each go in turn).
        SceneryCleared,
        // The block's chest, opened (its view plays it out).
        ChestOpened,
        // The block's cells are bought.
        CellsUnlocked,
        // Whether the block can be bought changed (to `canUnlock`).
        CanUnlockChanged,
        // The block is bought (for `spent`), its neighbours settled.
        Unlocked,
    };
    struct Step {
        Kind kind;
        const LandBlock* block = nullptr;  // not owned: the land's
        const TileRecord* placed = nullptr;
        std::optional<RemovedTile> removed;
        Currencies spent;
        bool canUnlock = false;
    };

    std::vector<Step> steps;

    bool Empty() const { return steps.empty(); }
    void Note(Kind kind, const LandBlock& block, Currencies spent = {}) {
        steps.push_back({kind, &block, nullptr, std::nullopt, std::move(spent), false});
    }
    void CanUnlockChanged(const LandBlock& block, bool canUnlock) {
        steps.push_back({Kind::CanUnlockChanged, &block, nullptr, std::nullopt, {}, canUnlock});
    }
    void Placed(Kind kind, const LandBlock& block, const TileRecord& record) {
        steps.push_back({kind, &block, &record, std::nullopt, {}, false});
    }
    // Called before the record is removed from its grid; a record placed within this change leaves
    // no step at all.
    void Removed(Kind kind, const LandBlock& block, const TileRecord& record) {
        const auto placedHere =
            std::find_if(steps.begin(), steps.end(), [&record](const Step& step) { return step.placed == &record; });
        if (placedHere != steps.end()) {
            steps.erase(placedHere);
            return;
        }
        steps.push_back({kind, &block, nullptr, RemovedTile::Of(record), {}, false});
    }
    // The blocks bought, in the order their purchase completed.
    std::vector<const LandBlock*> UnlockedBlocks() const {
        std::vector<const LandBlock*> blocks;
        for (const Step& step : steps)
            if (step.kind == Kind::Unlocked) blocks.push_back(step.block);
        return blocks;
    }
    // The signs and chests placed.
    std::vector<const TileRecord*> PlacedTiles() const {
        std::vector<const TileRecord*> tiles;
        for (const Step& step : steps)
            if (step.placed != nullptr) tiles.push_back(step.placed);
        return tiles;
    }
};

}  // namespace kor
