// The island statistics on a small island: placing, moving and removing tiles keeps the holdings
// in balance, roads count by kind, unlocked land counts by surface, an island is recounted once on
// its first load, and the island score.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "buildings/Builder.h"
#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/testing/RecordingLog.h"
#include "registry/Properties.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/roads/Road.h"
#include "islands/roads/RoadBuilder.h"

namespace kor::testing {
namespace {

// Each key is a base key and a property, and NewTile looks a tile up by its base key. Several
// tests rest on details here: the three upgradeCash entries make level 3 the tower's maximum, and
// the fixed grid position of the hall makes it an activatable building.
constexpr std::string_view IslandConfig =
    "shop.type=commercial\nshop.blocksX=2\nshop.blocksY=2\nshop.surface=Grass\nshop.constructionCost=Cash,1000\n"
    "house.type=residential\nhouse.blocksX=1\nhouse.blocksY=1\nhouse.surface=AnyTypeOfLand\n"
    "park.type=community\npark.blocksX=2\npark.blocksY=1\npark.surface=AnyTypeOfLand\n"
    "flowers.type=decoration\nflowers.blocksX=1\nflowers.blocksY=1\nflowers.surface=all\n"
    "tower.type=landmark\ntower.blocksX=1\ntower.blocksY=1\ntower.surface=all\ntower.upgradeCash=[10,20,30]\n"
    "hall.type=community\nhall.blocksX=2\nhall.blocksY=2\nhall.surface=all\nhall.gridPositionX=3\nhall.gridPositionY=3\n"
    "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=AnyTypeOfLand\n"
    "Path.type=road\nPath.blocksX=1\nPath.blocksY=1\nPath.surface=AnyTypeOfLand\n"
    "RoadOverWater.type=road\nRoadOverWater.blocksX=1\nRoadOverWater.blocksY=1\nRoadOverWater.surface=Water\n"
    "tree.type=scenery\ntree.blocksX=1\ntree.blocksY=1\ntree.surface=Grass\n"
    "allDailyQuestsQuest.type=dailyQuest\n";

// 24 x 8 cells in three blocks: (0,0) unlocked, all grass but a water column at u = 7; (1,0) with
// 14 sand and 50 grass cells; (2,0) with 60 grass cells and 4 without surface.
IslandSetup SmallIsland() {
    // Cells are stored row by row, so cell (u, v) sits at u + v * 24; the water cell (7, 2) is
    // number 55.
    std::vector<SurfaceType> cells(24 * 8, SurfaceType::Grass);
    for (int v = 0; v < 8; ++v) cells[7 + v * 24] = SurfaceType::Water;
    // The first eight sand cells fill u = 8 to 15 of row 0 and the other six u = 8 to 13 of row 1.
    // That leaves 64 - 14 = 50 grass cells in the block.
    for (int i = 0; i < 14; ++i) cells[(8 + i % 8) + (i / 8) * 24] = SurfaceType::Sand;
    for (int i = 0; i < 4; ++i) cells[(16 + i) + 7 * 24] = SurfaceType::None;
    return IslandSetup(IslandId::Island01, 10, GridSize(24, 8), std::move(cells),
                       {{GridIndex(0, 0), true, false, false},
                        {GridIndex(1, 0), false, false, false},
                        {GridIndex(2, 0), false, false, false}});
}

// Tests act through the helpers below, which keep the order of grid change and announcement in one
// place. The statistics start in SetUp, but the island is created by each test, because some need
// none and some need tiles on the grid before the statistics see it.
class IslandStatisticsTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        _properties = std::make_unique<Properties>(ConfigurationText{IslandConfig}, OrderedStringDictionary());
        StartGame();
    }

    void TearDown() override {
        _properties.reset();
        GameStatsTest::TearDown();
    }

    // The island's scene objects; its initialisation hands it to the statistics.
    void CreateIsland(bool initialize = true) {
        // All components are added first and then initialised from the grid upwards, since the
        // island is handed the grid, the builders and the expansions and must find them ready.
        engine::GameObject& object = engine::GameObject::Create("Island");
        _grid = &object.AddComponent<IsometricGrid>();
        _expansions = &object.AddComponent<KorExpansions>();
        _builder = &object.AddComponent<Builder>();
        _roadBuilder = &object.AddComponent<RoadBuilder>();
        _island = &object.AddComponent<IsometricIsland>();
        _islandObject = &object;
        _grid->Initialize(_setup);
        _expansions->Initialize(StorageController::GameRoot().GetStorageDict("Island01").GetStorageDict("Expansions"),
                                _setup);
        // Only cells in unlocked blocks count as used, so this has to happen before a test places
        // anything in the first block.
        _expansions->GetBlock(0, 0)->SetUnlocked(true);
        // Passing false leaves the island unknown to the statistics, so that a test can fill the
        // grid first, as when a saved island is loaded.
        if (initialize) InitializeIsland();
    }
    void InitializeIsland() {
        // The id goes first, because the island brings itself to the statistics while it is
        // initialised and its numbers are then kept under that id.
        Stats().SetIslandId(IslandId::Island01);
        _island->Initialize(_setup, *_grid, *_builder, *_roadBuilder, *_expansions, &Stats());
    }
    void DestroyIsland() {
        // The step lets the destruction take effect before the caller checks the current island or
        // builds another. The component pointers of the fixture are stale from here until
        // CreateIsland runs again.
        engine::Object::Destroy(_islandObject);
        Harness().Step();
    }

    // The tile belongs to the scene object created for it, so the returned reference must not be
    // deleted. Extra arguments go to the component's constructor, such as the RoadType of a road.
    // The tile is not on the grid yet.
    template <class T, class... Args>
    T& NewTile(const char* baseKey, Args&&... args) {
        T& tile = engine::GameObject::Create(baseKey).AddComponent<T>(std::forward<Args>(args)...);
        tile.SetProperties(_properties->GetProperties<GridTileProperties>(baseKey));
        return tile;
    }
    // What the build mode does: put the tile on the grid, then announce it.
    void Place(GridTile& tile, GridIndex at, bool isNewBuilding) {
        // The tile must be on the grid before the event is raised, because the handlers judge it
        // by its place: the surface below it and whether its block is unlocked.
        _grid->AddTileAt(tile, at);
        _builder->BuildingBuiltEvent.Invoke(&tile, isNewBuilding);
    }
    // Nothing is announced here, unlike in Place: the grid raises its own removal event. The size
    // is passed so that the whole footprint is cleared and not just one cell.
    void Remove(GridTile& tile) { _grid->RemoveAtIndex(tile.Index(), tile.Properties()->Size()); }
    void Move(GridTile& tile, GridIndex to) {
        // A move is a removal followed by a placement that is not new. The holdings drop and rise
        // again, while the lifetime counts, which follow the new-building flag, stay put.
        Remove(tile);
        Place(tile, to, false);
    }
    // What the road command does: the road on the grid, then counted.
    void LayRoad(Road& road, GridIndex at) {
        // No BuildingBuiltEvent is raised for a road; the statistics are told directly.
        _grid->AddTileAt(road, at);
        Stats().OnRoadBuilt(&road);
    }
    void TakeUpRoad(Road& road) {
        // The reverse order of LayRoad: the road is uncounted while it still stands on the grid.
        Stats().OnRoadRemoved(&road);
        Remove(road);
    }

    // The first two numbers belong to the asked base key, the other four to all tiles together.
    // The generated comparison lets a test check all six at once and so notice a side effect on a
    // number it wasn't aiming at.
    struct Holdings {
        std::int32_t numberOf, cashCount, buildings, usedElements, decorations, maxLevel;
        bool operator==(const Holdings&) const = default;
    };
    Holdings HoldingsOf(std::string_view baseKey) {
        // Without statistics for the island the last two values become -99, which can't be
        // mistaken for a real count of 0.
        KorIslandStats* island = Stats().GetIslandStats(IslandId::Island01);
        return {Stats().NumberOf(baseKey),        Stats().CashCount(baseKey),
                Stats().NumberOfBuildings(),      Stats().NumberOfUsedElements(),
                island ? island->DecorationsCount() : -99, island ? island->MaxLevelBuildingCount() : -99};
    }

    // Kept for the whole test, so an island that is destroyed and created again gets the same
    // layout.
    IslandSetup _setup = SmallIsland();
    std::unique_ptr<Properties> _properties;
    engine::GameObject* _islandObject = nullptr;
    IsometricGrid* _grid = nullptr;
    KorExpansions* _expansions = nullptr;
    Builder* _builder = nullptr;
    RoadBuilder* _roadBuilder = nullptr;
    IsometricIsland* _island = nullptr;
};

TEST_F(IslandStatisticsTest, PlacingMovingAndRemovingABuildingBalance) {
    CreateIsland();
    auto& shop = NewTile<KorCommercialBuilding>("shop");
    // Set before placing, because the cash count is taken when the tile is announced.
    shop.SetWasBuiltWithCash(true);

    Place(shop, GridIndex(3, 3), true);
    // One shop, one of them paid with cash, one building, 2 x 2 = 4 used cells, no decoration and
    // none at maximum level.
    EXPECT_EQ(HoldingsOf("shop"), (Holdings{1, 1, 1, 4, 0, 0}));
    EXPECT_EQ(Stats().NumberOfCommercialBuildingsBuilt(), 1);
    EXPECT_EQ(Stats().NumberOfBuildingsBuiltOnGrass(), 1);
    EXPECT_EQ(_island->BuildingsOnIsland().size(), 1u);

    Move(shop, GridIndex(6, 5));
    // A removal that took off less than the placement adds, or more, would show here as a drift in
    // one of the six numbers.
    EXPECT_EQ(HoldingsOf("shop"), (Holdings{1, 1, 1, 4, 0, 0}));
    EXPECT_EQ(Stats().NumberOfCommercialBuildingsBuilt(), 1);
    EXPECT_EQ(Stats().NumberOfBuildingsBuiltOnGrass(), 1);

    Remove(shop);
    EXPECT_EQ(HoldingsOf("shop"), (Holdings{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stats().NumberOfCommercialBuildingsBuilt(), 1);  // a lifetime count
    EXPECT_TRUE(_island->BuildingsOnIsland().empty());
}

TEST_F(IslandStatisticsTest, NewBuildingsCountByCategoryAndSurface) {
    CreateIsland();
    // The configuration allows the house on any land, yet it counts as built on water: the surface
    // of the cell decides, not the one configured.
    Place(NewTile<KorResidentialBuilding>("house"), GridIndex(7, 2), true);  // on the water column
    Place(NewTile<KorCommunityBuilding>("park"), GridIndex(2, 0), true);
    Place(NewTile<KorDecoration>("flowers"), GridIndex(0, 6), true);
    Place(NewTile<KorDecoration>("flowers"), GridIndex(1, 6), false);  // placed again: no new building
    EXPECT_EQ(Stats().NumberOfResidentialBuildingsBuilt(), 1);
    EXPECT_EQ(Stats().NumberOfCommunityBuildingsBuilt(), 1);
    EXPECT_EQ(Stats().NumberOfDecorationBuildingsBuilt(), 1);
    EXPECT_EQ(Stats().NumberOfBuildingsBuiltOnWater(), 1);
    // The park and the first flowers. The second flowers are not new and add nothing, although
    // they stand on grass as well.
    EXPECT_EQ(Stats().NumberOfBuildingsBuiltOnGrass(), 2);
    // Holdings do include the tile that was placed again: two flowers, four tiles in all, 1 + 2 +
    // 1 + 1 = 5 cells and two decorations.
    EXPECT_EQ(HoldingsOf("flowers"), (Holdings{2, 0, 4, 5, 2, 0}));
    EXPECT_EQ(Stats().GetUniqueBuildingTypeCount(), 3);
}

TEST_F(IslandStatisticsTest, RemovalUndoesExactlyWhatPlacingCounted) {
    CreateIsland();
    // An activatable building stands on the island from the start: only its cells count.
    auto& hall = NewTile<KorCommunityBuilding>("hall");
    Place(hall, GridIndex(3, 3), true);
    // Even though it was announced as new, the hall adds neither to its kind nor to the buildings.
    // Its removal must skip the same counts, or they would fall to -1.
    EXPECT_EQ(HoldingsOf("hall"), (Holdings{0, 0, 0, 4, 0, 0}));
    Remove(hall);
    EXPECT_EQ(HoldingsOf("hall"), (Holdings{0, 0, 0, 0, 0, 0}));

    // A tile in a locked block uses no cells, so removing it gives none back.
    auto& tree = NewTile<GridTile>("tree");
    // Column 12 lies in block (1, 0), which is still locked. Placing and removing must judge the
    // block alike, or the used cells would end below zero.
    Place(tree, GridIndex(12, 4), false);
    EXPECT_EQ(Stats().NumberOfUsedElements(), 0);
    Remove(tree);
    EXPECT_EQ(Stats().NumberOfUsedElements(), 0);

    // Roads are laid by the road builder, not placed by the build mode: their cells never count.
    auto& road = NewTile<Road>("Road", RoadType::Road);
    LayRoad(road, GridIndex(0, 0));
    TakeUpRoad(road);
    EXPECT_EQ(Stats().NumberOfUsedElements(), 0);
    EXPECT_EQ(Stats().NumberOfRoadsBuilt(), 0);
}

TEST_F(IslandStatisticsTest, DecorationsAndMaximumLevelBuildingsSurviveAMove) {
    CreateIsland();
    auto& flowers = NewTile<KorDecoration>("flowers");
    Place(flowers, GridIndex(1, 1), true);
    auto& tower = NewTile<KorDecoration>("tower");  // any building kind; the tower has three levels
    Place(tower, GridIndex(2, 2), true);
    // The level is raised after placing, so the placement saw level 0 and counted no maximum-level
    // building. That is why the next line has to report it.
    tower.SetCurrentLevel(3);
    Stats().AddNumberOfMaxLevelBuildings(1);  // what the building reports when its last upgrade completes
    // The tower is created as a KorDecoration here, so it counts as a decoration beside the
    // flowers.
    EXPECT_EQ(HoldingsOf("tower"), (Holdings{1, 0, 2, 2, 2, 1}));

    // The removal takes the tower off the maximum-level count and the placement, now seeing level
    // 3, puts it back.
    Move(tower, GridIndex(5, 5));
    Move(flowers, GridIndex(5, 6));
    EXPECT_EQ(HoldingsOf("tower"), (Holdings{1, 0, 2, 2, 2, 1}));

    Remove(tower);
    Remove(flowers);
    EXPECT_EQ(HoldingsOf("tower"), (Holdings{0, 0, 0, 0, 0, 0}));
}

TEST_F(IslandStatisticsTest, RoadsCountOneUnitPerKindOfTraffic) {
    CreateIsland();
    auto& bridge = NewTile<Road>("RoadOverWater", RoadType::RoadOverWater);
    auto& path = NewTile<Road>("Path", RoadType::Path);
    LayRoad(bridge, GridIndex(7, 0));
    LayRoad(path, GridIndex(6, 0));
    // A road over water carries two kinds of traffic and counts 2, the path counts 1. Both the
    // lifetime number and the island's own number use these units.
    EXPECT_EQ(Stats().NumberOfRoadsBuilt(), 3);
    EXPECT_EQ(Stats().GetIslandStats(IslandId::Island01)->RoadCount(), 3);
    EXPECT_EQ(Stats().TotalNumberOfRoads(), 3);

    // The recount of a first load counts the same units.
    EXPECT_EQ(KorIslandStats::CountRoadsOn(*_island), 3);

    TakeUpRoad(bridge);
    // Taking up the bridge gives back both of its units: 3 - 2 = 1.
    EXPECT_EQ(Stats().NumberOfRoadsBuilt(), 1);
    EXPECT_EQ(Stats().GetIslandStats(IslandId::Island01)->RoadCount(), 1);
}

TEST_F(IslandStatisticsTest, AnIslandWithoutStatisticsIsRecountedOnItsFirstLoadOnly) {
    // The tiles go straight onto the grid before the island is initialised, so no handler counts
    // them and the numbers below can only come from the recount.
    CreateIsland(false);
    // The row runs to u = 9 and so into the locked second block; the recount includes those two
    // roads.
    for (int u = 0; u < 10; ++u) _grid->AddTileAt(NewTile<Road>("Road", RoadType::Road), GridIndex(u, 7));
    _grid->AddTileAt(NewTile<Road>("RoadOverWater", RoadType::RoadOverWater), GridIndex(7, 6));
    for (int u = 0; u < 3; ++u) _grid->AddTileAt(NewTile<KorDecoration>("flowers"), GridIndex(u, 0));
    for (int u = 0; u < 2; ++u) {
        auto& tower = NewTile<KorDecoration>("tower");
        // The level is set before the initialisation, since the recount reads it from the tile.
        tower.SetCurrentLevel(3);
        _grid->AddTileAt(tower, GridIndex(u, 2));
    }
    _grid->AddTileAt(NewTile<KorDecoration>("tower"), GridIndex(4, 2));  // level 0

    InitializeIsland();
    const StorageDictionary island = Stats().IslandStatsData().GetStorageDict("Island01");
    // Ten roads and one bridge of two units make 12. The three flowers and all three towers make 6
    // decorations, and two of the towers are at level 3. The default of -1 would reveal a number
    // that was never stored.
    EXPECT_EQ(island.Get<std::int32_t>("roads", -1), 12);
    EXPECT_EQ(island.Get<std::int32_t>("decorations", -1), 6);
    EXPECT_EQ(island.Get<std::int32_t>("maxLevelBuildings", -1), 2);

    // Loading it again keeps the numbers as the handlers left them.
    island.Set("roads", std::int32_t{40});
    DestroyIsland();
    CreateIsland();
    EXPECT_EQ(Stats().GetIslandStats(IslandId::Island01)->RoadCount(), 40);
}

TEST_F(IslandStatisticsTest, UnlockedLandCountsByItsSurfaces) {
    CreateIsland();
    _expansions->GetBlock(1, 0)->SetUnlocked(true);
    // Unlocking the block and reporting it are separate steps. The first makes later tiles count
    // their cells, the second adds the land to the totals.
    Stats().OnNewBlockUnlocked(*_grid, _expansions->GetBlock(1, 0)->Origin(), _expansions->GetBlock(1, 0)->Size());
    // Only this block has been reported: 50 grass and 14 sand cells. The first block was unlocked
    // by CreateIsland without a report and adds nothing.
    EXPECT_EQ(Stats().NumberOfUnlockedElements(), 64);
    EXPECT_EQ(Stats().GetSurfaceTypeElementsUnlocked(SurfaceType::Grass), 50);
    EXPECT_EQ(Stats().GetSurfaceTypeElementsUnlocked(SurfaceType::Sand), 14);
    EXPECT_EQ(Stats().UnlockedSurfaceTypeCounts().Get<std::int32_t>("Sand", 0), 14);

    Stats().OnNewBlockUnlocked(*_grid, _expansions->GetBlock(2, 0)->Origin(), _expansions->GetBlock(2, 0)->Size());
    // 64 + 60 = 124, with the grass rising from 50 to 110.
    EXPECT_EQ(Stats().NumberOfUnlockedElements(), 124);  // the 4 cells without surface add nothing
    EXPECT_EQ(Stats().GetSurfaceTypeElementsUnlocked(SurfaceType::Grass), 110);

    // A block reaching past the grid's edge counts only the cells that exist.
    ExpansionBlock edge(StorageDictionary(), GridIndex(2, 0), GridSize(8, 16));
    // The block spans 16 rows, but the grid has 8. The existing part is the third block again with
    // its 60 surfaced cells, giving 124 + 60 = 184. Cells reported twice are counted twice, so a
    // caller must report each block once.
    Stats().OnNewBlockUnlocked(*_grid, edge.Origin(), edge.Size());
    EXPECT_EQ(Stats().NumberOfUnlockedElements(), 184);

    // Tiles placed after the unlock count their cells there.
    Place(NewTile<KorResidentialBuilding>("house"), GridIndex(10, 4), true);
    // The house stands in block (1, 0), which was locked when the tree of the earlier test was
    // placed there and is unlocked now.
    EXPECT_EQ(Stats().NumberOfUsedElements(), 1);
}

TEST_F(IslandStatisticsTest, IslandScoreOfTheExample) {
    GameStats& stats = Stats();
    stats.SetNumberOfIslandsUnlocked(3);
    // Eleven kinds are added and the last is taken back to 0, which leaves ten. A kind needs a
    // count above zero to be held; an entry in the dictionary isn't enough.
    for (int i = 0; i < 11; ++i) stats.AddBuilding("kind" + std::to_string(i));
    stats.RemoveBuilding("kind10");  // back to 0: no longer held
    // The dictionary is a handle on the stored data, so writing through it changes what the
    // statistics read, even though the variable is const.
    const StorageDictionary data = stats.IslandStatsData();
    data.GetStorageDict("Island01").Set("maxLevelBuildings", std::int32_t{3});
    data.GetStorageDict("Island01").Set("decorations", std::int32_t{4});
    data.GetStorageDict("Island01").Set("roads", std::int32_t{25});
    data.GetStorageDict("Island02").Set("maxLevelBuildings", std::int32_t{1});
    data.GetStorageDict("Island02").Set("decorations", std::int32_t{2});
    data.GetStorageDict("Island02").Set("roads", std::int32_t{15});
    EXPECT_EQ(stats.GetUniqueBuildingTypeCount(), 10);
    // The totals are summed over both islands: 3 + 1 = 4, then 4 + 2 = 6 decorations and 25 + 15 =
    // 40 roads.
    EXPECT_EQ(stats.TotalNumberOfMaxLevelBuildings(), 4);
    EXPECT_EQ(stats.TotalNumberOfDecorations(), 6);
    EXPECT_EQ(stats.TotalNumberOfRoads(), 40);
    // One term for each of the five parts, 3550 together.
    EXPECT_EQ(stats.GetIslandScore(), 1500 + 1500 + 200 + 150 + 200);

    // Far beyond the 32-bit range the score saturates.
    data.GetStorageDict("Island03").Set("roads", std::int32_t{2'000'000'000});
    // The road count itself still fits into 32 bits; it is the score built from it that passes the
    // limit. It must stop at the maximum instead of wrapping round to a negative number.
    EXPECT_EQ(stats.GetIslandScore(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(IslandStatisticsTest, BuildingCountsByKind) {
    GameStats& stats = Stats();
    // Removing a kind that was never added behaves differently in the two counts: the cash count
    // stops at 0 and stores that 0, which the default of -1 proves, while the building count below
    // goes to -1.
    stats.RemoveCashBuilding("never");
    EXPECT_EQ(stats.CashCountDict().Get<std::int32_t>("never", -1), 0);
    stats.RemoveBuilding("never");
    EXPECT_EQ(stats.NumberOf("never"), -1);
    stats.AddCashBuilding("shop");
    stats.AddCashBuilding("shop");
    stats.RemoveCashBuilding("shop");
    EXPECT_EQ(stats.CashCount("shop"), 1);
}

TEST_F(IslandStatisticsTest, WithoutStatisticsOfTheIslandOnlyTheGlobalCountsMove) {
    engine::testing::RecordingLog log;
    // No island was created in this test, so there is nowhere to book the building per island. The
    // call logs an error and returns instead of failing.
    Stats().AddNumberOfMaxLevelBuildings(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "islandStats is null can't add max level building to MaxLevelBuildingCount"));
    EXPECT_EQ(Stats().GetIslandStats(IslandId::Island01), nullptr);
    EXPECT_FALSE(Stats().IslandStatsData().Contains("Island01"));  // looking does not create
}

TEST_F(IslandStatisticsTest, AnIslandIsFollowedUntilItIsHandedBack) {
    CreateIsland();
    // Handing back the island removes the statistics' handlers from it, so the placement that
    // follows leaves their count at 0.
    Stats().SetCurrentIsland(nullptr);
    Place(NewTile<KorResidentialBuilding>("house"), GridIndex(1, 1), true);
    EXPECT_EQ(Stats().NumberOfBuildings(), 0);
    EXPECT_EQ(_builder->BuildingBuiltEvent.Count(), 1u);  // the island's own handler only
    EXPECT_TRUE(_island->StatisticsTileBuiltEvent.Empty());

    Stats().SetCurrentIsland(_island);
    // Following the island again adds exactly one handler; a second one would count every tile
    // twice.
    EXPECT_EQ(_island->StatisticsTileBuiltEvent.Count(), 1u);
    Stats().Release();
    Stats().Release();  // harmless twice
    // One handler remains on the builder and one on the grid, both the island's own. The release
    // must take off only what the statistics had added.
    EXPECT_EQ(_builder->BuildingBuiltEvent.Count(), 1u);
    EXPECT_EQ(_grid->GridTileRemovedEvent.Count(), 1u);
    EXPECT_TRUE(_island->StatisticsTileBuiltEvent.Empty());
    EXPECT_TRUE(_island->StatisticsTileRemovedEvent.Empty());

    DestroyIsland();
    EXPECT_EQ(IsometricIsland::Current(), nullptr);
}

TEST_F(IslandStatisticsTest, TheStatisticsMayEndBeforeTheIsland) {
    CreateIsland();
    // The island was given a pointer to the statistics when it was initialised. Ending them first
    // checks that this link is cut from their side, so that the destruction that follows doesn't
    // use an object that is gone.
    EndStatistics();
    // The island's destruction no longer reaches the statistics that are gone.
    DestroyIsland();
    EXPECT_EQ(IsometricIsland::Current(), nullptr);
}

}  // namespace
}  // namespace kor::testing
