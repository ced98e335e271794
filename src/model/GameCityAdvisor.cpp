/*
 * Feeds the base advisor two inputs: a building catalogue gathered once at construction, and a
 * callback that looks up the current island each time it is called, so changing islands needs no
 * new advisor.
 */
#include "model/GameCityAdvisor.h"

#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"
#include "registry/Properties.h"

namespace kor {

namespace {

CityAdvisor::Buildings Catalogue(const Properties& properties) {
    CityAdvisor::Buildings buildings;
    buildings.community = properties.AllCommunityBuildings();
    buildings.decoration = properties.AllDecorationBuildings();
    buildings.commercial = properties.AllCommercialBuildings();
    buildings.residential = properties.AllResidentialBuildings();
    return buildings;
}

// Without a current island the result is empty. An island lacking a grid or expansions still
// yields a value, with those fields left at their defaults. The element types are passed by
// address, so the result must not outlive them.
std::optional<CityAdvisor::Island> ShownIsland() {
    const IsometricIsland* island = IsometricIsland::Current();
    if (island == nullptr) return std::nullopt;
    CityAdvisor::Island shown;
    shown.state = island->IslandState();
    if (const IsometricGrid* grid = island->IsometricGrid()) shown.availableElementTypes = &grid->AvailableElementTypes();
    if (const KorExpansions* expansions = island->Expansions()) shown.haveExpansionsLeft = expansions->HaveExpansionsLeft();
    return shown;
}

}  // namespace

GameCityAdvisor::GameCityAdvisor(GameStats& gameStats, GameState& gameState, PopupManager& popupManager,
                                 const Properties& properties)
    : CityAdvisor(gameStats, gameState, &popupManager, Catalogue(properties), [] { return ShownIsland(); }) {}

}  // namespace kor
