/*
 * Builds the collection's entries in one pass over tile templates: empty slots, templates that are
 * no road and road names that TypeOf maps to None drop out, so no entry is empty.
 */
#include "islands/roads/RoadPrefabsAssetCollection.h"

#include "islands/roads/RoadTemplate.h"

namespace kor {

std::vector<std::optional<RoadPrefabsAssetCollection::RoadPrefab>> RoadPrefabsAssetCollection::Of(
    const std::vector<std::optional<GridTileTemplate>>& templates) {
    std::vector<std::optional<RoadPrefab>> entries;
    for (const std::optional<GridTileTemplate>& tile : templates) {
        if (!tile || !tile->IsRoad()) continue;
        const RoadType type = RoadTemplate::TypeOf(tile->Name());
        if (type != RoadType::None) entries.emplace_back(RoadPrefab(type, *tile));
    }
    return entries;
}

}  // namespace kor
