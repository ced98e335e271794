/*
 * Counts the listed buildings that are unlocked, not activatable and absent from the viewed
 * history, then passes the number to the badge widget.
 */
#include "buildings/NewBuildingsBadge.h"

#include <algorithm>

#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"

namespace kor {

std::int32_t NewBuildingsBadge::CountNewBuildings(const std::vector<const BuildingProperties*>& buildings,
                                                  const std::vector<std::string>& viewedBuildingHistory,
                                                  std::int32_t level) {
    std::int32_t count = 0;
    for (const BuildingProperties* building : buildings) {
        // The null test comes first because the other two dereference the entry.
        if (building == nullptr || building->Activatable() || !building->IsUnlocked(level)) continue;
        // History is matched by BaseKey. Entries are tested one by one, so an unseen building
        // listed twice counts as 2.
        if (std::find(viewedBuildingHistory.begin(), viewedBuildingHistory.end(), building->BaseKey()) ==
            viewedBuildingHistory.end())
            ++count;
    }
    return count;
}

void NewBuildingsBadge::UpdateNewBuildingsBadge(const std::vector<const BuildingProperties*>& buildings,
                                                const std::vector<std::string>& viewedBuildingHistory) {
    // Before Initialize there is no level to test against, so the count is 0 and the badge is
    // hidden.
    _count = _gameState != nullptr ? CountNewBuildings(buildings, viewedBuildingHistory, _gameState->Level()) : 0;
    _badge.Show(_count, _count > 0);
}

}  // namespace kor
