/*
 * Counts down the taps left and remembers whether the whole profit has been handed out; the total
 * itself stays unchanged, so each tap is worked out from the same amount.
 */
#include "city/profit/FullProfitCollectBehaviour.h"

#include <utility>

namespace kor {

FullProfitCollectBehaviour::FullProfitCollectBehaviour(Currencies totalProfit, kor::CurrenciesEarnedReason reason,
                                                       bool maxed, std::int32_t extraCollectTimes)
    : ProfitCollectBehaviour(std::move(totalProfit), reason),
      _collectTimesRemaining(extraCollectTimes + 1),
      _firstCollectGiven(false),
      _maxed(maxed) {}

// A dictionary without the count reads as 0 taps left, so CanCollect is false for it.
FullProfitCollectBehaviour::FullProfitCollectBehaviour(const StorageDictionary& storage)
    : ProfitCollectBehaviour(storage),
      _collectTimesRemaining(storage.Get<std::int32_t>(CollectTimeRemainingKey, 0)),
      _firstCollectGiven(storage.Get<bool>(FirstCollectGivenKey, false)),
      _maxed(storage.Get<bool>(MaxedKey, false)) {}

StorageDictionary FullProfitCollectBehaviour::Serialize() const {
    StorageDictionary storage = ProfitCollectBehaviour::Serialize();
    storage.Set(CollectTimeRemainingKey, _collectTimesRemaining);
    storage.Set(FirstCollectGivenKey, _firstCollectGiven);
    storage.Set(MaxedKey, _maxed);
    return storage;
}

// With two extra taps the count runs 3, 2, 1, 0: the first tap gives everything, the next two
// leave out the experience. The flag is stored apart from the count, so a reloaded behaviour does
// not give the experience twice.
Currencies FullProfitCollectBehaviour::Collect() {
    --_collectTimesRemaining;
    if (!_firstCollectGiven) {
        _firstCollectGiven = true;
        return TotalProfit();
    }
    return TotalProfit().Filter({"XP"});
}

}  // namespace kor
