#include "city/commands/MoveBuilding.h"

#include <stdexcept>
#include <utility>

#include "city/grid/CityGrid.h"
#include "city/tiles/TileRecord.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/statistics/GameStats.h"

namespace kor {

namespace {

// The moved record as it stood before the move, for the statistics of its removal from there.
class WhereItStood final : public IStatisticsTile {
public:
    WhereItStood(const TileRecord& record, GridIndex anchor, SurfaceType surface)
        : _record(&record), _anchor(anchor), _surface(surface) {}
    GridIndex StatisticsAnchor() const override { return _anchor; }
    GridSize StatisticsFootprint() const override { return _record->StatisticsFootprint(); }
    SurfaceType StatisticsSurface() const override { return _surface; }
    std::int32_t StatisticsRoadUnits() const override { return _record->StatisticsRoadUnits(); }
    const BuildingProperties* StatisticsBuildingProperties() const override {
        return _record->StatisticsBuildingProperties();
    }
    StatisticsBuildingKind StatisticsKind() const override { return _record->StatisticsKind(); }
    bool StatisticsBuiltWithCash() const override { return _record->StatisticsBuiltWithCash(); }
    std::int32_t StatisticsLevel() const override { return _record->StatisticsLevel(); }

private:
    const TileRecord* _record;
    GridIndex _anchor;
    SurfaceType _surface;
};

}  // namespace

MoveBuilding::MoveBuilding(CityGrid& grid, CommandServices services, Request request)
    : CityCommand(std::move(services)), _grid(&grid), _request(std::move(request)) {}

CommandAnswer MoveBuilding::Query() const {
    const TileRecord* record = _grid->Find(_request.uniqueIdentifier);
    const BuildingProperties* properties = record != nullptr ? record->BuildingProperties() : nullptr;
    if (properties == nullptr) return CommandAnswer::Refuse(CommandReason::NotFound);
    if (!properties->Movable()) return CommandAnswer::Refuse(CommandReason::NotMovable);
    const CommandReason fit = _grid->Fit(properties, record->Size(), _request.anchor, _request.mirrored, {}, record);
    if (fit != CommandReason::Allowed) return CommandAnswer::Refuse(fit);
    return CommandAnswer::Allow();
}

void MoveBuilding::Apply(const CommandAnswer& /*answer*/) {
    const TileRecord& record = *_grid->Find(_request.uniqueIdentifier);
    _from = record.Anchor();
    // The road check of the new place goes into the record first, so the one entry written under
    // the new anchor (the old key goes) holds it.
    const BuildingProperties& properties = *record.BuildingProperties();
    record.Storage().Set(TileRecord::HasRoadKey,
                         properties.CheckForRoad() && _grid->HasRoadBeside(_request.anchor, properties.Size()));
    // The query found the footprint free (its own cells aside) and nothing has run since.
    if (!_grid->Place(record, _request.anchor, _request.mirrored, true))
        throw std::logic_error("A building that fitted could not be moved");
    _moved = &record;
}

void MoveBuilding::Announce(const CommandAnswer& /*answer*/) {
    if (GameStats* stats = Services().gameStats) {
        // A lifted building's removal was counted when it was lifted.
        if (!_from.IsInvalid()) {
            const SurfaceType surface = _grid->IsWithinBounds(_from) ? _grid->Surface(_from) : SurfaceType::None;
            const WhereItStood before(*_moved, _from, surface);
            stats->OnTileRemoved(&before);
        }
        stats->OnBuildingBuilt(_moved, false);
    }
    _grid->AnnounceMoved(*_moved);
}

}  // namespace kor
