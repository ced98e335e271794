// The building that gives jobs: its current employees and jobs, whose changes move its island's
// employees and jobs, and the currency conversion it can run instead of producing profit.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "buildings/KorBuilding.h"
#include "economy/CommercialBuildingProperties.h"
#include "economy/Currencies.h"
#include "economy/CurrencyConversionProcess.h"
#include "economy/CurrencyConversionProperties.h"
#include "foundation/Event.h"

namespace kor {

class GameState;
class GameStats;
class Multipliers;
class Timing;

class KorCommercialBuilding : public KorBuilding {
public:
    // The building's storage key of a running conversion.
    static constexpr std::string_view CurrencyConversionKey = "CurrencyConversion";

    using CurrencyConversionStateChangedEventHandler = Callback<void(bool active)>;

    // The game's collaborators a conversion is started with (not owned; the game outlives its
    // islands' buildings). Until they are set no conversion can start.
    void InitializeCurrencyConversion(const Timing& timing, const Multipliers& multipliers, GameState& gameState,
                                      GameStats& gameStats);

    // The tile's properties as commercial properties; none when the tile has no such configuration.
    const CommercialBuildingProperties* CommercialProperties() const {
        return dynamic_cast<const CommercialBuildingProperties*>(Properties());
    }

    std::int32_t Employees() const override { return _currentEmployees; }
    // Stores the count and reports a change to the island's employees.
    void SetEmployees(std::int32_t employees);
    // The building's jobs.
    std::int32_t MaxEmployees() const override { return _currentMaxEmployees; }
    // Stores the count and reports a change to the island's jobs.
    void SetMaxEmployees(std::int32_t maxEmployees);

    // ---- Currency conversion
    // The running conversion, or none.
    kor::CurrencyConversionProcess* CurrencyConversionProcess() const { return _currencyConversionProcess.get(); }

    // A new collection: every amount of toCurrency times this building's conversion factor (the
    // single-precision factor taken to 7 significant digits), rounded to a whole number with halves
    // to even. A building without commercial configuration converts at the configured default, 1.
    Currencies ApplyMultiplierToCurrencyConversion(const Currencies& toCurrency) const;

    // Pays the conversion's price (reason CurrencyConversion). Once paid (at once, or later when the
    // more-cash-or-gold popup completes the purchase) the conversion runs here: the process of the
    // configured price, the multiplied yield and the configured duration is kept, the conversion is
    // counted in the statistics and CurrencyConversionStateChangedEvent is raised with true. When the
    // price is not paid nothing else happens; so too when the building is gone by the time it is.
    // properties: not owned; the configuration keeps it for the whole game.
    void StartCurrencyConversion(const CurrencyConversionProperties& properties);

    // Raised with true when a conversion starts.
    Event<void(bool active)> CurrencyConversionStateChangedEvent;

private:
    void OnCurrencyConversionPaid(const CurrencyConversionProperties& properties);

    std::int32_t _currentEmployees = 0;
    std::int32_t _currentMaxEmployees = 0;

    const Timing* _timing = nullptr;            // not owned
    const Multipliers* _multipliers = nullptr;  // not owned
    GameState* _gameState = nullptr;            // not owned
    GameStats* _gameStats = nullptr;            // not owned
    std::unique_ptr<kor::CurrencyConversionProcess> _currencyConversionProcess;
};

}  // namespace kor
