// Test support for the build mode: a game state with statistics on the game clock, a configuration
// of scenery, a chest, houses and a warehouse with slot prices, the template collection with a
// residential building's recipe, and an island grid (grass with a beach column and a water corner)
// whose cells are unlocked, with a builder on it wired to a warehouse.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/Builder.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/landmarks/KorLandmarkBuilding.h"
#include "buildings/preview/PreviewBuilding.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/Scenery.h"

namespace kor::testing {

inline constexpr const char* BuildModeConfig =
    "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=Grass\n"
    "chest.type=expansionChest\nchest.blocksX=1\nchest.blocksY=1\nchest.surface=AnyTypeOfLand\n"
    "house.type=residential\nhouse.stringReference=building_cottage\nhouse.blocksX=2\nhouse.blocksY=2\n"
    "house.surface=Grass\nhouse.constructionCost=Cash,500\nhouse.constructionDurationSeconds=60\n"
    "house.demolishDurationSeconds=30\nhouse.movable=true\nhouse.destructible=true\nhouse.people=[10,14]\n"
    "house.goldCostAtMax=6\nhouse.constructionInstantGold=4\nhouse.constructionXP=20\n"
    "house.upgradeCash=[1200,2500]\nhouse.upgradeInstantGold=[5,8]\nhouse.upgradeDurationSeconds=[300,900]\n"
    "house.rewardSilverKeys=[0,1]\nhouse.rewardGoldKeys=[0,0]\n"
    "tower.type=residential\ntower.stringReference=building_tower\ntower.blocksX=1\ntower.blocksY=1\n"
    "tower.surface=AnyTypeOfLand\ntower.mirrorable=false\ntower.constructionCost=Gold,5\n"
    "tower.constructionDurationSeconds=60\ntower.demolishDurationSeconds=30\ntower.movable=true\n"
    "tower.destructible=true\ntower.people=[4]\ntower.goldCostAtMax=5\n"
    "hut.type=residential\nhut.stringReference=building_hut\nhut.blocksX=1\nhut.blocksY=1\nhut.surface=Beach\n"
    "hut.constructionCost=Cash,100\nhut.constructionDurationSeconds=60\nhut.demolishDurationSeconds=30\n"
    "hut.movable=true\nhut.destructible=true\nhut.people=[2]\n"
    "shop.type=commercial\nshop.stringReference=building_shop\nshop.blocksX=2\nshop.blocksY=1\nshop.surface=Grass\n"
    "shop.constructionCost=Cash,300\nshop.constructionXP=15\nshop.constructionDurationSeconds=120\n"
    "shop.demolishDurationSeconds=30\nshop.movable=true\nshop.destructible=false\nshop.profitCash=[100,200]\n"
    "shop.profitXP=10\nshop.profitDurationSeconds=90\nshop.jobs=[4,6]\nshop.checkForRoad=false\n"
    "shop.conversionMultiplier=1\n"
    "currencyConversions.type=currencyConversions\ncurrencyConversions.unlockLevel=1\ncurrencyConversions.enabled=true\n"
    "toGold.type=currencyConversion\ntoGold.fromCurrency=Cash,300\ntoGold.toCurrency=Gold,2\ntoGold.timeInSeconds=600\n"
    "toKeys.type=currencyConversion\ntoKeys.fromCurrency=Cash,5000\ntoKeys.toCurrency=SilverKey,1\n"
    "toKeys.timeInSeconds=600\n"
    "park.type=community\npark.stringReference=building_park\npark.blocksX=1\npark.blocksY=1\npark.surface=Grass\n"
    "park.constructionCost=Cash,200\npark.constructionDurationSeconds=60\npark.demolishDurationSeconds=30\n"
    "park.movable=false\npark.destructible=true\npark.happiness=[25,40]\n"
    "statue.type=landmark\nstatue.stringReference=building_statue\nstatue.blocksX=2\nstatue.blocksY=2\n"
    "statue.surface=AnyTypeOfLand\nstatue.constructionCost=Gold,120\nstatue.constructionDurationSeconds=60\n"
    "statue.demolishDurationSeconds=30\nstatue.movable=true\nstatue.destructible=true\n"
    "statue.boostPercentage=[10]\nstatue.boostTiles=[2]\nstatue.happiness=[30]\n"
    "buildingWarehouse.type=buildingWarehouse\nbuildingWarehouse.slotPrices=[100,200,400,800]\n";

// A tile of kind T with a main sprite renderer and its sprite set.
template <class T>
GridTileTemplate::Recipe BuildModeRecipe() {
    return [](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& tile = object.AddComponent<T>();
        tile.SetGridTileSpriteRenderer(&set);
        return tile;
    };
}

class BuildModeTest : public GameStatsTest {
protected:
    // 12 x 10 cells: grass, column u = 0 beach, cell (11, 9) water; every cell unlocked.
    static constexpr GridSize Size{12, 10};

    void SetUp() override {
        GameStatsTest::SetUp();
        IslandGround::RegisterSortingLayers();
        StartGame();
        _config = std::make_unique<Properties>(ConfigurationText{BuildModeConfig}, OrderedStringDictionary());
        _tiles = std::make_unique<PropertiesTileConfiguration>(*_config);
        std::vector<std::optional<GridTileTemplate>> templates;
        templates.emplace_back(GridTileTemplate("pine", BuildModeRecipe<Scenery>()));
        templates.emplace_back(GridTileTemplate("chest", BuildModeRecipe<GridTile>()));
        for (const char* name : {"house", "tower", "hut"})
            templates.emplace_back(GridTileTemplate(name, BuildModeRecipe<KorResidentialBuilding>()));
        templates.emplace_back(GridTileTemplate("park", BuildModeRecipe<KorCommunityBuilding>()));
        templates.emplace_back(GridTileTemplate("shop", BuildModeRecipe<KorCommercialBuilding>()));
        templates.emplace_back(GridTileTemplate("statue", BuildModeRecipe<KorLandmarkBuilding>()));
        engine::GameObject::Create("BuildingsAssetCollection").AddComponent<BuildingsAssetCollection>(std::move(templates));
        StartIsland();
    }

    void TearDown() override {
        Builder::SetTilesHidden(false);
        _builder = nullptr;
        _grid = nullptr;
        // The island's buildings go before the game's routine runner, which their timers run on, and
        // before the island's totals, which they report to.
        if (_islandObject != nullptr) engine::Object::Destroy(*_islandObject);
        _islandObject = nullptr;
        Harness().Step(1, 0.0f);
        _islandState.reset();
        _warehouse.reset();
        _timing.reset();
        GameStatsTest::TearDown();
    }

    // The island's grid and builder from the saved grid dictionary (the same one after a restart),
    // and the warehouse from its own.
    void StartIsland() {
        if (_islandObject != nullptr) {
            engine::Object::Destroy(*_islandObject);
            Harness().Step();
        }
        _warehouse = std::make_unique<BuildingWarehouseManager>(
            StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager"), State(), *_tiles,
            _config->BuildingWarehouseProperties(), Popups());
        std::vector<SurfaceType> surfaces(static_cast<std::size_t>(Size.u * Size.v), SurfaceType::Grass);
        for (std::int32_t v = 0; v < Size.v; ++v) surfaces[static_cast<std::size_t>(v * Size.u)] = SurfaceType::Beach;
        surfaces.back() = SurfaceType::Water;
        _layout = std::make_unique<IslandSetup>(IslandId::Island01, 0, Size, surfaces, std::vector<IslandSetup::Expansion>{});
        _islandObject = &engine::GameObject::Create("Island");
        // The island's totals, which the buildings' happiness, people and jobs add to.
        _islandState = std::make_unique<KorIslandState>();
        _islandState->Initialize(StorageController::GameRoot().GetStorageDict("IslandState"), State(), 0, false);
        engine::GameObject& gridObject = engine::GameObject::Create("Grid", _islandObject->GetTransform());
        _grid = &gridObject.AddComponent<IsometricGrid>();
        _grid->Initialize(StorageController::GameRoot().GetStorageDict("IsometricGrid"), *_layout, Context(), false);
        for (std::int32_t u = 0; u < Size.u; ++u)
            for (std::int32_t v = 0; v < Size.v; ++v) (*_grid)(u, v).SetUnlocked(true);
        _builder = &_islandObject->AddComponent<Builder>();
        _builder->Initialize(BuilderBase::Collaborators{.grid = _grid, .tiles = Context()});
    }

    GridTileContext Context() {
        if (_timing == nullptr) _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        return GridTileContext{.configuration = _tiles.get(),
                               .buildingWarehouseManager = _warehouse.get(),
                               .gameStats = &Stats(),
                               .gameState = &State(),
                               .popupManager = &Popups(),
                               .multipliers = &GameMultipliers(),
                               .timing = _timing.get(),
                               .routineRunner = &Runner(),
                               .islandState = _islandState.get()};
    }

    const BuildingProperties& Building(const char* name) { return *_config->GetProperties<BuildingProperties>(name); }
    const GridTileTemplate& Template(const char* name) {
        return *BuildingsAssetCollection::Instance()->GetAsset(name);
    }
    // A tile made from its template as the builder makes it, not placed.
    GridTile& NewTile(const char* name) {
        GridTile& tile = Template(name).Instantiate(_grid->GetTransform());
        tile.GetGameObject().SetName(name);
        tile.Initialize(StorageDictionary(), _grid, Context(), _config->GetProperties<GridTileProperties>(name),
                        std::nullopt);
        return tile;
    }
    // A tile placed straight on the grid (saved).
    GridTile& Place(const char* name, GridIndex at) {
        GridTile& tile = NewTile(name);
        EXPECT_TRUE(_grid->AddTileAt(tile, at, true)) << name << " at " << at.ToString();
        return tile;
    }
    // Runs frames until the drop animation of a finished build has ended.
    void Land() {
        Harness().StepUntil([this] { return !_builder->IsBuilding(); }, 200);
        Harness().Step();
    }
    // The tiles on the grid by name and anchor, sorted.
    std::vector<std::string> GridContents() const {
        std::vector<std::string> names;
        for (const auto& [index, tile] : _grid->Tiles()) names.push_back(tile->Name() + index.ToString());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<Properties> _config;
    std::unique_ptr<PropertiesTileConfiguration> _tiles;
    std::unique_ptr<IslandSetup> _layout;
    std::unique_ptr<BuildingWarehouseManager> _warehouse;
    std::unique_ptr<Timing> _timing;
    engine::GameObject* _islandObject = nullptr;
    std::unique_ptr<KorIslandState> _islandState;  // the island's totals; its buildings hold it without owning it
    IsometricGrid* _grid = nullptr;
    Builder* _builder = nullptr;
};

}  // namespace kor::testing
