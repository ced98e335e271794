// The visiting currency: balloons on friends' buildings during a visit, each paying one unit of the
// configured currency. Each friend's balloon counts per island are drawn when its data is made and
// stay for the configured time; daily caps limit the balloons collected per friend and in total,
// reset at the first game start after local midnight.
//
// Stored under the game root's "IslandVisitingTokenManager": "CurrencyDatas" (user id to the
// friend's data), "CurrenciesCollected", "CurrenciesCollectedPerFriend" and
// "CurrenciesCollectedExpireTime".
//
// The caps are checked again when a balloon is collected: balloons placed on several islands before
// any was collected never pay more than the caps allow.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "currency/Currency.h"
#include "economy/properties/IslandId.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "online/visiting/IslandVisitingCurrencyData.h"

namespace kor {

class FriendsManager;
class GameState;
class IslandVisitingCurrencyProperties;

class IslandVisitingCurrencyManager {
public:
    static constexpr std::string_view CurrencyDatasKey = "CurrencyDatas";
    static constexpr std::string_view CurrenciesCollectedKey = "CurrenciesCollected";
    static constexpr std::string_view CurrenciesCollectedPerFriendKey = "CurrenciesCollectedPerFriend";
    static constexpr std::string_view CurrenciesCollectedExpireTimeKey = "CurrenciesCollectedExpireTime";

    // None is owned; all outlive the manager. Loads the state and applies the daily reset.
    IslandVisitingCurrencyManager(StorageDictionary storage, GameState& gameState, const FriendsManager& friendsManager,
                                  const IslandVisitingCurrencyProperties& properties);

    // The friend's valid data, made anew when missing or expired; none for a player who is not in
    // the friend list.
    IslandVisitingCurrencyData* GetCurrencyData(const std::string& userId);
    // Balloons that may be shown on the island now: the island's count, within both caps.
    std::int32_t GetCurrencyAmountRemaining(const std::string& userId, IslandId island);
    std::int32_t GetCurrenciesRemainingForFriend(const std::string& userId) const;
    std::int32_t GetCurrenciesRemainingTotal() const;
    void ShowCurrency(const std::string& userId, IslandId island, const std::string& buildingId);
    // Pays one unit (flying from `earnSource`) when the friend has data and both caps allow it;
    // whether it paid.
    bool CollectCurrency(const std::string& userId, IslandId island, const std::string& buildingId,
                         const void* earnSource);

    // The configured currency with the amount 1.
    const kor::Currency& Currency() const { return _currency; }
    std::int32_t CurrenciesCollected() const { return _currenciesCollected; }
    DateTime CurrenciesCollectedExpireTime() const { return _collectedExpireTime; }

    void Serialize();

private:
    StorageDictionary _storage;
    GameState* _gameState;                                 // not owned
    const FriendsManager* _friendsManager;                 // not owned
    const IslandVisitingCurrencyProperties* _properties;   // not owned
    kor::Currency _currency;
    std::map<std::string, IslandVisitingCurrencyData> _currencyDatas;
    std::int32_t _currenciesCollected = 0;
    std::map<std::string, std::int32_t> _collectedPerFriend;
    DateTime _collectedExpireTime;
};

}  // namespace kor
