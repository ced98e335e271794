// The game's city advisor: the advisor over the configuration's building catalogue, looking at the
// island shown now (its own counters, the surface kinds of its grid and whether it has land left).
#pragma once

#include "quests/advisor/CityAdvisor.h"

namespace kor {

class Properties;

class GameCityAdvisor final : public CityAdvisor {
public:
    // The collaborators are not owned and outlive the advisor.
    GameCityAdvisor(GameStats& gameStats, GameState& gameState, PopupManager& popupManager,
                    const Properties& properties);
};

}  // namespace kor
