/*
 * Keeps a shrinking remainder beside the unchanged total and takes one unit from it per tap, until
 * no positive amount is left.
 */
#include "city/profit/MultiTapProfitCollectBehaviour.h"

#include <utility>

namespace kor {

// The remainder is copied from the base's total, because the parameter has already been moved from
// by then.
MultiTapProfitCollectBehaviour::MultiTapProfitCollectBehaviour(Currencies totalProfit,
                                                               kor::CurrenciesEarnedReason reason)
    : ProfitCollectBehaviour(std::move(totalProfit), reason), _remainingProfit(TotalProfit()) {}

MultiTapProfitCollectBehaviour::MultiTapProfitCollectBehaviour(const StorageDictionary& storage)
    : ProfitCollectBehaviour(storage),
      _remainingProfit(storage.GetModel(
          RemainingProfitKey, [](const StorageDictionary& stored) { return Currencies(stored); }, Currencies())) {}

StorageDictionary MultiTapProfitCollectBehaviour::Serialize() const {
    StorageDictionary storage = ProfitCollectBehaviour::Serialize();
    storage.Set(RemainingProfitKey, _remainingProfit);
    return storage;
}

Currencies MultiTapProfitCollectBehaviour::Collect() {
    for (const Currencies::Entry& entry : _remainingProfit) {
        if (entry.Value <= Decimal::Zero) continue;
        Currencies unit(entry.Name, Decimal::One);
        // Dropping emptied currencies lets CanCollect turn false after the last unit. The loop
        // must return after this assignment, since it replaces the container being iterated.
        // Listeners of the event already see the reduced remainder.
        _remainingProfit = (_remainingProfit - unit).WithoutEmpty();
        CollectedEvent.Invoke();
        return unit;
    }
    return Currencies();
}

}  // namespace kor
