#include "buildings/KorCommercialBuilding.h"

#include "engine/core/Log.h"

#include <stdexcept>

#include "economy/GameState.h"
#include "economy/GameStats.h"
#include "economy/KorIslandState.h"
#include "engine/core/Handle.h"

namespace kor {

void KorCommercialBuilding::InitializeCurrencyConversion(const Timing& timing, const Multipliers& multipliers,
                                                         GameState& gameState, GameStats& gameStats) {
    _timing = &timing;
    _multipliers = &multipliers;
    _gameState = &gameState;
    _gameStats = &gameStats;
}

void KorCommercialBuilding::SetEmployees(std::int32_t employees) {
    const std::int32_t difference = employees - _currentEmployees;
    _currentEmployees = employees;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddEmployees(difference);
}

void KorCommercialBuilding::SetMaxEmployees(std::int32_t maxEmployees) {
    const std::int32_t difference = maxEmployees - _currentMaxEmployees;
    _currentMaxEmployees = maxEmployees;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddJobs(difference);
}

Currencies KorCommercialBuilding::ApplyMultiplierToCurrencyConversion(const Currencies& toCurrency) const {
    const CommercialBuildingProperties* properties = CommercialProperties();
    // Taking the float to 7 significant digits first keeps factors like 1.1 exact instead of
    // multiplying by their binary approximation.
    const Decimal factor = properties != nullptr ? Decimal::FromFloat(properties->CurrencyConversionMultiplier())
                                                 : Decimal(1);
    return (toCurrency * factor).Round(RoundingMethod::Nearest, 0);
}

void KorCommercialBuilding::StartCurrencyConversion(const CurrencyConversionProperties& properties) {
    if (_gameState == nullptr)
        throw std::logic_error("A currency conversion started before the building knew its game");
    // One conversion at a time: a second one would replace the first after both were paid and lose
    // the first yield. The held process goes only once its yield is collected (or it is cancelled).
    if (_currencyConversionProcess != nullptr && !_currencyConversionProcess->Cancelled()) {
        engine::Log::Warning("A currency conversion is already running on this building");
        return;
    }
    // The more-cash-or-gold popup may report the purchase after this building is gone: the weak
    // handle then drops the report instead of reaching a destroyed building.
    const engine::Handle<KorCommercialBuilding> self(this);
    const CurrencyConversionProperties* conversion = &properties;
    _gameState->SpendCurrencies(properties.FromCurrency(), CurrenciesSpentReason::CurrencyConversion,
                                [self, conversion](bool success, const Currencies&) {
                                    if (success && self) self->OnCurrencyConversionPaid(*conversion);
                                });
}

void KorCommercialBuilding::OnCurrencyConversionPaid(const CurrencyConversionProperties& properties) {
    Currencies toCurrencies = ApplyMultiplierToCurrencyConversion(properties.ToCurrency());
    _currencyConversionProcess = std::make_unique<kor::CurrencyConversionProcess>(
        *_timing, *_multipliers, *_gameState, properties.FromCurrency(), toCurrencies, properties.Duration());
    _gameStats->AddCurrencyConversion(properties.FromCurrency(), toCurrencies);
    CurrencyConversionStateChangedEvent.Invoke(true);
}

}  // namespace kor
