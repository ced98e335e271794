/*
 * Finds the land block that owns the requested cell, checks that its chest is there and its land
 * unlocked, and takes the chest through CityLand. Apply collects what changed in _change, and
 * Announce passes it on after the tokens are earned, so Apply must run first.
 */
#include "city/commands/OpenExpansionChest.h"

#include <utility>

#include "city/land/CityLand.h"
#include "economy/state/GameState.h"

namespace kor {

OpenExpansionChest::OpenExpansionChest(CityLand& land, CommandServices services, Request request)
    : CityCommand(std::move(services)), _land(&land), _request(request) {}

CommandAnswer OpenExpansionChest::Query() const {
    const LandBlock* block = _land->BlockForCell(_request.chest);
    const CityGrid* grid = _land->Grid();
    if (block == nullptr || grid == nullptr || !grid->IsWithinBounds(_request.chest))
        return CommandAnswer::Refuse(CommandReason::NotFound);
    // A block that had a chest and now has no index gives AlreadyDone; one whose chest sits at
    // another cell gives NotFound.
    if (block->ChestIndex() != _request.chest) {
        // Its block had a chest and no longer has it: opened.
        return CommandAnswer::Refuse(block->PlacedChest() && !block->ChestIndex() ? CommandReason::AlreadyDone
                                                                                  : CommandReason::NotFound);
    }
    if (_land->ChestOf(*block) == nullptr) return CommandAnswer::Refuse(CommandReason::NotFound);
    if (!grid->Unlocked(_request.chest)) return CommandAnswer::Refuse(CommandReason::LockedCell);
    return CommandAnswer::Allow();
}

void OpenExpansionChest::Apply(const CommandAnswer& /*answer*/) {
    _change = LandChange();
    _land->TakeChest(*_land->BlockForCell(_request.chest), _change);
}

void OpenExpansionChest::Announce(const CommandAnswer& /*answer*/) {
    // A request with zero or negative tokens still opens the chest but earns nothing.
    if (GameState* state = Services().gameState; state != nullptr && _request.tokens > 0)
        state->EarnCurrencies(Currency::TokenCurrency(Decimal(_request.tokens)), CurrenciesEarnedReason::ExpansionChest,
                              {_request.earnSource, 1});
    _land->Announce(_change);
}

}  // namespace kor
