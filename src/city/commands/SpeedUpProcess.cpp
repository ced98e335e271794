/*
 * Ends a timed process early through the process's own methods: Query prices it, Apply marks it
 * finished and Announce raises its event. The request's process pointer is used unchecked outside
 * Query, so the process must stay alive until Announce returns.
 */
#include "city/commands/SpeedUpProcess.h"

#include <utility>

#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"

namespace kor {

SpeedUpProcess::SpeedUpProcess(CommandServices services, Request request)
    : CityCommand(std::move(services)), _request(std::move(request)) {}

CommandAnswer SpeedUpProcess::Query() const {
    const UpspeedableProcess* process = _request.process;
    // Without a game state there is no balance to test, so the answer is the same as for an absent
    // process.
    if (process == nullptr || !process->CanSpeedup() || Services().gameState == nullptr)
        return CommandAnswer::Refuse(CommandReason::NotFound);
    Currencies price = _request.payment ? *_request.payment : Currencies{process->UpspeedCost()};
    Currencies missing = Services().gameState->Balance().MissingCurrencies(price);
    if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, price, std::move(missing));
    return CommandAnswer::Allow(std::move(price));
}

CurrenciesSpentReason SpeedUpProcess::SpentReason() const {
    return _request.process->SpeedupCurrenciesSpentReason();
}

void SpeedUpProcess::Apply(const CommandAnswer& /*answer*/) {
    _request.process->MarkSpedUp();
    // Serialized after MarkSpedUp, so the owner's dictionary receives the finished process and not
    // the running one.
    if (_request.owner) _request.owner->Set(_request.key, _request.process->Serialize());
}

void SpeedUpProcess::Announce(const CommandAnswer& /*answer*/) { _request.process->AnnounceSpeedup(); }

}  // namespace kor
