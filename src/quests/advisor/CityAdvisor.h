// The city advisor: weighs the city's housing against its happiness and jobs, and the free unlocked
// land, and gives one piece of advice in a message popup, usually naming the building that fixes the
// imbalance; the popup's green button opens that building in preview. Its advice reaches the player
// through the advisor's walker balloon. It keeps no saved state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/config/tiles/SurfaceType.h"
#include "foundation/messaging/Callback.h"
#include "quests/advisor/AdviceProperties.h"

namespace kor {

class GameState;
class GameStats;
class KorIslandState;
class PopupManager;

class CityAdvisor {
public:
    // What the advisor reads of the island shown now: its own counters, the surface kinds of its
    // grid and whether it has land left to buy.
    struct Island {
        const KorIslandState* state = nullptr;
        const std::unordered_set<SurfaceType>* availableElementTypes = nullptr;
        bool haveExpansionsLeft = false;
    };
    // The island shown now, or none (no island loaded).
    using IslandSource = Callback<std::optional<Island>()>;
    // The building catalogue, by kind (not owned; the configuration outlives the advisor).
    struct Buildings {
        std::vector<const BuildingProperties*> community, decoration, commercial, residential;
    };

    CityAdvisor(GameStats& gameStats, GameState& gameState, PopupManager* popupManager, Buildings buildings,
                IslandSource islandSource);

    // Builds fresh advice for the island shown now and opens its popup; with no island, logs and
    // does nothing.
    void Show();
    // Re-determines only the type of the current advice (made when there is none).
    void UpdateAdvice();
    // The current advice's type; ContinueBuilding before any.
    kor::AdviceType AdviceType() const { return _advice ? _advice->type : kor::AdviceType::ContinueBuilding; }
    const AdviceProperties* CurrentAdvice() const { return _advice.get(); }

    // The first rule that matches: happiness H, housing P and jobs J of the whole city, U used and N
    // unlocked cells, whether land is left. Sets the deficiency except for BuyLand and
    // ContinueBuilding, which leave it as it is.
    static kor::AdviceType DetermineType(std::int32_t happiness, std::int32_t housing, std::int32_t jobs,
                                         std::int32_t usedCells, std::int32_t unlockedCells, bool landLeft,
                                         std::int32_t& deficiency);
    // The body's key for the type, from the island's own population, housing and jobs; empty for a
    // type outside the enumeration (logged).
    static std::string TextKey(kor::AdviceType type, std::int32_t deficiency, std::int32_t islandPopulation,
                               std::int32_t islandHousing, std::int32_t islandJobs);
    // Of the candidates, those not activatable, unlocked at the level and of a surface on the grid,
    // by value ascending: the first reaching the deficiency, else the largest; none when none is left.
    static const BuildingProperties* ChooseBuilding(const std::vector<const BuildingProperties*>& candidates,
                                                    const Callback<std::int32_t(const BuildingProperties&)>& getter,
                                                    std::int32_t deficiency, std::int32_t level,
                                                    const std::unordered_set<SurfaceType>& surfaces);

private:
    std::optional<Island> FetchIsland() const;
    void DetermineAdviceType(const Island* island);
    void DetermineTextKey(const Island& island);
    void DetermineCandidates();
    void DetermineBuilding(const Island& island);
    void DetermineText();
    void RequestPopup();

    GameStats* _gameStats;        // not owned
    GameState* _gameState;        // not owned
    PopupManager* _popupManager;  // not owned; may be null
    Buildings _buildings;
    IslandSource _islandSource;
    std::unique_ptr<AdviceProperties> _advice;
};

}  // namespace kor
