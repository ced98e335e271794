// What a command changed on one island's grid, in the order it changed it: the records it placed and
// the tiles it took off. The command announces it once the change is complete and paid, and the
// views follow it step by step (the island's grid makes the component of a placed record, takes the
// component of a removed tile off its cells, and so on).
//
// A removed tile is described by what its views knew of it, since its record is gone by then. A
// record placed and removed again within the same change leaves no step at all: no view ever saw it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "city/tiles/TileRecord.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

struct RemovedTile {
    std::string uniqueIdentifier;
    std::string prefabName;
    GridIndex anchor = GridIndex::Invalid();
    TileRecord::Kind kind = TileRecord::Kind::Other;

    // What the views knew of a record about to be removed.
    static RemovedTile Of(const TileRecord& record) {
        return {record.UniqueIdentifier(), record.PrefabName(), record.Anchor(), record.GetKind()};
    }
};

struct TilesChange {
    // One step: a record placed (not owned: the grid's, and alive when the change is announced), or a
    // tile removed.
    struct Step {
        const TileRecord* added = nullptr;
        std::optional<RemovedTile> removed;
    };

    std::vector<Step> steps;

    bool Empty() const { return steps.empty(); }
    void Added(const TileRecord& record) { steps.push_back({&record, std::nullopt}); }
    // Called before the record is removed from its grid.
    void Removed(const TileRecord& record) {
        const auto placedHere =
            std::find_if(steps.begin(), steps.end(), [&record](const Step& step) { return step.added == &record; });
        if (placedHere != steps.end()) {
            steps.erase(placedHere);
            return;
        }
        steps.push_back({nullptr, RemovedTile::Of(record)});
    }
};

}  // namespace kor
