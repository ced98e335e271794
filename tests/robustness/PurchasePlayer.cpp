// The child process of the purchase kill test: a scripted player on an island of its own, saved in
// the folder given as its first argument, who buys houses the way the build confirmation does (the
// builder's preview, the placement command through the buildings manager, the drop), the game being
// saved every frame as the autosave does and once per purchase as the command asks, until the
// process kills itself with SIGKILL at the frame given as the second argument, by the third: 0 before
// that frame's save, 1 after it, 2 in the middle of the payment of the first purchase from that frame
// on, 3 in the middle of its announcement (each of the last two with a save made there, as a listener
// that saves would). The test then reads the folder: the cash paid is exactly the price of the houses
// on the grid.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "buildings/Builder.h"
#include "buildings/BuildingsManager.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/preview/PreviewBuilding.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "foundation/config/Multipliers.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/popups/PopupManager.h"
#include "store/MoreCashGoldPopupRequester.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "robustness/PurchaseKillRecord.h"
#include "store/MoreCashGoldPopupRequester.h"

namespace {

using namespace kor;
using kor::robustness::PurchaseKillRecord;

constexpr const char* Config =
    "house.type=residential\nhouse.stringReference=building_cottage\nhouse.blocksX=2\nhouse.blocksY=2\n"
    "house.surface=Grass\nhouse.constructionCost=Cash,500\nhouse.constructionDurationSeconds=60\n"
    "house.demolishDurationSeconds=30\nhouse.movable=true\nhouse.destructible=true\nhouse.people=[10]\n";

GridTileTemplate::Recipe HouseRecipe() {
    return [](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        auto& house = object.AddComponent<KorResidentialBuilding>();
        house.SetGridTileSpriteRenderer(&set);
        return house;
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kor5_purchase_player <save folder> <kill frame> <moment 0|1|2|3>\n");
        return 2;
    }
    const long long killFrame = std::strtoll(argv[2], nullptr, 10);
    const int moment = std::atoi(argv[3]);
    StorageController::Initialize(std::string(argv[1]));
    const StorageDictionary& root = StorageController::GameRoot();

    engine::testing::Harness harness;
    IslandGround::RegisterSortingLayers();
    Properties properties(ConfigurationText{Config}, OrderedStringDictionary());
    PropertiesTileConfiguration tiles(properties);
    Multipliers multipliers;
    PopupManager popups;
    RoutineRunner runner("GameRoutineRunner");
    GameStateProperties stateProperties({}, {});
    MoreCashGoldPopupRequester requester(popups);
    GameState state(root.GetStorageDict("GameState"), multipliers, requester, runner, stateProperties);
    GameStats stats(root.GetStorageDict("GameStats"), state);
    Timing timing(root.GetStorageDict("Timing"));
    BuildingsManager manager(root.GetStorageDict("BuildingsManager"), state, stats);
    // A save writes the game state's earned balance into the tree first, as the game's does.
    StorageController::SerializeEvent() += [&state] { state.Serialize(); };
    std::vector<std::optional<GridTileTemplate>> templates;
    templates.emplace_back(GridTileTemplate("house", HouseRecipe()));
    engine::GameObject::Create("BuildingsAssetCollection").AddComponent<BuildingsAssetCollection>(std::move(templates));

    const GridSize size(20, 20);
    IslandSetup layout(IslandId::Island01, 0, size,
                       std::vector<SurfaceType>(static_cast<std::size_t>(size.u * size.v), SurfaceType::Grass), {});
    GridTileContext context{.configuration = &tiles,
                            .gameStats = &stats,
                            .gameState = &state,
                            .popupManager = &popups,
                            .multipliers = &multipliers,
                            .timing = &timing,
                            .routineRunner = &runner,
                            .saveUpload = [] { StorageController::Save(); }};
    engine::GameObject& island = engine::GameObject::Create("Island");
    auto& grid = engine::GameObject::Create("Grid", island.GetTransform()).AddComponent<IsometricGrid>();
    grid.Initialize(root.GetStorageDict("IsometricGrid"), layout, context, false);
    for (std::int32_t u = 0; u < size.u; ++u)
        for (std::int32_t v = 0; v < size.v; ++v) grid(u, v).SetUnlocked(true);
    auto& builder = island.AddComponent<Builder>();
    builder.Initialize({.grid = &grid, .tiles = context});
    const auto& house = *properties.GetProperties<BuildingProperties>("house");

    // A new game: the starting cash, saved with the mark that it was given.
    if (!root.Get<bool>(PurchaseKillRecord::SetUpKey, false)) {
        state.GiveCurrencies(Currencies("Cash", Decimal(PurchaseKillRecord::StartCash)), CurrenciesEarnedReason::Unknown);
        root.Set(PurchaseKillRecord::SetUpKey, true);
        StorageController::Save();
    }

    long long frame = 0;
    const auto killInside = [&frame, killFrame] {
        if (frame < killFrame) return;
        StorageController::Save();
        ::raise(SIGKILL);
    };
    if (moment == 2) state.CurrenciesSpentEvent += [&killInside](const Currencies&, CurrenciesSpentReason) { killInside(); };
    if (moment == 3) grid.Model().TileAddedEvent += [&killInside](const TileRecord&) { killInside(); };
    for (;; ++frame) {
        if (frame == killFrame && moment == 0) ::raise(SIGKILL);
        if (!builder.IsBuilding() && static_cast<std::int32_t>(grid.Tiles().size()) < PurchaseKillRecord::MostHouses) {
            // The shop's house, shown where it fits first, bought there and dropped.
            builder.BeginBuild(house, false, true, true);
            PlaceNewBuilding::Request purchase;
            purchase.cost = Currency::CashCurrency(Decimal(PurchaseKillRecord::HousePrice));
            const std::optional<PlaceNewBuilding> placement = builder.NewBuildingPlacement(purchase);
            if (placement && manager.BuyBuilding(*placement).Allowed())
                builder.FinishBuild({});
            else
                builder.CancelBuild();
        }
        harness.Step();
        StorageController::Save();
        if (frame == killFrame && moment == 1) ::raise(SIGKILL);
    }
}
