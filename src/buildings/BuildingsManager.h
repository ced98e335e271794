// The game-wide side of buying buildings: a building bought in the shop is bought through it (the
// placement command pays the price plus the gold of a hired crane in one spend and places the
// building in the same call), and it keeps the history of the buildings the player has seen in the
// shop, from which the shop and its button count the buildings still new to the player.
//
// Storage (its own sub-dictionary "BuildingsManager"): "ViewedBuildingHistoryList", the base keys of
// the buildings seen in the shop, in the order seen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "city/commands/CommandAnswer.h"
#include "city/commands/PlaceNewBuilding.h"
#include "currency/CurrenciesSpentReason.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class BuildingProperties;
class GameState;
class GameStats;

class BuildingsManager {
public:
    static constexpr std::string_view StorageKey = "BuildingsManager";
    static constexpr std::string_view ViewedBuildingHistoryListKey = "ViewedBuildingHistoryList";

    using ViewedBuildingHistoryChangedHandler = Callback<void(const std::vector<std::string>& viewedBuildingHistory)>;

    // The collaborators are not owned and outlive the manager. Loads the history.
    BuildingsManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats);

    const std::vector<std::string>& ViewedBuildingHistory() const { return _viewedBuildingHistory; }
    // False when the name was seen before; otherwise it joins the history (written at once), the
    // change is announced and the result is true.
    bool AddViewedBuilding(const std::string& buildingName);

    // The reason a purchase is counted under: gold or cash building by the building's normal price,
    // instant or not.
    static CurrenciesSpentReason PurchaseReason(const BuildingProperties& buildingProperties, bool instant);
    // Buys a new building where its placement says (its price, a hired crane's gold, built at once
    // or not): the placement command is executed on the placement's island, paid from this manager's
    // game state and counted in its statistics. Allowed: paid in one spend under the purchase reason,
    // placed, counted and saved; refused: nothing changed, and the answer says why (the view offers
    // what is missing, or the crane hire).
    CommandAnswer BuyBuilding(const PlaceNewBuilding& placement);

    void Serialize() const;

    Event<void(const std::vector<std::string>& viewedBuildingHistory)> ViewedBuildingHistoryChangedEvent;

private:
    StorageDictionary _storage;
    GameState* _gameState;  // not owned
    GameStats* _gameStats;  // not owned
    std::vector<std::string> _viewedBuildingHistory;
};

}  // namespace kor
