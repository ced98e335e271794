/*
 * Validates a whole batch of road removals and additions before touching the grid, then carries it
 * out in one pass. The removals are resolved to records first, because the additions may use the
 * cells those roads give up. Query and QueryAddition share the same two checks, TakenUp and Fits,
 * so a preview and the confirmed batch follow the same rules. Apply records what it did in _taken,
 * _laid and _change, and Announce hands these to the statistics and the grid's listeners.
 */
#include "city/commands/ChangeRoads.h"

#include <stdexcept>
#include <utility>

#include "city/grid/CityGrid.h"
#include "city/tiles/TileRecord.h"
#include "economy/statistics/GameStats.h"

namespace kor {

// Copies the four values the statistics ask for, so they can still be read after the grid has
// dropped the record.
ChangeRoads::TakenRoad::TakenRoad(const TileRecord& road)
    : _anchor(road.StatisticsAnchor()),
      _footprint(road.StatisticsFootprint()),
      _surface(road.StatisticsSurface()),
      _units(road.StatisticsRoadUnits()) {}

ChangeRoads::ChangeRoads(CityGrid& grid, CommandServices services, Request request)
    : CityCommand(std::move(services)), _grid(&grid), _request(std::move(request)) {}

// Fills the set with the records that give way. On a refusal the set may be partly filled, so
// callers use it only when the answer is Allowed.
CommandReason ChangeRoads::TakenUp(std::unordered_set<const TileRecord*>& records) const {
    for (const GridIndex anchor : _request.removals) {
        const TileRecord* road = _grid->RecordAt(anchor);
        // Named twice, or not a road anchored there.
        if (road == nullptr || road->GetKind() != TileRecord::Kind::Road || road->Anchor() != anchor ||
            !records.insert(road).second)
            return CommandReason::NotFound;
    }
    return CommandReason::Allowed;
}

CommandReason ChangeRoads::Fits(const Addition& addition, const std::unordered_set<const TileRecord*>& takenUp,
                                const std::unordered_set<GridIndex>& laid) const {
    const GridTileProperties* properties = addition.properties;
    // Comes before the first use of the properties, so that only a road kind's configuration gets
    // as far as the size and the grid.
    if (TileRecord::KindOf(properties) != TileRecord::Kind::Road) return CommandReason::NotFound;
    const GridSize size = properties->Size();
    const GridIndex anchor = addition.cell;
    // Must precede the loop, which looks up every cell of the footprint.
    if (!_grid->IsWithinBounds(anchor, size)) return CommandReason::OutOfBounds;
    // The anchor is the footprint's highest corner and the cells run downwards from it: anchor (5,
    // 5) with size u 2, v 1 covers (5, 5) and (4, 5).
    for (std::int32_t v = anchor.v; v > anchor.v - size.v; --v) {
        for (std::int32_t u = anchor.u; u > anchor.u - size.u; --u) {
            const GridIndex cell(u, v);
            // Checked before the standing record, because a cell whose old road is taken up would
            // otherwise look free to a second new road.
            if (laid.contains(cell)) return CommandReason::Occupied;
            const TileRecord* standing = _grid->RecordAt(cell);
            // Only the roads of this batch give way; a road that stands there and is not taken up
            // makes the cell Occupied.
            if (standing == nullptr || takenUp.contains(standing)) continue;
            return standing->GetKind() == TileRecord::Kind::Building ? CommandReason::RoadOverBuilding
                                                                     : CommandReason::Occupied;
        }
    }
    // Bought land of the kind's surface; the cells' occupants were settled above.
    return _grid->Fit(properties, size, anchor, false, FitOptions{.ignoreOccupied = true});
}

CommandReason ChangeRoads::QueryAddition(const Addition& addition) const {
    std::unordered_set<const TileRecord*> takenUp;
    if (const CommandReason removals = TakenUp(takenUp); removals != CommandReason::Allowed) return removals;
    // An empty laid set leaves the batch's other additions out, so a road allowed here can still
    // be refused by Query when it overlaps one of them.
    return Fits(addition, takenUp, {});
}

CommandAnswer ChangeRoads::Query() const {
    std::unordered_set<const TileRecord*> takenUp;
    if (const CommandReason removals = TakenUp(takenUp); removals != CommandReason::Allowed)
        return CommandAnswer::Refuse(removals);
    std::unordered_set<GridIndex> laid;
    for (const Addition& addition : _request.additions) {
        if (const CommandReason fit = Fits(addition, takenUp, laid); fit != CommandReason::Allowed)
            return CommandAnswer::Refuse(fit);
        const GridSize size = addition.properties->Size();
        // Claims the footprint only after the road has fitted, so a road never collides with
        // itself. The order of the additions matters: the first on a cell is accepted, the next
        // one there refused.
        for (std::int32_t v = addition.cell.v; v > addition.cell.v - size.v; --v)
            for (std::int32_t u = addition.cell.u; u > addition.cell.u - size.u; --u) laid.insert(GridIndex(u, v));
    }
    return CommandAnswer::Allow();
}

void ChangeRoads::Apply(const CommandAnswer& /*answer*/) {
    // Starts from empty results, so a repeated Execute does not report the previous batch again.
    _taken.clear();
    _laid.clear();
    _change = TilesChange();
    // Removals go first, so that a crossing finds its cell free of the road it replaces.
    for (const GridIndex anchor : _request.removals) {
        const TileRecord& road = *_grid->RecordAt(anchor);
        // Both the copy and the change entry are made while the record is still in the grid; after
        // Remove the reference must not be used.
        _taken.emplace_back(road);
        _change.Removed(road);
        _grid->Remove(road);
    }
    for (const Addition& addition : _request.additions) {
        const GridTileProperties& properties = *addition.properties;
        const TileRecord* road = _grid->Add(CityGrid::NewTile{.uniqueIdentifier = addition.uniqueIdentifier,
                                                              .prefabName = properties.BaseKey(),
                                                              .properties = &properties,
                                                              .size = properties.Size(),
                                                              .mirrored = false,
                                                              .storage = StorageDictionary(),
                                                              .savedKey = {}},
                                            addition.cell, true);
        // The query found every cell free of all but the roads taken up, and nothing has run since.
        if (road == nullptr) throw std::logic_error("A road that fitted could not be laid");
        _laid.push_back(road);
        _change.Added(*road);
    }
}

void ChangeRoads::Announce(const CommandAnswer& /*answer*/) {
    if (GameStats* stats = Services().gameStats) {
        // The removed roads are read from the copies, the new ones from the grid's live records.
        // Replacing one road with a crossing reports one removed and one built, then a batch of 1
        // laid and 1 taken up.
        for (const TakenRoad& road : _taken) stats->OnRoadRemoved(&road);
        for (const TileRecord* road : _laid) stats->OnRoadBuilt(road);
        stats->OnRoadsApplied(static_cast<std::int32_t>(_laid.size()), static_cast<std::int32_t>(_taken.size()));
    }
    // Goes out once for the whole batch, after the statistics, so listeners see neither a
    // half-changed grid nor old counts.
    _grid->AnnounceChange(_change);
}

}  // namespace kor
