// The child process of the build mode kill test: a scripted player on an island of its own, saved
// in the folder given as its first argument. A new game places three houses; then the player
// stores a house in the warehouse and places it again, over and over, the game being saved every
// frame as the autosave does, until the process kills itself with SIGKILL at the frame given as the
// second argument, by the third: 0 before that frame's save, 1 after it, 2 in the middle of the
// first storing from that frame on (a save made the moment the house leaves the grid, as an upload
// or save that the removal asks for would be). The test then reads the folder: every house must be
// on the grid or in the warehouse.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/Builder.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/popup/BuildingPopup.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "foundation/config/Multipliers.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/popups/PopupManager.h"
#include "store/MoreCashGoldPopupRequester.h"
#include "robustness/BuildModeKillRecord.h"

namespace {

using namespace kor;

constexpr const char* Config =
    "house.type=residential\nhouse.stringReference=building_cottage\nhouse.blocksX=2\nhouse.blocksY=2\n"
    "house.surface=Grass\nhouse.constructionCost=Cash,500\nhouse.constructionDurationSeconds=60\n"
    "house.demolishDurationSeconds=30\nhouse.movable=true\nhouse.destructible=true\nhouse.people=[10]\n"
    "buildingWarehouse.type=buildingWarehouse\nbuildingWarehouse.slotPrices=[100]\n";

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
        std::fprintf(stderr, "usage: kor5_build_mode_player <save folder> <kill frame> <moment 0|1|2>\n");
        return 2;
    }
    const long long killFrame = std::strtoll(argv[2], nullptr, 10);
    const int moment = std::atoi(argv[3]);
    const bool killBeforeSave = moment == 0;
    const bool killAfterSave = moment == 1;
    const bool killWhileStoring = moment == 2;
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
    BuildingWarehouseManager warehouse(root.GetStorageDict("BuildingWarehouseManager"), state, tiles,
                                       properties.BuildingWarehouseProperties(), popups);
    std::vector<std::optional<GridTileTemplate>> templates;
    templates.emplace_back(GridTileTemplate("house", HouseRecipe()));
    engine::GameObject::Create("BuildingsAssetCollection").AddComponent<BuildingsAssetCollection>(std::move(templates));

    const GridSize size(12, 10);
    IslandSetup layout(IslandId::Island01, 0, size,
                       std::vector<SurfaceType>(static_cast<std::size_t>(size.u * size.v), SurfaceType::Grass), {});
    GridTileContext context{.configuration = &tiles, .buildingWarehouseManager = &warehouse, .gameState = &state,
                            .popupManager = &popups};
    engine::GameObject& island = engine::GameObject::Create("Island");
    auto& grid = engine::GameObject::Create("Grid", island.GetTransform()).AddComponent<IsometricGrid>();
    grid.Initialize(root.GetStorageDict("IsometricGrid"), layout, context, false);
    for (std::int32_t u = 0; u < size.u; ++u)
        for (std::int32_t v = 0; v < size.v; ++v) grid(u, v).SetUnlocked(true);
    auto& builder = island.AddComponent<Builder>();
    builder.Initialize({.grid = &grid, .tiles = context});
    const auto& house = *properties.GetProperties<BuildingProperties>("house");

    // A new game: three houses, saved together with the mark that they stand.
    if (!root.Get<bool>(robustness::BuildModeKillRecord::SetUpKey, false)) {
        for (std::int32_t i = 0; i < robustness::BuildModeKillRecord::Houses; ++i) {
            GridTile& tile = BuildingsAssetCollection::Instance()->GetAsset("house")->Instantiate(grid.GetTransform());
            tile.GetGameObject().SetName("house");
            tile.Initialize(StorageDictionary(), &grid, context, &house, std::nullopt);
            grid.AddTileAt(tile, GridIndex(1 + 3 * i, 1), true);
        }
        root.Set(robustness::BuildModeKillRecord::SetUpKey, true);
        StorageController::Save();
    }

    long long frame = 0;
    if (killWhileStoring) {
        grid.GridTileRemovedEvent += [&frame, killFrame](GridTile*) {
            if (frame < killFrame) return;
            StorageController::Save();
            ::raise(SIGKILL);
        };
    }
    for (;; ++frame) {
        if (frame == killFrame && killBeforeSave) ::raise(SIGKILL);
        if (!builder.IsBuilding()) {
            if (warehouse.StoredBuildingCount() > 0) {
                // Place the stored house again; its entry leaves the warehouse once it has landed.
                builder.BeginBuild(house, false, false, false);
                builder.FinishBuild([&warehouse](KorBuilding& landed) {
                    warehouse.RemoveBuilding(0, false);
                    landed.BuildFromWarehouse(false, landed.CurrentLevel());
                });
            } else if (!grid.Tiles().empty()) {
                // Store the house of the largest anchor.
                GridTile* last = nullptr;
                for (const auto& [index, tile] : grid.Tiles())
                    if (last == nullptr || index.u > last->Index().u) last = tile;
                if (auto* building = dynamic_cast<KorBuilding*>(last)) BuildingPopup::StoreInWarehouse(*building, warehouse);
            }
        }
        harness.Step();
        StorageController::Save();
        if (frame == killFrame && killAfterSave) ::raise(SIGKILL);
    }
}
