// Storing a placed building in the warehouse (CityCommand): the player takes it off the map and
// keeps it, with its level, to place it again later.
//
// Query: the building is there and may be stored (its configuration is movable); it is not under
// construction, waiting for its opening or coming down (Busy); the warehouse has a vacant unlocked
// slot. Storing is free.
//
// Execute writes the stored entry into the warehouse (level and cash flag from the record) and takes
// the record off the grid with its save entry, both before anything is announced; then the
// statistics count the building's removal, the warehouse announces the building it gained (the
// HUD's count follows) and the grid announces its loss (TileRemovedEvent: the island's view takes
// the component down, giving back what the building held).
#pragma once

#include <memory>
#include <string>

#include "city/commands/CityCommand.h"

namespace kor {

class CityGrid;
class TileRecord;
class WarehouseStock;

class StoreBuilding final : public CityCommand {
public:
    // The grid and the warehouse are not owned and outlive the command.
    StoreBuilding(CityGrid& grid, WarehouseStock& warehouse, CommandServices services, std::string uniqueIdentifier);
    ~StoreBuilding() override;
    StoreBuilding(StoreBuilding&&) noexcept;
    StoreBuilding& operator=(StoreBuilding&&) noexcept;

    CommandAnswer Query() const override;

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Unknown; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    CityGrid* _grid;             // not owned
    WarehouseStock* _warehouse;  // not owned
    std::string _uniqueIdentifier;
    // The record Apply took off, alive until its removal is announced.
    std::unique_ptr<TileRecord> _stored;
};

}  // namespace kor
