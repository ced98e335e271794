// Taking a building from the warehouse and placing it on the island (CityCommand): a building the
// player stored earlier comes back finished at its level; a new one (a reward, a deal, an offer, a
// landmark bought) is constructed as a bought one is.
//
// Query: the warehouse entry is there with its configuration; the building fits where the player
// holds it, mirroring included; a new one finds the cranes its construction needs free, or the
// player agreed to hire one, whose gold is the price; the balance covers it. A stored one needs no
// crane and costs nothing.
//
// Execute writes the record with the state the building classes give a building placed from the
// warehouse (stored: finished, at its level; new: constructing, with its construction timer) and
// takes the entry out of the warehouse, both before anything is announced; pays the hire under
// CraneHire; tracks the construction's cranes; counts the building in the statistics; announces the
// placement with the grid's TileAddedEvent (the island's view makes the component from the record)
// and the warehouse the entry it lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "city/commands/CityCommand.h"
#include "currency/Currency.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class CityGrid;
class TileRecord;
class WarehouseStock;

class PlaceFromWarehouse final : public CityCommand {
public:
    struct Request {
        // The entry: its position in the new list (`newBuilding`) or in the stored list.
        std::int32_t index = -1;
        bool newBuilding = false;
        GridIndex anchor = GridIndex::Invalid();
        bool mirrored = false;
        // The hire of an extra crane the player agreed to (Invalid: none); paid only when a new
        // building finds no crane free.
        Currency craneHire = Currency::Invalid;
        // The placed building's identifier; empty: a new one from the grid.
        std::string uniqueIdentifier;
    };

    // The grid and the warehouse are not owned and outlive the command.
    PlaceFromWarehouse(CityGrid& grid, WarehouseStock& warehouse, CommandServices services, Request request);

    CommandAnswer Query() const override;

    const Request& GetRequest() const { return _request; }
    // The record the allowed Execute wrote; none before (not owned: the grid's).
    const TileRecord* Placed() const { return _placed; }

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::CraneHire; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    CityGrid* _grid;             // not owned
    WarehouseStock* _warehouse;  // not owned
    Request _request;
    const TileRecord* _placed = nullptr;
    // The end of a construction that holds cranes (game clock), once Apply wrote it.
    std::optional<double> _construction;
};

}  // namespace kor
