#include "city/commands/BuyWarehouseSlot.h"

#include <utility>

#include "city/commands/WarehouseSlots.h"
#include "economy/state/GameState.h"

namespace kor {

BuyWarehouseSlot::BuyWarehouseSlot(WarehouseSlots& slots, CommandServices services, Request request)
    : CityCommand(std::move(services)), _slots(&slots), _request(std::move(request)) {}

CommandAnswer BuyWarehouseSlot::Query() const {
    // A slot bought since the dialog opened is the one it offered (by another dialog, or a late
    // top-up of this one): that dialog's price is for a slot that has gone.
    if (_request.slotsWhenAsked != _slots->UnlockedSlots()) return CommandAnswer::Refuse(CommandReason::AlreadyDone);
    const std::optional<std::int32_t> next = _slots->NextSlotPrice();
    if (!next) return CommandAnswer::Refuse(CommandReason::NotAvailable);
    Currencies price = _request.payment ? *_request.payment
                                        : Currencies("Cash", Decimal(static_cast<long long>(*next)));
    const GameState* state = Services().gameState;
    Currencies missing = state != nullptr ? state->Balance().MissingCurrencies(price) : price;
    if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, price, std::move(missing));
    return CommandAnswer::Allow(std::move(price));
}

void BuyWarehouseSlot::Apply(const CommandAnswer& /*answer*/) { _slots->AddSlot(); }

void BuyWarehouseSlot::Announce(const CommandAnswer& /*answer*/) { _slots->AnnounceSlotAdded(); }

}  // namespace kor
