// The profit of a commercial building that waits to be collected: how much each tap yields and when
// nothing is left. Stored inside the building's saved state (its kind beside it) and rebuilt from it.
#pragma once

#include <cstdint>
#include <memory>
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

    // Where a commercial building keeps its waiting profit in its own dictionary: the behaviour, and
    // beside it its kind (written only beside a behaviour, so a stale kind never rebuilds an empty one).
    static constexpr std::string_view StorageKey = "ProfitCollectBehaviour";
    static constexpr std::string_view TypeStorageKey = "ProfitBehaviourType";

    static constexpr std::string_view TotalProfitKey = "TotalProfit";
    static constexpr std::string_view CurrencyEarnedReasonKey = "CurrencyEarnedReason";

    ProfitCollectBehaviour(Currencies totalProfit, kor::CurrenciesEarnedReason reason);
    // "TotalProfit" (empty) and "CurrencyEarnedReason" (Unknown).
    explicit ProfitCollectBehaviour(const StorageDictionary& storage);
    ~ProfitCollectBehaviour() override = default;

    // A new dictionary with the keys of this class and of the kind.
    StorageDictionary Serialize() const override;
    // The waiting profit a building's dictionary holds, rebuilt by its stored kind; none without one
    // or of another kind.
    static std::unique_ptr<ProfitCollectBehaviour> ReadFrom(const StorageDictionary& building);
    // Writes it into a building's dictionary with its kind; none removes both keys.
    static void WriteTo(const StorageDictionary& building, const ProfitCollectBehaviour* behaviour);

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
