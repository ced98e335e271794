/*
 * Keeps each friend's island counts and the daily counters in memory, reading them from storage
 * once in the constructor and writing them back in Serialize. Reads and changes of a friend's data
 * go through GetCurrencyData, which may draw new counts, so even asking what remains can change
 * the state. Showing a balloon only remembers the building. Collecting lowers the island's count
 * and raises both daily counters together, then pays through the game state.
 */
#include "online/visiting/IslandVisitingCurrencyManager.h"

#include <algorithm>

#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/properties/IslandExtensions.h"
#include "economy/state/GameState.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/utilities/Random.h"
#include "online/IslandVisitingCurrencyProperties.h"
#include "online/friends/FriendsManager.h"

namespace kor {

IslandVisitingCurrencyManager::IslandVisitingCurrencyManager(StorageDictionary storage, GameState& gameState,
                                                             const FriendsManager& friendsManager,
                                                             const IslandVisitingCurrencyProperties& properties)
    : _storage(std::move(storage)),
      _gameState(&gameState),
      _friendsManager(&friendsManager),
      _properties(&properties),
      _currency(properties.CurrencyName(), Decimal(1)) {
    const DateTime utcNow = AntiCheatDateTime::UtcNow();
    // One reading of the clock serves every stored entry, so all of them are loaded against the
    // same moment.
    _currencyDatas = _storage.GetDictionaryModels(CurrencyDatasKey, [utcNow](const StorageDictionary& entry) {
        return IslandVisitingCurrencyData(entry, utcNow);
    });
    _currenciesCollected = _storage.Get<std::int32_t>(CurrenciesCollectedKey, 0);
    _collectedPerFriend = _storage.GetDictionary<std::int32_t>(CurrenciesCollectedPerFriendKey);
    _collectedExpireTime = _storage.GetDateTime(CurrenciesCollectedExpireTimeKey, DateTime::MinValue);
    // The counters reset at the first start after local midnight.
    if (AntiCheatDateTime::Now() >= _collectedExpireTime) {
        // A save without an expire time reads DateTime::MinValue and takes this branch too, which
        // gives it its first expiry. The test runs only here, so a session that passes midnight
        // keeps its counters until the manager is next constructed.
        _collectedPerFriend.clear();
        _currenciesCollected = 0;
        _collectedExpireTime = AntiCheatDateTime::Today().AddDays(1);
    }
}

// The pointer leads into the map and stays usable when other friends are added. Once the entry has
// expired, a later call for the same friend overwrites it in place, with new counts and no
// remembered buildings from before.
IslandVisitingCurrencyData* IslandVisitingCurrencyManager::GetCurrencyData(const std::string& userId) {
    if (!_friendsManager->HasFriend(userId)) return nullptr;
    const DateTime utcNow = AntiCheatDateTime::UtcNow();
    auto it = _currencyDatas.find(userId);
    if (it != _currencyDatas.end() && it->second.IsValid(utcNow)) return &it->second;
    IslandVisitingCurrencyData data(utcNow.AddSeconds(_properties->CollectDurationSeconds()));
    const std::vector<std::int32_t>& range = _properties->AmountRange();
    for (IslandId island : IslandExtensions::AllIslandIds) {
        // An empty range gives every island 0 balloons. Otherwise each island draws its own index,
        // which relies on Range leaving out its upper bound: with three amounts the index is 0, 1
        // or 2.
        data.Island(island).Amount =
            range.empty() ? 0 : range[static_cast<std::size_t>(Random::Range(0, static_cast<int>(range.size())))];
    }
    return &_currencyDatas.insert_or_assign(userId, std::move(data)).first->second;
}

std::int32_t IslandVisitingCurrencyManager::GetCurrenciesRemainingForFriend(const std::string& userId) const {
    auto it = _collectedPerFriend.find(userId);
    // Can be negative when the configured cap is now below what was already collected: a cap of 10
    // with 12 collected gives -2. Callers therefore test for above zero or for zero and less, not
    // for equality with zero.
    return _properties->DailyAmountPerFriend() - (it != _collectedPerFriend.end() ? it->second : 0);
}

std::int32_t IslandVisitingCurrencyManager::GetCurrenciesRemainingTotal() const {
    return _properties->DailyAmountTotal() - _currenciesCollected;
}

std::int32_t IslandVisitingCurrencyManager::GetCurrencyAmountRemaining(const std::string& userId, IslandId island) {
    const IslandVisitingCurrencyData* data = GetCurrencyData(userId);
    const std::int32_t amount = data != nullptr ? data->Island(island).Amount : 0;
    // The smallest limit wins: 5 balloons on the island, 2 left for the friend and 8 left in total
    // give 2. For a player who is not a friend the amount is 0, so the result is never above 0.
    return std::min({amount, GetCurrenciesRemainingForFriend(userId), GetCurrenciesRemainingTotal()});
}

void IslandVisitingCurrencyManager::ShowCurrency(const std::string& userId, IslandId island, const std::string& buildingId) {
    // Neither the island's count nor the daily counters change here; a balloon counts only when it
    // is collected.
    if (IslandVisitingCurrencyData* data = GetCurrencyData(userId))
        data->Island(island).BuildingsShowingCurrency.insert(buildingId);
}

bool IslandVisitingCurrencyManager::CollectCurrency(const std::string& userId, IslandId island,
                                                    const std::string& buildingId, const void* earnSource) {
    // If the data expired after the balloon was shown, this call draws new counts, and the tap is
    // judged by those.
    IslandVisitingCurrencyData* data = GetCurrencyData(userId);
    if (data == nullptr) return false;
    IslandVisitingCurrencyData::IslandCurrencyData& islandData = data->Island(island);
    // A balloon placed before the caps were used up elsewhere pays nothing now (and stays
    // remembered for a later day).
    if (islandData.Amount <= 0 || GetCurrenciesRemainingForFriend(userId) <= 0 || GetCurrenciesRemainingTotal() <= 0)
        return false;
    // Every check lies above this line, so a refused balloon changes nothing. From here the
    // island's count, the friend's counter and the total must move by one together, matching the
    // single unit paid.
    --islandData.Amount;
    islandData.BuildingsShowingCurrency.erase(buildingId);
    // The first balloon of the day from a friend creates the entry at zero before raising it.
    ++_collectedPerFriend[userId];
    ++_currenciesCollected;
    _gameState->EarnCurrencies(_currency, CurrenciesEarnedReason::FriendIslandVisiting,
                               FlyingCurrenciesData(earnSource, 1));
    return true;
}

void IslandVisitingCurrencyManager::Serialize() {
    StorageDictionary datas;
    // Expired entries are written as well; they are replaced only when GetCurrencyData is next
    // asked for that friend.
    for (const auto& [userId, data] : _currencyDatas) datas.Set(userId, data.Serialize());
    _storage.Set(CurrencyDatasKey, datas);
    _storage.Set(CurrenciesCollectedKey, _currenciesCollected);
    _storage.SetDictionary(CurrenciesCollectedPerFriendKey, _collectedPerFriend);
    _storage.Set(CurrenciesCollectedExpireTimeKey, _collectedExpireTime);
}

}  // namespace kor
