/*
 * Routes shop purchases into the placement command with this manager's own game state and
 * statistics, and separately keeps the list of viewed building names, loaded at construction and
 * written back whenever a name joins it.
 */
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
    // Stored before the event, so listeners find the storage up to date; a repeated name has
    // returned earlier and causes neither.
    _viewedBuildingHistory.push_back(buildingName);
    Serialize();
    ViewedBuildingHistoryChangedEvent.Invoke(_viewedBuildingHistory);
    return true;
}

CurrenciesSpentReason BuildingsManager::PurchaseReason(const BuildingProperties& buildingProperties, bool instant) {
    return PlaceNewBuilding::PurchaseReason(buildingProperties, instant);
}

CommandAnswer BuildingsManager::BuyBuilding(const PlaceNewBuilding& placement) {
    CommandServices services = placement.Services();
    // The placement is const, so a copy of its services gets these two replaced and a fresh
    // command takes its grid and request.
    services.gameState = _gameState;
    services.gameStats = _gameStats;
    PlaceNewBuilding purchase(placement.Grid(), std::move(services), placement.GetRequest());
    return purchase.Execute();
}

void BuildingsManager::Serialize() const { _storage.Set(ViewedBuildingHistoryListKey, _viewedBuildingHistory); }

}  // namespace kor
