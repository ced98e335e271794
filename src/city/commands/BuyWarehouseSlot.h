// The purchase of the warehouse's next slot, as its confirmation dialog asks for it.
//
// Query: a slot is left to buy (NotAvailable once every configured slot is bought); the slot the
// dialog offered is still the next one (AlreadyDone: another dialog, or a late top-up of one, bought
// it meanwhile); the price is the next slot's cash price as it stands now, or the offer the player
// took in the more-cash-or-gold popup instead; the balance covers it, or the answer says what is
// missing.
//
// Execute pays under BuildingWarehouse, adds the slot to the warehouse and its save, and announces
// it once.
#pragma once

#include <cstdint>
#include <optional>

#include "city/commands/CityCommand.h"
#include "currency/Currencies.h"

namespace kor {

class WarehouseSlots;

class BuyWarehouseSlot final : public CityCommand {
public:
    struct Request {
        // The slots bought when the dialog was opened: it offered slot number slotsWhenAsked + 1.
        std::int32_t slotsWhenAsked = 0;
        // What the player agreed to pay instead in the more-cash-or-gold popup.
        std::optional<Currencies> payment;
    };

    // The slots are not owned and outlive the command.
    BuyWarehouseSlot(WarehouseSlots& slots, CommandServices services, Request request);

    CommandAnswer Query() const override;

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::BuildingWarehouse; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    WarehouseSlots* _slots;  // not owned
    Request _request;
};

}  // namespace kor
