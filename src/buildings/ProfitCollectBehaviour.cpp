/*
 * Holds a waiting profit's total and earning reason and carries both through a storage dictionary
 * under the same two keys, while derived kinds decide what a tap yields.
 */
#include "buildings/ProfitCollectBehaviour.h"

#include <utility>

namespace kor {

ProfitCollectBehaviour::ProfitCollectBehaviour(Currencies totalProfit, kor::CurrenciesEarnedReason reason)
    : _totalProfit(std::move(totalProfit)), _currenciesEarnedReason(reason) {}

ProfitCollectBehaviour::ProfitCollectBehaviour(const StorageDictionary& storage)
    : _totalProfit(storage.GetModel(
          TotalProfitKey, [](const StorageDictionary& stored) { return Currencies(stored); }, Currencies())),
      _currenciesEarnedReason(static_cast<kor::CurrenciesEarnedReason>(storage.Get<std::int32_t>(
          CurrencyEarnedReasonKey, static_cast<std::int32_t>(kor::CurrenciesEarnedReason::Unknown)))) {}

StorageDictionary ProfitCollectBehaviour::Serialize() const {
    StorageDictionary storage;
    storage.Set(TotalProfitKey, _totalProfit);
    // Stored as the enum's number and cast back on reading, so renumbering the reasons would
    // change the meaning of existing saves.
    storage.Set(CurrencyEarnedReasonKey, static_cast<std::int32_t>(_currenciesEarnedReason));
    return storage;
}

}  // namespace kor
