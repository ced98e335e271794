/*
 * Checks a land purchase against the land model and the balance, then unlocks the block and
 * reports it. Query only peeks at the price, so it can be asked repeatedly without changing
 * anything; Apply fixes the price and collects the effects in _change. Announce reads that same
 * _change, so it must come after Apply.
 */
#include "city/commands/BuyLand.h"

#include <stdexcept>
#include <utility>

#include "city/land/CityLand.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"

namespace kor {

BuyLand::BuyLand(CityLand& land, CommandServices services, Request request)
    : CityCommand(std::move(services)), _land(&land), _request(std::move(request)) {}

CommandAnswer BuyLand::Query() const {
    const LandBlock* block = _land->GetBlock(_request.block.u, _request.block.v);
    if (block == nullptr || (_request.currency != "Cash" && _request.currency != "Gold"))
        return CommandAnswer::Refuse(CommandReason::NotFound);
    if (block->Unlocked()) return CommandAnswer::Refuse(CommandReason::AlreadyDone);
    if (!block->CanUnlock()) return CommandAnswer::Refuse(CommandReason::NotAvailable);
    Currencies price(_request.currency, _land->Prices().Peek(*block).GetValue(_request.currency));
    // The agreed payment replaces the whole price, yet the request's currency must still be Cash
    // or Gold.
    if (_request.payment) price = *_request.payment;
    const GameState* state = Services().gameState;
    // Without a game state the entire price counts as missing, so anything but an empty price is
    // refused.
    Currencies missing = state != nullptr ? state->Balance().MissingCurrencies(price) : price;
    if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, price, std::move(missing));
    return CommandAnswer::Allow(std::move(price));
}

void BuyLand::Apply(const CommandAnswer& /*answer*/) {
    LandBlock& block = *_land->GetBlock(_request.block.u, _request.block.v);
    // The price the query read, fixed now; the gold-price counter moves by the currency chosen.
    const Currencies chosen(_request.currency, _land->Prices().Fix(block).GetValue(_request.currency));
    _change = LandChange();
    // The query found the block buyable and nothing has run since.
    if (!_land->Unlock(block, chosen, _change)) throw std::logic_error("A land block that could be bought was not unlocked");
}

void BuyLand::Announce(const CommandAnswer& answer) {
    if (GameStats* stats = Services().gameStats) {
        stats->AddNumberOfExpansionsPurchased(1);
        if (answer.price.ContainsPositive("Gold")) {
            stats->AddNumberOfExpansionsPurchasedWithGold(1);
        } else if (answer.price.ContainsPositive("Cash")) {
            stats->AddNumberOfExpansionsPurchasedWithCash(1);
        }
        // Counted before the land's announcement, so its listeners find the statistics up to date.
        _land->Count(_change, *stats, true);
    }
    _land->Announce(_change);
}

}  // namespace kor
