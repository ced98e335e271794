// Test support for the city's building kinds: a configuration of one kind each (house, park,
// flower bed, shop and two landmarks), a grass grid, and working buildings placed on it with their
// saved state in the game root, on the game clock of the game-state fixtures.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/landmarks/KorLandmarkBuilding.h"
#include "economy/properties/CommunityBuildingProperties.h"
#include "economy/properties/DecorationBuildingProperties.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "islands/roads/Road.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandSetup.h"

namespace kor::testing {

// The configuration text is parsed into typed properties for each test's fixture, which then
// starts a game and lays an island state, a clock and a grid over it. Place and PlaceRoad put
// tiles on that grid by hand: an object is created, initialised with properties and storage, then
// added at its cell. Buildings get their services through Context(), as plain pointers into the
// fixture, so TearDown destroys the placed objects before it releases the clock. In the text, list
// entries go by level from 0, so a house holds 10 people at level 0 and 20 at level 1.
inline constexpr const char* CityConfig =
    "house.blocksX=1\nhouse.blocksY=1\nhouse.type=residential\nhouse.surface=Grass\nhouse.constructionCost=Cash,100\nhouse.people=[10,20]\n"
    "house.happiness=[0,0]\nhouse.upgradeCash=[100]\n"
    "park.blocksX=1\npark.blocksY=1\npark.type=community\npark.surface=Grass\npark.constructionCost=Cash,100\npark.happiness=[5,8]\n"
    "park.upgradeCash=[100]\n"
    "flowers.blocksX=1\nflowers.blocksY=1\nflowers.type=decoration\nflowers.surface=Grass\nflowers.constructionCost=Cash,10\nflowers.happiness=[1]\n"
    "shop.blocksX=1\nshop.blocksY=1\nshop.type=commercial\nshop.surface=Grass\nshop.constructionCost=Cash,100\nshop.profitCash=[100]\n"
    "shop.profitDurationSeconds=60\nshop.jobs=[4]\n"
    "tower.type=landmark\ntower.surface=Grass\ntower.constructionCost=Gold,10\ntower.blocksX=2\ntower.blocksY=2\n"
    "tower.boostPercentage=[10,15]\ntower.boostTiles=[2,3]\ntower.happiness=[30,40]\ntower.upgradeCash=[100]\n"
    "mansion.blocksX=1\nmansion.blocksY=1\nmansion.type=community\nmansion.surface=Grass\nmansion.constructionCost=Cash,1\n"
    "mansion.happiness=[1]\nmansion.upgradeCash=[1,1,1,1,1,1,1,1,1,1]\n"
    "gazebo.blocksX=1\ngazebo.blocksY=1\ngazebo.type=community\ngazebo.surface=Grass\ngazebo.constructionCost=Cash,1\n"
    "gazebo.happiness=[1,2]\ngazebo.upgradeCash=[1]\ngazebo.gridPositionX=4\ngazebo.gridPositionY=2\n"
    "statue.blocksX=1\nstatue.blocksY=1\nstatue.type=landmark\nstatue.surface=Grass\nstatue.constructionCost=Gold,10\nstatue.boostPercentage=[20]\n"
    "statue.boostTiles=[1]\nstatue.happiness=[10]\n"
    "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=Grass\n";

class CityConfiguration {
public:
    CityConfiguration()
        : _dict(ConfigurationText{CityConfig}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          House(_dict, "house"),
          Park(_dict, "park"),
          Flowers(_dict, "flowers"),
          Shop(_dict, "shop"),
          Tower(_dict, "tower"),
          Statue(_dict, "statue"),
          Mansion(_dict, "mansion"),
          Gazebo(_dict, "gazebo"),
          RoadTile(_dict, "Road") {}

private:
    // Must stay declared above the properties: members initialise in declaration order, and each
    // property object is constructed from this dictionary.
    CombinedPropertiesDictionary _dict;

public:
    const ResidentialBuildingProperties House;
    const CommunityBuildingProperties Park;
    const DecorationBuildingProperties Flowers;
    // With all 4 jobs filled, 100 Cash is ready to collect after 60 seconds; a full boost doubles
    // both to 8 jobs and 200 Cash.
    const CommercialBuildingProperties Shop;
    const LandmarkBuildingProperties Tower;
    // One statue gives 20 % to buildings one cell away, so six around a shop add up to 120 % and
    // reach the clamp at 100.
    const LandmarkBuildingProperties Statue;
    const CommunityBuildingProperties Mansion;  // ten upgrades
    const CommunityBuildingProperties Gazebo;   // activatable, one level
    const GridTileProperties RoadTile;
};

class CityTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        // An empty GameConfig() leaves the base fixture's configuration in place; a derived
        // fixture's own text has to be in use before the game starts.
        if (!GameConfig().empty()) UseConfig(GameConfig());
        StartGame();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _island = std::make_unique<KorIslandState>();
        _island->Initialize(IslandStateStorage("Island"), State(), 0, false);
        // The surface list needs one entry per cell, here 24 * 24 = 576.
        const GridSize size(24, 24);
        _layout = std::make_unique<IslandSetup>(
            IslandId::Island01, 0, size,
            std::vector<SurfaceType>(static_cast<std::size_t>(size.u * size.v), SurfaceType::Grass),
            std::vector<IslandSetup::Expansion>{});
        _grid = &engine::GameObject::Create("Grid").AddComponent<IsometricGrid>();
        _grid->Initialize(StorageDictionary(), *_layout, GridTileContext{}, false);
    }
    void TearDown() override {
        // A test may already have destroyed some of its objects, in which case the handle gives
        // null and the entry is skipped.
        for (auto& object : _objects)
            if (engine::GameObject* alive = object.Get()) engine::Object::Destroy(*alive);
        // A frame of zero length runs while the clock still exists, because the buildings were
        // handed its raw pointer.
        Harness().Step(1, 0.0f);
        _timing.reset();
        GameStatsTest::TearDown();
    }

    // The level table and start balances of the game, when a fixture needs its own.
    virtual std::string_view GameConfig() const { return {}; }

    // A working building of kind T on the grid at `index`, with a road unless told otherwise.
    template <class T>
    T& Place(const BuildingProperties& properties, GridIndex index, bool hasRoad = true,
             BuildingState state = BuildingState::Normal) {
        // Keys run Tile0, Tile1 and so on, never reused within a test. A test can preset saved
        // state, such as a running construction, by writing under "Tile" plus the current _count
        // just before calling Place; State and HasRoad are overwritten below.
        StorageDictionary storage =
            StorageController::GameRoot().GetStorageDict("Island").GetStorageDict("Tile" + std::to_string(_count++));
        storage.Set("State", static_cast<std::int32_t>(state));
        storage.Set("HasRoad", hasRoad);
        engine::GameObject& object = engine::GameObject::Create(properties.BaseKey());
        _objects.emplace_back(&object);
        T& building = object.AddComponent<T>();
        // Parts such as a pling manager have to be attached before Initialize runs.
        if (_prepare) _prepare(building);
        building.Initialize(storage, _grid, Context(), &properties, index);
        // Joining the grid is also when landmarks in range boost the newcomer. An occupied cell
        // fails the test but still returns the building.
        EXPECT_TRUE(_grid->AddTileAt(building, index, false));
        return building;
    }
    // What the grid hands the tiles it restores.
    GridTileContext Context() {
        // The lambda captures the fixture, so a context must not outlive it. Each requested save
        // only adds one to _uploads: ten upgrades, each saved at start and completion, give 20.
        return GridTileContext{.gameStats = &Stats(),
                               .gameState = &State(),
                               .popupManager = &Popups(),
                               .multipliers = &GameMultipliers(),
                               .timing = _timing.get(),
                               .routineRunner = &Runner(),
                               .islandState = _island.get(),
                               .overlayManager = _overlays,
                               .saveUpload = [this] { ++_uploads; }};
    }
    // A road tile on a cell; the buildings it touches are told.
    Road& PlaceRoad(GridIndex index) {
        engine::GameObject& object = engine::GameObject::Create("Road");
        _objects.emplace_back(&object);
        Road& road = object.AddComponent<Road>(RoadType::Road);
        road.Initialize(StorageDictionary(), _grid, GridTileContext{}, &_config.RoadTile, index);
        EXPECT_TRUE(_grid->AddTileAt(road, index, false));
        // The helper itself tells the neighbours, once the road is on the grid and their road
        // check can find it. A road at (11, 10) thus reaches the 2x2 tower covering 9..10; tiles
        // that aren't buildings are skipped.
        for (GridTile* tile : _grid->GetNeighbourTiles(road))
            if (auto* building = dynamic_cast<Building*>(tile)) building->OnAdjacentRoadsChanged(&road);
        return road;
    }
    void RemoveRoad(Road& road) {
        // Neighbours are collected while the road still has its place, but told after the removal,
        // so that their road check no longer counts it.
        const std::vector<GridTile*> neighbours = _grid->GetNeighbourTiles(road);
        _grid->RemoveAtIndex(road.Index(), road.Size());
        for (GridTile* tile : neighbours)
            if (auto* building = dynamic_cast<Building*>(tile)) building->OnAdjacentRoadsChanged(&road);
    }

    // Steps one frame per second rather than one long frame, so routines that wait between changes
    // get a turn each second.
    void Seconds(int seconds) { Harness().Step(seconds, 1.0f); }

    // Buildings keep being configured from these objects by address, so they must outlive every
    // placed building.
    const CityConfiguration _config;
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<IslandSetup> _layout;
    std::unique_ptr<KorIslandState> _island;  // the island's totals; the buildings hold it without owning it
    // Read afresh by the helpers on each call: CityTapTest points it at a grid of its own after
    // this SetUp, and later placements go there.
    IsometricGrid* _grid = nullptr;
    std::vector<engine::Handle<engine::GameObject>> _objects;
    int _count = 0;
    int _uploads = 0;
    // Given every placed building before it initialises (its template's parts), when set.
    std::function<void(Building&)> _prepare;
    OverlayManager* _overlays = nullptr;  // not owned; none: no overlays
};

}  // namespace kor::testing
