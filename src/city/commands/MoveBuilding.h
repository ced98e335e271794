// Moving a placed building to another spot, mirrored or not (CityCommand). The building may be on
// its cells or lifted off them (the build mode lifts it while the player drags it; until it is put
// down the save keeps it at its home cell).
//
// Query: the building is there and may move (its configuration is movable); its footprint fits at
// the new anchor as it will be mirrored, its own cells counting as free. A move is free.
//
// Execute puts the record down at the new anchor with the new mirroring and writes its one entry
// into the save under the new anchor (the old key goes), with the road check of its new place; the
// statistics count its removal from where it stood (when it stood on the grid) and its placement
// where it lands, and TileMovedEvent announces it (the island's view moves the component then).
#pragma once

#include <string>

#include "city/commands/CityCommand.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class CityGrid;
class TileRecord;

class MoveBuilding : public CityCommand {
public:
    struct Request {
        // The building's unique identifier.
        std::string uniqueIdentifier;
        GridIndex anchor = GridIndex::Invalid();
        bool mirrored = false;
    };

    // The grid is not owned and outlives the command.
    MoveBuilding(CityGrid& grid, CommandServices services, Request request);

    CommandAnswer Query() const override;

    const Request& GetRequest() const { return _request; }
    // The record the allowed Execute moved; none before (not owned: the grid's).
    const TileRecord* Moved() const { return _moved; }

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Unknown; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    CityGrid* _grid;  // not owned
    Request _request;
    const TileRecord* _moved = nullptr;
    // Where the record stood when Apply took it (invalid: it was lifted, its removal counted then).
    GridIndex _from = GridIndex::Invalid();
};

}  // namespace kor
