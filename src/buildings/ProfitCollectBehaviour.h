// The profit of a commercial building that waits to be collected: how much each tap yields and when
// nothing is left. Stored inside the building's saved state (its kind beside it) and rebuilt from it.
#pragma once

#include <cstdint>
#include <string_view>

#include "currency/Currencies.h"
#include "currency/CurrenciesEarnedReason.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class ProfitCollectBehaviour : public IStorable {
public:
    // Stored by the building beside the behaviour, to know which kind to rebuild.
    enum class BehaviourType : std::int32_t { Unknown = -1, Full = 0, MultiTap = 1 };

    static constexpr std::string_view TotalProfitKey = "TotalProfit";
    static constexpr std::string_view CurrencyEarnedReasonKey = "CurrencyEarnedReason";

    ProfitCollectBehaviour(Currencies totalProfit, kor::CurrenciesEarnedReason reason);
    // "TotalProfit" (empty) and "CurrencyEarnedReason" (Unknown).
    explicit ProfitCollectBehaviour(const StorageDictionary& storage);
    ~ProfitCollectBehaviour() override = default;

    // A new dictionary with the keys of this class and of the kind.
    StorageDictionary Serialize() const override;
    virtual bool CanCollect() const = 0;
    virtual BehaviourType ProfitCollectBehaviourType() const = 0;
    // What one tap yields. The caller asks CanCollect first.
    virtual Currencies Collect() = 0;

    const Currencies& TotalProfit() const { return _totalProfit; }
    kor::CurrenciesEarnedReason CurrenciesEarnedReason() const { return _currenciesEarnedReason; }

private:
    Currencies _totalProfit;
    kor::CurrenciesEarnedReason _currenciesEarnedReason;
};

}  // namespace kor
