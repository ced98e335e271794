/*
 * Deals out base cash costs in list order from one stored position. GetCashCost moves that
 * position on, NextCashCost only looks, and Prices hands both to LandPrices as callbacks, so land
 * priced through one manager shares its sequence.
 */
#include "islands/ExpansionCostManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace kor {

ExpansionCostManager::ExpansionCostManager(StorageDictionary storage, std::vector<std::int32_t> costs)
    : _storage(std::move(storage)), _costs(std::move(costs)) {
    _currentPosition = _storage.Get<std::int32_t>(CurrentPositionKey, 0);
    // A negative position would turn into a huge index when cast to size_t.
    if (_currentPosition < 0) _currentPosition = 0;
}

std::int32_t ExpansionCostManager::GetCashCost() {
    if (_costs.empty()) {
        engine::Log::Error("The expansion costs (\"cashCost\") are missing or empty; a block costs " +
                           std::to_string(DefaultCashCost));
        return DefaultCashCost;
    }
    const auto count = static_cast<std::int32_t>(_costs.size());
    // With three costs the draws give entries 0, 1, 2 and then 2 again, the position staying at 3.
    if (_currentPosition < count) {
        const std::int32_t cost = _costs[static_cast<std::size_t>(_currentPosition)];
        ++_currentPosition;
        Serialize();
        return cost;
    }
    return _costs.back();
}

std::int32_t ExpansionCostManager::NextCashCost() const {
    if (_costs.empty()) return DefaultCashCost;
    return _costs[static_cast<std::size_t>(std::min<std::int32_t>(_currentPosition, static_cast<std::int32_t>(_costs.size()) - 1))];
}

LandPrices ExpansionCostManager::Prices(ExpansionCostManager* costs, const Multipliers* multipliers) {
    if (costs == nullptr) return LandPrices({}, {}, multipliers);
    // The callbacks hold the raw pointer, so the manager must outlive the LandPrices.
    return LandPrices([costs] { return costs->GetCashCost(); }, [costs] { return costs->NextCashCost(); }, multipliers);
}

void ExpansionCostManager::Serialize() const { _storage.Set(CurrentPositionKey, _currentPosition); }

}  // namespace kor
