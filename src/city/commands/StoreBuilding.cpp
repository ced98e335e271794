/*
 * Moves a record's ownership from the grid to the command and its level and cash flag into the
 * warehouse. Query finds the building by identifier, Apply fills the stock and then detaches the
 * record into _stored, and Announce consumes that record, so it can run only once per Apply.
 */
#include "city/commands/StoreBuilding.h"

#include <stdexcept>
#include <utility>

#include "city/commands/WarehouseStock.h"
#include "city/grid/CityGrid.h"
#include "city/tiles/TileRecord.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/statistics/GameStats.h"

namespace kor {

StoreBuilding::StoreBuilding(CityGrid& grid, WarehouseStock& warehouse, CommandServices services,
                             std::string uniqueIdentifier)
    : CityCommand(std::move(services)), _grid(&grid), _warehouse(&warehouse), _uniqueIdentifier(std::move(uniqueIdentifier)) {}

// Defined here, where TileRecord is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
StoreBuilding::~StoreBuilding() = default;
StoreBuilding::StoreBuilding(StoreBuilding&&) noexcept = default;
StoreBuilding& StoreBuilding::operator=(StoreBuilding&&) noexcept = default;

CommandAnswer StoreBuilding::Query() const {
    const TileRecord* record = _grid->Find(_uniqueIdentifier);
    const BuildingProperties* properties = record != nullptr ? record->BuildingProperties() : nullptr;
    // An absent record leaves properties null, so the record is dereferenced only when it exists.
    if (properties == nullptr || !record->Placed()) return CommandAnswer::Refuse(CommandReason::NotFound);
    if (!properties->Movable()) return CommandAnswer::Refuse(CommandReason::NotMovable);
    switch (record->State()) {
        case BuildingState::Constructing:
        case BuildingState::WaitingForConstructionFinish:
        case BuildingState::Demolishing: return CommandAnswer::Refuse(CommandReason::Busy);
        default: break;
    }
    if (_warehouse->VacantUnlockedSlots() <= 0) return CommandAnswer::Refuse(CommandReason::WarehouseFull);
    return CommandAnswer::Allow();
}

void StoreBuilding::Apply(const CommandAnswer& /*answer*/) {
    const TileRecord& record = *_grid->Find(_uniqueIdentifier);
    // Into the warehouse first, then off the island: both are in the tree before anyone hears.
    _warehouse->Keep(*record.BuildingProperties(), record.Level(), record.WasBuiltWithCash());
    // Keep has read the record by now; from here on the command owns it, not the grid.
    _stored = _grid->Detach(record);
    if (_stored == nullptr) throw std::logic_error("A stored building's record was not the grid's");
}

void StoreBuilding::Announce(const CommandAnswer& /*answer*/) {
    // Moved into a local, so the record outlives both announcements and is destroyed when this
    // method returns.
    const std::unique_ptr<TileRecord> stored = std::move(_stored);
    if (GameStats* stats = Services().gameStats) stats->OnTileRemoved(stored.get());
    // The warehouse's gain first (the flying icon starts from the building still shown), then the
    // grid's loss (the island's view takes the building down).
    _warehouse->AnnounceKept(*stored->BuildingProperties());
    _grid->AnnounceRemoved(*stored);
}

}  // namespace kor
