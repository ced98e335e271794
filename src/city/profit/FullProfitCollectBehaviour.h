// The profit of one profit period: collected whole in one tap, plus any extra taps granted, which
// yield the same profit without its experience.
#pragma once

#include <cstdint>
#include <string_view>

#include "city/profit/ProfitCollectBehaviour.h"

namespace kor {

class FullProfitCollectBehaviour final : public ProfitCollectBehaviour {
public:
    static constexpr std::string_view CollectTimeRemainingKey = "CollectTimeRemaining";
    static constexpr std::string_view FirstCollectGivenKey = "FirstCollectGiven";
    static constexpr std::string_view MaxedKey = "Maxed";

    // extraCollectTimes + 1 collections.
    FullProfitCollectBehaviour(Currencies totalProfit, kor::CurrenciesEarnedReason reason, bool maxed,
                               std::int32_t extraCollectTimes);
    // Also "CollectTimeRemaining" (0), "FirstCollectGiven" (false) and "Maxed" (false).
    explicit FullProfitCollectBehaviour(const StorageDictionary& storage);

    StorageDictionary Serialize() const override;
    bool CanCollect() const override { return _collectTimesRemaining > 0; }
    BehaviourType ProfitCollectBehaviourType() const override { return BehaviourType::Full; }
    // The first tap yields the whole profit, each later one a copy without "XP".
    Currencies Collect() override;

    // The profit was that of a fully staffed building.
    bool Maxed() const { return _maxed; }
    std::int32_t CollectTimesRemaining() const { return _collectTimesRemaining; }

private:
    std::int32_t _collectTimesRemaining;
    bool _firstCollectGiven;
    bool _maxed;
};

}  // namespace kor
