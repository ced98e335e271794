/*
 * Converts one friend's balloons to and from nested storage dictionaries. Islands are keyed by
 * their enum number as text, so renumbering IslandId would attach stored balloons to other
 * islands.
 */
#include "online/visiting/IslandVisitingCurrencyData.h"

#include "economy/properties/IslandExtensions.h"

namespace kor {

IslandVisitingCurrencyData::IslandVisitingCurrencyData(const StorageDictionary& storage, DateTime now)
    : _expiration(storage.GetDateTime(ExpirationKey, now)) {
    const StorageDictionary islands = storage.GetStorageDict(CurrenciesPerIslandKey);
    for (IslandId island : IslandExtensions::AllIslandIds) {
        const std::string key = std::to_string(static_cast<int>(island));
        // An island missing from the storage keeps its defaults: no balloons and no buildings.
        if (!islands.Contains(key)) continue;
        const StorageDictionary entry = islands.GetStorageDict(key);
        IslandCurrencyData& data = Island(island);
        data.Amount = entry.Get<std::int32_t>(AmountKey, 0);
        for (const std::string& building : entry.GetHashSet<std::string>(BuildingsShowingCurrencyKey))
            data.BuildingsShowingCurrency.insert(building);
    }
}

StorageDictionary IslandVisitingCurrencyData::Serialize() const {
    StorageDictionary storage;
    StorageDictionary islands;
    // Writes all islands, even those with zero balloons, so that an island whose balloons are used
    // up is stored with its zero and its buildings.
    for (IslandId island : IslandExtensions::AllIslandIds) {
        StorageDictionary entry;
        entry.Set(AmountKey, Island(island).Amount);
        entry.Set(BuildingsShowingCurrencyKey, Island(island).BuildingsShowingCurrency);
        islands.Set(std::to_string(static_cast<int>(island)), entry);
    }
    storage.Set(CurrenciesPerIslandKey, islands);
    storage.Set(ExpirationKey, _expiration);
    return storage;
}

}  // namespace kor
