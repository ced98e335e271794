// The purchase of a land block in the buy popup (opened from the block's buy sign or its chest), in
// the currency the player chose there.
//
// Query: the block exists (NotFound), is not bought yet (AlreadyDone) and can be bought now
// (NotAvailable: no bought land beside it); the price is the block's price in the chosen currency
// alone ("Cash" or "Gold"; another name is NotFound), or the offer the player took in the
// more-cash-or-gold popup instead; the balance covers it, or the answer says what is missing. A
// block's price is fixed the first time it is asked for: the query says what fixing it gives, the
// purchase fixes it.
//
// Execute pays under Expansion, unlocks the block in the land model (its cells and its stored state,
// the gold-price counter moved by the chosen currency, the neighbours' signs and chests placed and
// automatic neighbours unlocked in turn, its scenery cleared; see CityLand), counts the purchase
// (with gold when the payment held gold, else with cash when it held cash) and the land bought in the
// statistics, and announces the land's change once (its view shows the new land and clears the
// scenery with its dust).
#pragma once

#include <optional>
#include <string>

#include "city/commands/CityCommand.h"
#include "city/land/LandChange.h"
#include "currency/Currencies.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class CityLand;

class BuyLand final : public CityCommand {
public:
    struct Request {
        GridIndex block = GridIndex::Invalid();  // in blocks
        std::string currency;
        // What the player agreed to pay instead in the more-cash-or-gold popup.
        std::optional<Currencies> payment;
    };

    // The land is not owned and outlives the command.
    BuyLand(CityLand& land, CommandServices services, Request request);

    CommandAnswer Query() const override;
    const Request& GetRequest() const { return _request; }

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::Expansion; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    CityLand* _land;  // not owned
    Request _request;
    LandChange _change;
};

}  // namespace kor
