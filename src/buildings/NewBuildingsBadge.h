// A badge counting the buildings the player could build and has not seen in the shop yet: one over
// the heads-up display's shop button (all build lists together) and one on each of the shop's
// residential, commercial and community tabs. Buildings with a fixed place on the island and those
// still locked at the player's level are not counted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "presentation/widgets/CountBadge.h"

namespace kor {

class BuildingProperties;
class GameState;

class NewBuildingsBadge : public engine::Component {
public:
    NewBuildingsBadge() { SetReceivesFrameCalls(false); }

    void Initialize(const GameState& gameState) { _gameState = &gameState; }
    // Scene side: the badge it shows the count on.
    void SetBadge(const CountBadge& badge) { _badge = badge; }

    static std::int32_t CountNewBuildings(const std::vector<const BuildingProperties*>& buildings,
                                          const std::vector<std::string>& viewedBuildingHistory, std::int32_t level);
    // Counts at the player's level; the badge shows only above 0, with the count.
    void UpdateNewBuildingsBadge(const std::vector<const BuildingProperties*>& buildings,
                                 const std::vector<std::string>& viewedBuildingHistory);
    std::int32_t Count() const { return _count; }

private:
    CountBadge _badge;
    const GameState* _gameState = nullptr;     // not owned
    std::int32_t _count = 0;
};

}  // namespace kor
