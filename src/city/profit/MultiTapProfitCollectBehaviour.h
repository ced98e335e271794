// The result of a currency conversion waiting to be collected: one unit of one currency per tap,
// the currencies in their order.
#pragma once

#include <string_view>

#include "city/profit/ProfitCollectBehaviour.h"
#include "foundation/messaging/Event.h"

namespace kor {

class MultiTapProfitCollectBehaviour final : public ProfitCollectBehaviour {
public:
    static constexpr std::string_view RemainingProfitKey = "RemainingProfit";

    // Everything remains to be collected.
    MultiTapProfitCollectBehaviour(Currencies totalProfit, kor::CurrenciesEarnedReason reason);
    // Also "RemainingProfit" (empty).
    explicit MultiTapProfitCollectBehaviour(const StorageDictionary& storage);

    StorageDictionary Serialize() const override;
    bool CanCollect() const override { return !RemainingProfit().IsEmpty(); }
    BehaviourType ProfitCollectBehaviourType() const override { return BehaviourType::MultiTap; }
    // One unit of the first currency with a positive amount left (CollectedEvent follows), or
    // nothing when none is left.
    Currencies Collect() override;

    const Currencies& RemainingProfit() const { return _remainingProfit; }

    // Raised after each unit collected.
    Event<void()> CollectedEvent;

private:
    Currencies _remainingProfit;
};

}  // namespace kor
