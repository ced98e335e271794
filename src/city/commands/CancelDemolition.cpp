/*
 * Stops a running demolition by flagging its stored process as cancelled, then tells the
 * building's follower.
 */
#include "city/commands/CancelDemolition.h"

#include <utility>

#include "city/tiles/TileRecord.h"

namespace kor {

CancelDemolition::CancelDemolition(BuildingTarget target, CommandServices services)
    : CityCommand(std::move(services)), _target(std::move(target)) {}

CommandAnswer CancelDemolition::Query() const {
    // The state alone is not enough: cancelling leaves it at Demolishing until the building moves
    // on, so the live-process check is what refuses a second cancel in between.
    if (_target.Properties() == nullptr || _target.State() != BuildingState::Demolishing ||
        !_target.HasLiveProcess(TileRecord::DemolishProcessKey))
        return CommandAnswer::Refuse(CommandReason::NotFound);
    return CommandAnswer::Allow();
}

void CancelDemolition::Apply(const CommandAnswer& /*answer*/) {
    _target.CancelProcess(TileRecord::DemolishProcessKey);
}

void CancelDemolition::Announce(const CommandAnswer& /*answer*/) {
    _target.Announce({.kind = TileChange::Kind::DemolitionCancelled, .earned = {}, .profitUsedUp = false});
}

}  // namespace kor
