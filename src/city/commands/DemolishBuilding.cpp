/*
 * Puts a building into demolition by writing a state and a timed process into its storage. Query's
 * null tests cover the pointers that Apply dereferences. The building is not removed here:
 * Announce only tells that its demolition has started.
 */
#include "city/commands/DemolishBuilding.h"

#include <cstdint>
#include <utility>

#include "city/commands/ConvertCurrency.h"
#include "city/tiles/TileRecord.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/UpspeedableProcess.h"

namespace kor {

DemolishBuilding::DemolishBuilding(BuildingTarget target, CommandServices services)
    : CityCommand(std::move(services)), _target(std::move(target)) {}

CommandAnswer DemolishBuilding::Query() const {
    const CommandServices& services = Services();
    const BuildingProperties* properties = _target.Properties();
    if (properties == nullptr || services.timing == nullptr || services.multipliers == nullptr ||
        services.gameState == nullptr)
        return CommandAnswer::Refuse(CommandReason::NotFound);
    if (!properties->Destructible()) return CommandAnswer::Refuse(CommandReason::Indestructible);
    // This asks HasProcess, where ConvertCurrency's own query asks HasLiveProcess and lets a
    // cancelled conversion pass.
    if (_target.State() != BuildingState::Normal || _target.HasProcess(ConvertCurrency::ConversionKey))
        return CommandAnswer::Refuse(CommandReason::Busy);
    return CommandAnswer::Allow();
}

void DemolishBuilding::Apply(const CommandAnswer& /*answer*/) {
    const CommandServices& services = Services();
    const StorageDictionary& storage = _target.Storage();
    // The state is stored as a 32-bit integer, so renumbering BuildingState would change what
    // existing saves mean.
    storage.Set(TileRecord::StateKey, static_cast<std::int32_t>(BuildingState::Demolishing));
    const UpspeedableProcess demolition(*services.timing, *services.multipliers, *services.gameState,
                                        _target.Properties()->DemolishDurationSeconds(),
                                        CurrenciesSpentReason::SpeedupDemolish);
    storage.Set(TileRecord::DemolishProcessKey, demolition.Serialize());
    // Cancelled within the same silent step, so no save can hold the demolition beside a live
    // upgrade.
    if (_target.HasLiveProcess(TileRecord::UpgradeProcessKey)) _target.CancelProcess(TileRecord::UpgradeProcessKey);
}

void DemolishBuilding::Announce(const CommandAnswer& /*answer*/) {
    // Apply takes no waiting profit, so there are no earnings to report.
    _target.Announce({.kind = TileChange::Kind::DemolitionStarted, .earned = {}, .profitUsedUp = false});
}

}  // namespace kor
