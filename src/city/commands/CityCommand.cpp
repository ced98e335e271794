#include "city/commands/CityCommand.h"

#include <stdexcept>

#include "economy/state/GameState.h"

namespace kor {

CommandAnswer CityCommand::Execute() {
    CommandAnswer answer = Query();
    if (!answer.Allowed()) return answer;
    if (!answer.price.IsEmpty() && _services.gameState == nullptr)
        return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, answer.price, answer.price);
    Apply(answer);
    // Nothing has run since the query found the price covered, so the spend pays at once.
    if (!answer.price.IsEmpty() && !_services.gameState->SpendCurrencies(answer.price, 0, false, SpentReason()))
        throw std::logic_error("A command's price covered by its query could not be paid");
    Announce(answer);
    if (_services.requestSave) _services.requestSave();
    return answer;
}

}  // namespace kor
