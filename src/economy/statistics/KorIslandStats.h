// One island's numbers for the island score: its road units, decorations and buildings at their
// maximum level, kept in the island's entry of the statistics' "IslandStatsData" dictionary. They
// change without value-changed events.
#pragma once

#include <cstdint>
#include <string_view>

#include "economy/statistics/IStatisticsIsland.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class KorIslandStats {
public:
    static constexpr std::string_view RoadCountKey = "roads";
    static constexpr std::string_view DecorationsCountKey = "decorations";
    static constexpr std::string_view MaxLevelBuildingCountKey = "maxLevelBuildings";

    explicit KorIslandStats(StorageDictionary storage) : _storage(std::move(storage)) {}

    // Each 0 when absent.
    std::int32_t RoadCount() const { return _storage.Get<std::int32_t>(RoadCountKey, 0); }
    void SetRoadCount(std::int32_t value) const { _storage.Set(RoadCountKey, value); }
    std::int32_t DecorationsCount() const { return _storage.Get<std::int32_t>(DecorationsCountKey, 0); }
    void SetDecorationsCount(std::int32_t value) const { _storage.Set(DecorationsCountKey, value); }
    std::int32_t MaxLevelBuildingCount() const { return _storage.Get<std::int32_t>(MaxLevelBuildingCountKey, 0); }
    void SetMaxLevelBuildingCount(std::int32_t value) const { _storage.Set(MaxLevelBuildingCountKey, value); }

    // Sets the three numbers from a recount of the island.
    void PopuplateStats(const IStatisticsIsland& island) const;

    // Road units on the island's grid: 1 per road of a single kind, 2 per crossing (a bridge, a road
    // over a path), the same as the statistics count when roads are laid and taken up.
    static std::int32_t CountRoadsOn(const IStatisticsIsland& island);
    // Decorations in the island's list of buildings.
    static std::int32_t CountDecorationsOn(const IStatisticsIsland& island);
    // Buildings of the list whose maximum level is above 1 and reached.
    static std::int32_t CountMaxLevelBuildings(const IStatisticsIsland& island);

private:
    StorageDictionary _storage;
};

}  // namespace kor
