/*
 * Adds the paid and the resulting currencies to a timed process that can be sped up. One
 * constructor starts a new conversion, the other rebuilds it from what Serialize wrote, so both
 * sides must use the same two keys.
 */
#include "economy/state/CurrencyConversionProcess.h"

#include <utility>

namespace kor {

CurrencyConversionProcess::CurrencyConversionProcess(const Timing& timing, const Multipliers& multipliers,
                                                     GameState& gameState, Currencies fromCurrencies,
                                                     Currencies toCurrencies, double duration)
    : UpspeedableProcess(timing, multipliers, gameState, duration, CurrenciesSpentReason::Unknown),
      _fromCurrencies(std::move(fromCurrencies)),
      _toCurrencies(std::move(toCurrencies)) {}

CurrencyConversionProcess::CurrencyConversionProcess(const StorageDictionary& storage, const Timing& timing,
                                                     const Multipliers& multipliers, GameState& gameState)
    : UpspeedableProcess(storage, timing, multipliers, gameState),
      _fromCurrencies(ReadCurrencies(storage, FromCurrenciesKey)),
      _toCurrencies(ReadCurrencies(storage, ToCurrenciesKey)) {}

Currencies CurrencyConversionProcess::ReadCurrencies(const StorageDictionary& storage, std::string_view key) {
    // The lambda builds the collection from its stored sub-dictionary; the last argument is the
    // fallback.
    return storage.GetModel(
        key, [](const StorageDictionary& stored) { return Currencies(stored); }, Currencies());
}

StorageDictionary CurrencyConversionProcess::Serialize() const {
    // The base class writes first, so its restoring constructor finds its own keys in the same
    // dictionary.
    StorageDictionary storage = UpspeedableProcess::Serialize();
    storage.Set(FromCurrenciesKey, _fromCurrencies);
    storage.Set(ToCurrenciesKey, _toCurrencies);
    return storage;
}

}  // namespace kor
