/*
 * Moves a building up one level, either on a timer or at once, and splits the work into a check, a
 * silent write and an announcement. Query answers from the building's condition first, then from
 * cranes and price, and changes nothing. Apply writes the storage and leaves the old level and the
 * end time in _fromLevel and _upgradeEnd; Announce reads both, so it has to run after Apply.
 * Duration and KeyReward look their values up by the level upgraded from, while the statistics
 * count the level reached.
 */
#include "city/commands/UpgradeBuilding.h"

#include <algorithm>
#include <utility>

#include "city/commands/ConvertCurrency.h"
#include "city/commands/CraneSlots.h"
#include "city/tiles/TileRecord.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "economy/statistics/GameStats.h"
#include "foundation/config/Multipliers.h"

namespace kor {

namespace {

// The level is clamped into the list: with three entries, level 5 reads index 2 and level -1 reads
// index 0. The fallback serves only an empty list.
template <class T>
T EntryFor(const std::vector<T>& list, std::int32_t level, T fallback) {
    // Must come before the clamp: for an empty list the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not permit.
    if (list.empty()) return fallback;
    const auto index = std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(list.size()) - 1);
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

UpgradeBuilding::UpgradeBuilding(BuildingTarget target, CommandServices services, Request request)
    : CityCommand(std::move(services)), _target(std::move(target)), _request(std::move(request)) {}

// Indexed by the level upgraded from, so going from level 1 to 2 reads entry 1. An empty list
// gives 0 seconds.
std::int32_t UpgradeBuilding::Duration(const BuildingProperties& properties, std::int32_t level) {
    return EntryFor(properties.UpgradeDurationsSeconds(), level, 0);
}

Currency UpgradeBuilding::KeyReward(const BuildingProperties& properties, std::int32_t level, bool instant,
                                    const Multipliers* multipliers) {
    const Currency reward =
        EntryFor(instant ? properties.UpgradeGoldRewards() : properties.UpgradeCashRewards(), level, Currency::Invalid);
    if (!reward.IsValid() || multipliers == nullptr) return reward;
    const MultiplierType factor = instant ? MultiplierType::UpgradeGoldKeyReward : MultiplierType::UpgradeSilverKeyReward;
    return Currency(reward.Name(), Decimal::Round(reward.Value() * multipliers->GetMultiplier(factor), MidpointRounding::ToEven));
}

// The three tests are independent: a building whose last level is 10 adds to all three counters on
// reaching it.
void UpgradeBuilding::CountCompleted(GameStats& stats, const BuildingProperties& properties, std::int32_t level) {
    if (level == 10) stats.AddNumberOfLevel10Upgrades(1);
    // Without the second condition, a building with a single level would count as fully upgraded
    // as soon as its activation brought it to level 1.
    if (level == properties.MaximumLevel() && properties.MaximumLevel() > 1) stats.AddNumberOfMaxLevelBuildings(1);
    // An activation is no upgrade.
    if (!properties.Activatable() || level > 1) stats.AddNumberOfUpgrades(1);
}

// The order decides the answer when several reasons hold: a building at its last level with a
// conversion running is Busy, not LastLevel.
CommandReason UpgradeBuilding::Eligibility(const BuildingTarget& target) {
    const BuildingProperties* properties = target.Properties();
    if (properties == nullptr) return CommandReason::NotFound;
    // A running upgrade is paid already: a second one would raise the level twice. A conversion
    // replaces the profit the upgrade would restart, and a building under construction or coming
    // down has no upgrade to offer.
    if (target.State() != BuildingState::Normal || target.HasProcess(TileRecord::UpgradeProcessKey) ||
        target.HasProcess(ConvertCurrency::ConversionKey))
        return CommandReason::Busy;
    const std::int32_t level = target.Level();
    // Exempts the activation from the level limit: at level 0 with a maximum of 0, an activatable
    // building is allowed and another one gets LastLevel.
    const bool waitsForActivation = properties->Activatable() && level <= 0;
    if (!waitsForActivation && level >= properties->MaximumLevel()) return CommandReason::LastLevel;
    return CommandReason::Allowed;
}

CommandAnswer UpgradeBuilding::Query() const {
    const CommandReason eligible = Eligibility(_target);
    if (eligible != CommandReason::Allowed) return CommandAnswer::Refuse(eligible);
    const CommandServices& services = Services();
    // The rewards are earned into the game state, and a timed upgrade runs on the game clock.
    if (services.gameState == nullptr ||
        (!_request.instant && (services.timing == nullptr || services.multipliers == nullptr)))
        return CommandAnswer::Refuse(CommandReason::NotFound);
    Currencies price = _request.cost.IsValid() ? Currencies{_request.cost} : Currencies();
    // Without a crane service the timed upgrade is not limited by cranes. A refusal here carries
    // the price without any hire, since none was agreed.
    if (!_request.instant && services.cranes != nullptr &&
        !services.cranes->HasCranesFor(_target.Properties()->UpgradeCranes())) {
        if (!_request.craneHire.IsValid()) return CommandAnswer::Refuse(CommandReason::NoCraneAvailable, price);
        price = price + _request.craneHire;
    }
    // Replaces the whole price, including a hire added just above. It comes after the crane test,
    // so an accepted offer does not stand in for a missing crane hire.
    if (_request.payment) price = *_request.payment;
    Currencies missing = services.gameState->Balance().MissingCurrencies(price);
    if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, price, std::move(missing));
    return CommandAnswer::Allow(std::move(price));
}

CurrenciesSpentReason UpgradeBuilding::SpentReason() const {
    return _request.instant ? CurrenciesSpentReason::BuildingUpgradeInstant : CurrenciesSpentReason::BuildingUpgrade;
}

// Uses the services without testing them again: for a timed upgrade, Query has refused when the
// clock, the multipliers or the game state is absent.
void UpgradeBuilding::Apply(const CommandAnswer& /*answer*/) {
    const CommandServices& services = Services();
    const StorageDictionary& storage = _target.Storage();
    // Read before the write below, because the instant branch overwrites the stored level and
    // Announce still needs the old one.
    _fromLevel = _target.Level();
    if (_request.instant) {
        storage.Set(TileRecord::LevelKey, _fromLevel + 1);
        return;
    }
    // This object lives only for the length of the call. What remains is its serialized form in
    // the storage and its end time in _upgradeEnd.
    const UpspeedableProcess upgrade(*services.timing, *services.multipliers, *services.gameState,
                                     Duration(*_target.Properties(), _fromLevel), CurrenciesSpentReason::SpeedupUpgrade);
    storage.Set(TileRecord::UpgradeProcessKey, upgrade.Serialize());
    _upgradeEnd = upgrade.EndTime();
}

// Works from _fromLevel rather than the target's level, which an instant upgrade has already
// raised.
void UpgradeBuilding::Announce(const CommandAnswer& answer) {
    const BuildingProperties& properties = *_target.Properties();
    const CommandServices& services = Services();
    GameState& state = *services.gameState;
    TileChange change{.kind = _request.instant ? TileChange::Kind::Upgraded : TileChange::Kind::UpgradeStarted,
                      .earned = {},
                      .profitUsedUp = false};
    // The activation gives the experience building the building would have given.
    if (!_request.instant && properties.Activatable() && _fromLevel <= 0 &&
        properties.ConstructionReward().Name() == GameState::XPCurrency && !state.ReachedMaxLevel()) {
        state.EarnCurrencies(properties.ConstructionReward(), CurrenciesEarnedReason::BuildingConstruction,
                             FlyingCurrenciesData(_request.earnSource, 1));
        change.earned.push_back({Currencies{properties.ConstructionReward()}, CurrenciesEarnedReason::BuildingConstruction});
    }
    const Currency reward = KeyReward(properties, _fromLevel, _request.instant, services.multipliers);
    // A zero reward is neither earned nor listed in the change.
    if (reward.IsValid() && reward.Value() > Decimal::Zero) {
        state.EarnCurrencies(reward, CurrenciesEarnedReason::BuildingUpgrade,
                             FlyingCurrenciesData(_request.earnSource, static_cast<std::int32_t>(reward.Value().ToInt64())));
        change.earned.push_back({Currencies{reward}, CurrenciesEarnedReason::BuildingUpgrade});
    }
    // Needs the end time set by Apply. An instant upgrade has no end time and occupies no crane.
    if (!_request.instant && services.cranes != nullptr)
        services.cranes->StartTracking(_target.UniqueIdentifier(), properties.BaseKey(), _upgradeEnd,
                                       properties.UpgradeCranes());
    // A timed upgrade is counted only as started here; CountCompleted is for the moment a level is
    // reached, so calling it now would count the level too early.
    if (services.gameStats != nullptr) {
        if (_request.instant)
            CountCompleted(*services.gameStats, properties, _fromLevel + 1);
        else
            services.gameStats->AddBuildingUpgradeStarted(properties, _fromLevel + 1, answer.price);
    }
    // Comes last, so that the building hears of the change with the complete list of earnings,
    // after they were added to the game state.
    _target.Announce(change);
}

}  // namespace kor
