/*
 * Creates the game's tutorials in the order in which the manager tries them, so a position in this
 * list is a priority: when several can begin, the earliest wins. Each tutorial gets the
 * sub-dictionary of its own type, the manager, and the collaborators it works with, passed on as
 * they are even when null. The manager runs this from its constructor and owns the result.
 */
#include "quests/tutorial/TutorialTable.h"

#include "quests/tutorial/BigWarehouseTutorial.h"
#include "quests/tutorial/CurrencyConversionTutorial.h"
#include "quests/tutorial/ExpansionTutorial.h"
#include "quests/tutorial/FishingEventTutorial.h"
#include "quests/tutorial/TreasureChestTutorial.h"
#include "quests/tutorial/WarehouseTutorial.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/WorldMapStartTutorial.h"
#include "quests/tutorial/WorldMapUnlockIslandTutorial.h"
#include "quests/tutorial/WorldMapWrapUpTutorial.h"
#include "quests/tutorial/initial/BuildCommercialTutorial.h"
#include "quests/tutorial/initial/BuildCommunityTutorial.h"
#include "quests/tutorial/initial/BuildResidentialTutorial.h"
#include "quests/tutorial/initial/BuildRoadTutorial.h"
#include "quests/tutorial/initial/StartTutorial.h"

namespace kor {

namespace {

// Fits tutorials whose constructor takes just these five arguments in this order. Those that need
// another collaborator, or another order, are created by hand below. The type passed in selects
// the storage, so it has to match what T returns from GetTutorialType, or its progress is kept
// under another tutorial's key.
template <class T>
void AddIslandTutorial(std::vector<std::unique_ptr<Tutorial>>& table, TutorialManager& manager, TutorialType type) {
    const TutorialManager::Collaborators& c = manager.GetCollaborators();
    table.push_back(
        std::make_unique<T>(manager.StorageFor(type), manager, c.islandsManager, c.popupManager, c.worldMap));
}

}  // namespace

// Called from the manager's constructor, before the manager has its table: IsTutorialFinished
// would return false for every type here, so a tutorial's constructor cannot rely on it. The
// storage, the collaborators and the A/B flag are ready by then.
std::vector<std::unique_ptr<Tutorial>> TutorialTable::Build(TutorialManager& manager) {
    std::vector<std::unique_ptr<Tutorial>> table;
    // The initial tutorials of a new game's first island.
    AddIslandTutorial<StartTutorial>(table, manager, TutorialType::Start);
    AddIslandTutorial<BuildResidentialTutorial>(table, manager, TutorialType::BuildResidential);
    AddIslandTutorial<BuildRoadTutorial>(table, manager, TutorialType::BuildRoad);
    AddIslandTutorial<BuildCommercialTutorial>(table, manager, TutorialType::BuildCommercial);
    // This is the manager's FinalInitialTutorial: completing it makes InitialTutorialFinished
    // true, which TreasureChestTutorial, for one, waits for.
    AddIslandTutorial<BuildCommunityTutorial>(table, manager, TutorialType::BuildCommunity);
    // The world map and the airship's first flight to the third island, closed on that island.
    const TutorialManager::Collaborators& c = manager.GetCollaborators();
    // This constructor takes the world map before the popup manager, the reverse of the helper's
    // order.
    table.push_back(std::make_unique<WorldMapStartTutorial>(manager.StorageFor(TutorialType::WorldMapStart), manager,
                                                            c.islandsManager, c.worldMap, c.popupManager));
    table.push_back(std::make_unique<WorldMapUnlockIslandTutorial>(
        manager.StorageFor(TutorialType::WorldMapUnlockIsland), manager, c.islandsManager, c.popupManager, c.worldMap));
    AddIslandTutorial<WorldMapWrapUpTutorial>(table, manager, TutorialType::WorldMapWrapUp);
    // The features, when they first matter: the warehouse, currency conversion, treasure chests and
    // the fishing event. (The cranes tutorial has no place here.)
    table.push_back(std::make_unique<WarehouseTutorial>(manager.StorageFor(TutorialType::Warehouse), manager,
                                                        c.islandsManager, c.popupManager, c.worldMap,
                                                        c.warehouseManager));
    table.push_back(std::make_unique<CurrencyConversionTutorial>(manager.StorageFor(TutorialType::CurrencyConversion),
                                                                 manager, c.islandsManager, c.popupManager, c.worldMap,
                                                                 c.currencyConversions));
    // With no chest source the tutorial still takes its place in the table but cannot begin.
    // Unless its storage already marks it completed, AllTutorialsFinished then stays false and the
    // triggers stay in use.
    table.push_back(std::make_unique<TreasureChestTutorial>(manager.StorageFor(TutorialType::TreasureChest), manager,
                                                            c.islandsManager, c.popupManager, c.worldMap,
                                                            c.treasureChests));
    // Takes the fishing event source where the others take the world map.
    table.push_back(std::make_unique<FishingEventTutorial>(manager.StorageFor(TutorialType::FishingEvent), manager,
                                                           c.islandsManager, c.popupManager, c.fishingEvent));
    // The two tutorials of the A/B group: buying land, and the big warehouse.
    const bool group = manager.ExpansionWarehouseTutorialsEnabled();
    // Both tutorials join the table whatever the group is; they receive the flag and are not left
    // out. It is read once, so they keep the value it had when the table was built.
    table.push_back(std::make_unique<ExpansionTutorial>(manager.StorageFor(TutorialType::Expansion), manager,
                                                        c.islandsManager, c.popupManager, c.worldMap, c.gameState,
                                                        c.gameStats, group));
    // Last in the table, so it starts only when no tutorial above it can begin.
    table.push_back(std::make_unique<BigWarehouseTutorial>(manager.StorageFor(TutorialType::BigWarehouse), manager,
                                                           c.islandsManager, c.popupManager, c.worldMap, c.gameStats,
                                                           c.warehouseManager, group));
    return table;
}

}  // namespace kor
