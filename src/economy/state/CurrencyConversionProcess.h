// The timed currency conversion a commercial building runs: what the player paid, what the player
// collects when the time is up (already multiplied by the building's factor and rounded), and the
// process itself, which gold or a rewarded video can finish early. Kept and stored by its building.
#pragma once

#include <string_view>

#include "currency/Currencies.h"
#include "economy/state/UpspeedableProcess.h"

namespace kor {

class CurrencyConversionProcess final : public UpspeedableProcess {
public:
    static constexpr std::string_view FromCurrenciesKey = "FromCurrencies";
    static constexpr std::string_view ToCurrenciesKey = "ToCurrencies";

    // Starts now; a paid speed-up books its gold with the reason Unknown.
    CurrencyConversionProcess(const Timing& timing, const Multipliers& multipliers, GameState& gameState,
                              Currencies fromCurrencies, Currencies toCurrencies, double duration);
    // Restores the process; a missing collection restores empty. A stored amount that is not a
    // decimal is an error.
    CurrencyConversionProcess(const StorageDictionary& storage, const Timing& timing, const Multipliers& multipliers,
                              GameState& gameState);

    const Currencies& FromCurrencies() const { return _fromCurrencies; }
    const Currencies& ToCurrencies() const { return _toCurrencies; }

    // The process's keys followed by the two collections.
    StorageDictionary Serialize() const override;

private:
    static Currencies ReadCurrencies(const StorageDictionary& storage, std::string_view key);

    Currencies _fromCurrencies;
    Currencies _toCurrencies;
};

}  // namespace kor
