#include "buildings/BuildingsManager.h"

#include <algorithm>
#include <utility>

#include "currency/Currencies.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"

namespace kor {

BuildingsManager::BuildingsManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats)
    : _storage(std::move(storage)),
      _gameState(&gameState),
      _gameStats(&gameStats),
      _viewedBuildingHistory(_storage.GetList<std::string>(ViewedBuildingHistoryListKey)) {}

bool BuildingsManager::AddViewedBuilding(const std::string& buildingName) {
    if (std::find(_viewedBuildingHistory.begin(), _viewedBuildingHistory.end(), buildingName) !=
        _viewedBuildingHistory.end())
        return false;
    _viewedBuildingHistory.push_back(buildingName);
    Serialize();
    ViewedBuildingHistoryChangedEvent.Invoke(_viewedBuildingHistory);
    return true;
}

CurrenciesSpentReason BuildingsManager::PurchaseReason(const BuildingProperties& buildingProperties, bool instant) {
    if (buildingProperties.IsGoldBuilding())
        return instant ? CurrenciesSpentReason::GoldBuildingInstant : CurrenciesSpentReason::GoldBuilding;
    return instant ? CurrenciesSpentReason::CashBuildingInstant : CurrenciesSpentReason::CashBuilding;
}

void BuildingsManager::BuyBuilding(const BuildingProperties& buildingProperties, const Currency& cost,
                                   const Decimal& extraGoldCost, bool instant,
                                   std::function<void(bool success, const Currencies& spent)> callback) {
    Currencies amount{cost};
    if (extraGoldCost > Decimal(0)) amount = amount + Currency::GoldCurrency(extraGoldCost);
    const BuildingProperties* properties = &buildingProperties;
    GameStats* stats = _gameStats;
    _gameState->SpendCurrencies(amount, buildingProperties.GoldCostAtMax(), true,
                                PurchaseReason(buildingProperties, instant),
                                [properties, stats, callback = std::move(callback)](bool success, const Currencies& spent) {
                                    if (callback) callback(success, spent);
                                    if (success) stats->AddBuildingPurchased(*properties, spent);
                                });
}

void BuildingsManager::Serialize() const { _storage.Set(ViewedBuildingHistoryListKey, _viewedBuildingHistory); }

}  // namespace kor
