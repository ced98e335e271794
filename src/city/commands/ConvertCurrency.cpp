/*
 * Starts a currency conversion on a building and clears its waiting profit in the same step. Query
 * settles the price, Apply rewrites the building's storage and leaves _collected and _yield
 * behind, and Announce, after the payment, books the one and counts the other. Apply and Announce
 * dereference pointers that Query tested, so they may run only once it has allowed the command.
 */
#include "city/commands/ConvertCurrency.h"

#include <utility>

#include "city/tiles/TileRecord.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/state/CurrencyConversionProcess.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"

namespace kor {

ConvertCurrency::ConvertCurrency(BuildingTarget target, CommandServices services, Request request)
    : CityCommand(std::move(services)), _target(std::move(target)), _request(std::move(request)) {}

Currencies ConvertCurrency::Yield(const BuildingProperties* building, const Currencies& toCurrency) {
    // The cast gives null both for a null building and for one that is not commercial; either way
    // the factor is 1.
    const auto* commercial = dynamic_cast<const CommercialBuildingProperties*>(building);
    const Decimal factor = commercial != nullptr ? Decimal::FromFloat(commercial->CurrencyConversionMultiplier())
                                                 : Decimal(1);
    // An amount of 5 at factor 1.3 makes 6.5 and yields 6; at 1.1 it makes 5.5 and yields 6 as
    // well.
    return (toCurrency * factor).Round(RoundingMethod::Nearest, 0);
}

CommandAnswer ConvertCurrency::Query() const {
    const CommandServices& services = Services();
    if (_request.conversion == nullptr || _target.Properties() == nullptr || services.gameState == nullptr ||
        services.timing == nullptr || services.multipliers == nullptr)
        return CommandAnswer::Refuse(CommandReason::NotFound);
    // A cancelled one only waits for the building's loop to drop it.
    if (_target.HasLiveProcess(ConversionKey)) return CommandAnswer::Refuse(CommandReason::Busy);
    Currencies price = _request.payment ? *_request.payment : _request.conversion->FromCurrency();
    // The waiting profit does not count towards the price: with 80 in the balance, 50 waiting and
    // a price of 100, the answer is a refusal with 20 missing.
    Currencies missing = services.gameState->Balance().MissingCurrencies(price);
    if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, price, std::move(missing));
    return CommandAnswer::Allow(std::move(price));
}

void ConvertCurrency::Apply(const CommandAnswer& /*answer*/) {
    const CommandServices& services = Services();
    const StorageDictionary& storage = _target.Storage();
    _collected = CollectProfit::Take(storage, true);
    storage.Remove(TileRecord::ProfitProcessKey);
    _yield = Yield(_target.Properties(), _request.conversion->ToCurrency());
    // The process gets the configured source amounts even when _request.payment is what the player
    // pays.
    const CurrencyConversionProcess conversion(*services.timing, *services.multipliers, *services.gameState,
                                               _request.conversion->FromCurrency(), _yield,
                                               _request.conversion->Duration());
    storage.Set(ConversionKey, conversion.Serialize());
}

void ConvertCurrency::Announce(const CommandAnswer& /*answer*/) {
    const CommandServices& services = Services();
    CollectProfit::Book(_collected, *services.gameState, services.gameStats, _request.earnSource);
    if (services.gameStats != nullptr)
        services.gameStats->AddCurrencyConversion(_request.conversion->FromCurrency(), _yield);
    _target.Announce(
        {.kind = TileChange::Kind::ConversionStarted, .earned = _collected.earned, .profitUsedUp = _collected.usedUp});
}

}  // namespace kor
