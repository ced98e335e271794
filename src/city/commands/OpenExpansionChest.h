// Opening an expansion chest: a chest of a land block pays tokens once its land is bought.
//
// Query: a chest of the island's land stands at the cell (NotFound), it is its block's chest and
// still there (AlreadyDone once opened), and its land is bought (LockedCell: the view offers the
// land instead). Opening costs nothing.
//
// Execute takes the chest off the grid and its block in the model (its save entry and its block's
// "ChestIndex" go; "PlacedChest" stays, so the block never gets another), earns the tokens the view
// drew under ExpansionChest (their icons fly from the chest), and announces the land's change once:
// the chest's view plays its opening and the coins, then leaves.
#pragma once

#include <cstdint>

#include "city/commands/CityCommand.h"
#include "city/land/LandChange.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class CityLand;

class OpenExpansionChest final : public CityCommand {
public:
    struct Request {
        GridIndex chest = GridIndex::Invalid();
        // The tokens it pays (drawn by its view between the chest's bounds).
        std::int32_t tokens = 0;
        // Where the tokens' icons start: the chest's view (not owned, never dereferenced).
        const void* earnSource = nullptr;
    };

    // The land is not owned and outlives the command.
    OpenExpansionChest(CityLand& land, CommandServices services, Request request);

    CommandAnswer Query() const override;

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Unknown; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    CityLand* _land;  // not owned
    Request _request;
    LandChange _change;
};

}  // namespace kor
