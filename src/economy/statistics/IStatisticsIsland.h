// What the statistics follow of the island shown now: its identity, grid, unlocked land and
// buildings, and what its build mode and grid announce, passed on by the island. The
// islands' island implements it and hands itself to the statistics (GameStats::SetCurrentIsland).
#pragma once

#include <cstdint>
#include <vector>

#include "economy/properties/IslandId.h"
#include "economy/statistics/IStatisticsGrid.h"
#include "economy/statistics/IStatisticsTile.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/messaging/Event.h"

namespace kor {

class GameStats;

class IStatisticsIsland {
public:
    virtual ~IStatisticsIsland() = default;

    virtual IslandId StatisticsIslandId() const = 0;
    // The island's grid; none before its set-up.
    virtual const IStatisticsGrid* StatisticsGrid() const = 0;
    // Whether the cell lies in an unlocked block of the island's land expansions.
    virtual bool StatisticsIsInUnlockedBlock(GridIndex index) const = 0;
    // Each building on the island once.
    virtual std::vector<const IStatisticsTile*> StatisticsBuildings() const = 0;
    // The statistics are going away before the island: it must not hand itself back to them.
    virtual void ForgetGameStats(const GameStats& gameStats) = 0;

    // A tile was put on the grid by the build mode (isNewBuilding: newly acquired, not moved).
    Event<void(const IStatisticsTile* tile, bool isNewBuilding)> StatisticsTileBuiltEvent;
    // A tile left the grid.
    Event<void(const IStatisticsTile* tile)> StatisticsTileRemovedEvent;
};

}  // namespace kor
