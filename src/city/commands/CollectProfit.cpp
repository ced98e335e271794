/*
 * Takes one tap out of a building's stored profit and books it as earned. Query only reads; Apply
 * takes the tap through Take and keeps it in _taken, which Announce hands to Book, so Announce
 * relies on Apply having run. Take and Book are static, and ConvertCurrency uses the same pair to
 * empty a waiting profit before a conversion.
 */
#include "city/commands/CollectProfit.h"

#include <memory>
#include <utility>

#include "city/profit/ProfitCollectBehaviour.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"

namespace kor {

CollectProfit::CollectProfit(BuildingTarget target, CommandServices services, const void* earnSource)
    : CityCommand(std::move(services)), _target(std::move(target)), _earnSource(earnSource) {}

CommandAnswer CollectProfit::Query() const {
    if (_target.Properties() == nullptr || Services().gameState == nullptr)
        return CommandAnswer::Refuse(CommandReason::NotFound);
    if (_target.State() != BuildingState::Normal) return CommandAnswer::Refuse(CommandReason::Busy);
    const std::unique_ptr<ProfitCollectBehaviour> waiting = ProfitCollectBehaviour::ReadFrom(_target.Storage());
    if (waiting == nullptr || !waiting->CanCollect()) return CommandAnswer::Refuse(CommandReason::NotFound);
    return CommandAnswer::Allow();
}

CollectProfit::Taps CollectProfit::Take(const StorageDictionary& building, bool all) {
    Taps taps;
    const std::unique_ptr<ProfitCollectBehaviour> waiting = ProfitCollectBehaviour::ReadFrom(building);
    if (waiting == nullptr) return taps;
    // With three units left, `all` pushes three earnings and breaks on the fourth check; without
    // it the loop ends after one.
    do {
        if (!waiting->CanCollect()) break;
        const CurrenciesEarnedReason reason = waiting->CurrenciesEarnedReason();
        taps.earned.push_back({waiting->Collect(), reason});
    } while (all);
    // A stored profit that has nothing left to collect also counts as used up here, with no
    // earnings.
    taps.usedUp = all || !waiting->CanCollect();
    ProfitCollectBehaviour::WriteTo(building, taps.usedUp ? nullptr : waiting.get());
    return taps;
}

void CollectProfit::Book(const Taps& taps, GameState& state, GameStats* stats, const void* earnSource) {
    for (const TileChange::Earning& tap : taps.earned) {
        state.EarnCurrencies(tap.currencies, tap.reason, FlyingCurrenciesData(earnSource, 1));
        if (stats != nullptr) stats->AddProfitCollected(tap.currencies);
    }
    // Counted once per profit, not per tap: three taps that empty it add three amounts above but
    // one collection here.
    if (taps.usedUp && stats != nullptr) stats->AddTimesCollected();
}

void CollectProfit::Apply(const CommandAnswer& /*answer*/) { _taken = Take(_target.Storage(), false); }

void CollectProfit::Announce(const CommandAnswer& /*answer*/) {
    Book(_taken, *Services().gameState, Services().gameStats, _earnSource);
    _target.Announce({.kind = TileChange::Kind::ProfitCollected, .earned = _taken.earned, .profitUsedUp = _taken.usedUp});
}

}  // namespace kor
