/*
 * Holds the state shared by both kinds of waiting profit and moves a behaviour in and out of a
 * building's dictionary. WriteTo stores the serialized behaviour and its kind under two sibling
 * keys; ReadFrom uses the kind to choose the class that rebuilds itself from the stored
 * dictionary.
 */
#include "city/profit/ProfitCollectBehaviour.h"

#include <utility>

#include "city/profit/FullProfitCollectBehaviour.h"
#include "city/profit/MultiTapProfitCollectBehaviour.h"

namespace kor {

ProfitCollectBehaviour::ProfitCollectBehaviour(Currencies totalProfit, kor::CurrenciesEarnedReason reason)
    : _totalProfit(std::move(totalProfit)), _currenciesEarnedReason(reason) {}

ProfitCollectBehaviour::ProfitCollectBehaviour(const StorageDictionary& storage)
    : _totalProfit(storage.GetModel(
          TotalProfitKey, [](const StorageDictionary& stored) { return Currencies(stored); }, Currencies())),
      _currenciesEarnedReason(static_cast<kor::CurrenciesEarnedReason>(storage.Get<std::int32_t>(
          CurrencyEarnedReasonKey, static_cast<std::int32_t>(kor::CurrenciesEarnedReason::Unknown)))) {}

// The derived classes call this first and add their own keys to the dictionary it returns, so
// their key names must differ from these.
StorageDictionary ProfitCollectBehaviour::Serialize() const {
    StorageDictionary storage;
    storage.Set(TotalProfitKey, _totalProfit);
    storage.Set(CurrencyEarnedReasonKey, static_cast<std::int32_t>(_currenciesEarnedReason));
    return storage;
}

// The behaviour's key decides whether there is anything to rebuild. A missing kind reads as
// Unknown and, like an unfamiliar number, ends in the null return at the bottom.
std::unique_ptr<ProfitCollectBehaviour> ProfitCollectBehaviour::ReadFrom(const StorageDictionary& building) {
    if (!building.Contains(StorageKey)) return nullptr;
    const auto type = static_cast<BehaviourType>(
        building.Get<std::int32_t>(TypeStorageKey, static_cast<std::int32_t>(BehaviourType::Unknown)));
    const StorageDictionary stored = building.GetStorageDict(StorageKey);
    if (type == BehaviourType::MultiTap) return std::make_unique<MultiTapProfitCollectBehaviour>(stored);
    if (type == BehaviourType::Full) return std::make_unique<FullProfitCollectBehaviour>(stored);
    return nullptr;
}

void ProfitCollectBehaviour::WriteTo(const StorageDictionary& building, const ProfitCollectBehaviour* behaviour) {
    if (behaviour == nullptr) {
        building.Remove(StorageKey);
        building.Remove(TypeStorageKey);
        return;
    }
    // Serialize is virtual, so the derived class's keys are included; the kind must come from the
    // same object to match them.
    building.Set(StorageKey, behaviour->Serialize());
    building.Set(TypeStorageKey, static_cast<std::int32_t>(behaviour->ProfitCollectBehaviourType()));
}

}  // namespace kor
