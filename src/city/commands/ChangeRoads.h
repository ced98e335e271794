// The roads the player laid and took up in the road bar, confirmed in one go: walkways, roads,
// rivers and their crossings (a crossing is the road of the combined kind laid on a cell in place of
// the road that stood there, which the same batch takes up). One command for the whole batch, so
// what the player confirmed reaches the model, the save, the statistics and the views together.
//
// Query: every road taken up stands where it is named; every road laid has a road kind's
// configuration and fits its cell: inside the grid, on a cell that is free or holds a road the batch
// takes up (a road over a building is refused with RoadOverBuilding, over anything else with
// Occupied), bought, and of the kind's surface (land for roads and walkways, water for rivers). Two
// roads laid on one cell: the second is Occupied. Roads cost nothing.
//
// Execute: the roads taken up leave the model and the save (their entries dropped), the roads laid
// are placed with one saved entry each; the island's map is never rewritten, so a batch costs the
// same on any island. The statistics count each road's units and the batch, and the grid's
// TilesChangedEvent announces it all: the island's grid makes and drops the road tiles, the road
// builder and the agents follow them.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "city/commands/CityCommand.h"
#include "city/grid/TilesChange.h"
#include "economy/statistics/IStatisticsTile.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridTileProperties.h"

namespace kor {

class CityGrid;
class TileRecord;

class ChangeRoads final : public CityCommand {
public:
    struct Addition {
        GridIndex cell = GridIndex::Invalid();
        // The road kind's configuration (not owned: the registry's); its base key names the tile.
        const GridTileProperties* properties = nullptr;
        // The identifier of the tile the player saw (the preview); empty: a new one from the grid.
        std::string uniqueIdentifier;
    };
    struct Request {
        // The anchors of the roads taken up.
        std::vector<GridIndex> removals;
        std::vector<Addition> additions;
    };

    // The grid is not owned and outlives the command.
    ChangeRoads(CityGrid& grid, CommandServices services, Request request);

    CommandAnswer Query() const override;
    // Whether this one road may be laid together with the batch's removals (the batch's other roads
    // laid aside): what a preview of the road bar shows.
    CommandReason QueryAddition(const Addition& addition) const;

    const Request& GetRequest() const { return _request; }
    // The records the allowed Execute placed (not owned: the grid's).
    const std::vector<const TileRecord*>& Laid() const { return _laid; }

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Unknown; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    // A road taken up as the statistics read it, kept from before its record went.
    class TakenRoad final : public IStatisticsTile {
    public:
        explicit TakenRoad(const TileRecord& road);
        GridIndex StatisticsAnchor() const override { return _anchor; }
        GridSize StatisticsFootprint() const override { return _footprint; }
        SurfaceType StatisticsSurface() const override { return _surface; }
        std::int32_t StatisticsRoadUnits() const override { return _units; }

    private:
        GridIndex _anchor;
        GridSize _footprint;
        SurfaceType _surface;
        std::int32_t _units;
    };

    // The records of the removals, or the refusal of the first that names no road.
    CommandReason TakenUp(std::unordered_set<const TileRecord*>& records) const;
    // The fit of one road laid: `takenUp` give way to it, the cells in `laid` are taken by the
    // batch's roads before it.
    CommandReason Fits(const Addition& addition, const std::unordered_set<const TileRecord*>& takenUp,
                       const std::unordered_set<GridIndex>& laid) const;

    CityGrid* _grid;  // not owned
    Request _request;
    std::vector<TakenRoad> _taken;
    std::vector<const TileRecord*> _laid;
    TilesChange _change;
};

}  // namespace kor
