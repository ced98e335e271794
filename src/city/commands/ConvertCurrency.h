// A currency conversion on a commercial building (CityCommand): the player pays the conversion's
// source amounts, and the building runs the conversion in place of its profit period; when its time
// is up the converted amount waits on the building to be collected.
//
// Query: the conversion and the building are there (NotFound); no conversion runs on the building
// yet (Busy: a second one would replace the first after both were paid); the balance covers the
// source amounts, or the offer the player accepted in the more-cash-or-gold popup, which is paid
// instead (NotEnoughCurrency).
//
// Execute writes the conversion into the building's state first: a profit still waiting is taken
// out whole (the conversion's yield will wait in its place, so it is never lost), the profit period
// is dropped, and the conversion's process is stored (the source amounts, the target amounts times
// the building's factor, the configured duration). Then it pays under CurrencyConversion, earns the
// waiting profit's taps with their reason and counts them as collected, counts the conversion, and
// announces ConversionStarted.
#pragma once

#include <optional>
#include <string_view>

#include "city/commands/BuildingTarget.h"
#include "city/commands/CityCommand.h"
#include "city/commands/CollectProfit.h"
#include "currency/Currencies.h"

namespace kor {

class BuildingProperties;
class CurrencyConversionProperties;

class ConvertCurrency final : public CityCommand {
public:
    // Where a commercial building keeps its running conversion in its own dictionary.
    static constexpr std::string_view ConversionKey = "CurrencyConversion";

    struct Request {
        // Not owned: the configuration keeps it for the whole game.
        const CurrencyConversionProperties* conversion = nullptr;
        // What the player agreed to pay instead of the price in the more-cash-or-gold popup.
        std::optional<Currencies> payment;
        // What a collected waiting profit flies from on the screen (the building's component; not
        // owned, never read).
        const void* earnSource = nullptr;
    };

    ConvertCurrency(BuildingTarget target, CommandServices services, Request request);

    CommandAnswer Query() const override;

    // What a conversion to `toCurrency` yields on the building: every amount times the building's
    // conversion factor (the single-precision factor taken to 7 significant digits, so a factor like
    // 1.1 stays exact), rounded to a whole number with halves to even. A building without commercial
    // configuration converts at 1.
    static Currencies Yield(const BuildingProperties* building, const Currencies& toCurrency);

protected:
    CurrenciesSpentReason SpentReason() const override { return CurrenciesSpentReason::CurrencyConversion; }
    void Apply(const CommandAnswer& answer) override;
    void Announce(const CommandAnswer& answer) override;

private:
    BuildingTarget _target;
    Request _request;
    CollectProfit::Taps _collected;
    Currencies _yield;
};

}  // namespace kor
