// The road kinds that exist as tiles, each with its tile template (the tile collection's template of
// the kind's base key): what the road builder asks before it previews a kind, a crossing of two kinds
// included. The tile collection places it beside itself when it wakes, so the two always agree.
#pragma once

#include <optional>
#include <vector>

#include "islands/roads/RoadType.h"
#include "islands/tiles/GridTileTemplate.h"
#include "presentation/DictionaryAssetCollection.h"

namespace kor {

class RoadPrefabsAssetCollection final
    : public DictionaryAssetCollection<RoadType, GridTileTemplate, RoadPrefabsAssetCollection> {
public:
    using RoadPrefab = SerializableDictionary;

    explicit RoadPrefabsAssetCollection(std::vector<std::optional<RoadPrefab>> entries)
        : DictionaryAssetCollection(std::move(entries)) {}

    // The entries of the road templates among tile templates, by the kind their name names (a road
    // template whose name is no kind, and every other template, is left out).
    static std::vector<std::optional<RoadPrefab>> Of(const std::vector<std::optional<GridTileTemplate>>& templates);
};

}  // namespace kor
