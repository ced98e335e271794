// The placement of a new building bought in the shop: the first command on the city (CityCommand).
//
// Query: the building fits where the player holds it (the grid's fit test, mirroring included);
// unless it is built at once, the cranes its construction needs are free, or the player agreed to
// hire one, whose gold joins the price; the balance covers the price (the construction cost, or the
// instant one), or the offer the player accepted in the more-cash-or-gold popup, which is paid
// instead.
//
// Execute writes the new building's record with its initial state as the building classes write it
// (constructing, with its construction timer; built at once: the timer already finished), so that a
// building made from the record resumes exactly as one loaded from a save does; pays the price under
// the building's purchase reason; tracks the construction's cranes, counts the purchase and the
// built building in the statistics, and announces the placement with the grid's TileAddedEvent (the
// island's view makes the building's component from the record then).
#pragma once

#include <optional>
#include <string>

#include "city/commands/CityCommand.h"
#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class BuildingProperties;
class CityGrid;
class TileRecord;

class PlaceNewBuilding final : public CityCommand {
public:
    struct Request {
        const BuildingProperties* properties = nullptr;  // not owned (the configuration's)
        GridIndex anchor = GridIndex::Invalid();
        bool mirrored = false;
        // The price the player was shown: the construction cost, or the instant one.
        Currency cost = Currency::Invalid;
        // Built at once: no crane is needed and the construction is finished.
        bool instant = false;
        // Paid for with cash (the building remembers it; statistics and prices count it).
        bool cashBuilding = false;
        // The hire of an extra crane the player agreed to (Invalid: none); paid only when no crane is
        // free.
        Currency craneHire = Currency::Invalid;
        // What the player agreed to pay instead of the price in the more-cash-or-gold popup.
        std::optional<Currencies> payment;
        // The new building's identifier; empty: a new one from the grid.
        std::string uniqueIdentifier;
    };

    // The grid is not owned and outlives the command.
    PlaceNewBuilding(CityGrid& grid, CommandServices services, Request request);

    CommandAnswer Query() const override;

    const Request& GetRequest() const { return _request; }
    CityGrid& Grid() const { return *_grid; }
    // The record the allowed Execute wrote; none before (not owned: the grid's).
    const TileRecord* Placed() const { return _placed; }

    // The reason a purchase is spent under: gold or cash building by the building's normal price,
    // instant or not.
    static CurrenciesSpentReason PurchaseReason(const BuildingProperties& properties, bool instant);

protected:
    CurrenciesSpentReason SpentReason() const override;
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    CityGrid* _grid;  // not owned
    Request _request;
    const TileRecord* _placed = nullptr;
    // The end of a construction that holds cranes (game clock), once Apply wrote it.
    std::optional<double> _construction;
};

}  // namespace kor
