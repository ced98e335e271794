/*
 * Runs a KorSceneryManager on a real grid with a small hand-made layout, and checks which items it
 * places, when it places them and how they go when land is unlocked. The fixture wires grid,
 * expansions and manager onto one object in that order, since each Initialize takes the components
 * before it. Two storage dictionaries play the save, and handing the same pair to a second load
 * plays the next start of the game. Results are read from the grid's tiles and from the keys in
 * the scenery storage. One test puts a recording builder between manager and grid to see the
 * arguments of each placement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/time/ClockTestSupport.h"
#include "islands/IslandsTestSupport.h"
#include "islands/BuilderBase.h"
#include "islands/KorExpansions.h"
#include "islands/scenery/KorSceneryManager.h"
#include "engine/render/SortingLayer.h"
#include "presentation/ParticleEffects.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"

namespace kor {
namespace {

// 16 x 8 cells in two blocks: (0,0) owned from the start, all grass; (1,0) locked with only three
// grass cells (the rest without surface) and room for 8 scenery items.
class SceneryTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        fixture.emplace();
        std::vector<SurfaceType> cells(16 * 8, SurfaceType::Grass);
        // Cells lie row by row, at u + v * 16. This empties the right half, u = 8 to 15 in every
        // row.
        for (int v = 0; v < 8; ++v)
            for (int u = 8; u < 16; ++u) cells[static_cast<std::size_t>(u + v * 16)] = SurfaceType::None;
        // Row 2 gives the indices 41, 43 and 45. With three fitting cells against the 8 items the
        // block asks for, the land is the limit and three tiles are expected.
        for (int u : {9, 11, 13}) cells[static_cast<std::size_t>(u + 2 * 16)] = SurfaceType::Grass;
        IslandSetup::Expansion home, locked;
        home.InitiallyUnlocked = true;
        locked.Index = GridIndex(1, 0);
        locked.SceneryItemCount = 8;
        layout.emplace(IslandId::Island01, 0, GridSize(16, 8), cells, std::vector<IslandSetup::Expansion>{home, locked});
    }

    void TearDown() override {
        // Teardown runs in the reverse order of SetUp, so the fixture goes before what the base
        // class set up.
        fixture.reset();
        OfflineClockTest::TearDown();
    }

    // Builds a whole island from the current layout and the given save. The dictionaries come by
    // value, yet the tests read the manager's entries from their own, so copies share one content.
    KorSceneryManager& Load(StorageDictionary gridStorage, StorageDictionary sceneryStorage) {
        engine::GameObject& object = engine::GameObject::Create("Island");
        grid = &object.AddComponent<IsometricGrid>();
        grid->Initialize(gridStorage, *layout, fixture->Context(), false);
        auto& expansions = object.AddComponent<KorExpansions>();
        expansions.Initialize(StorageDictionary(), nullptr, *layout, nullptr, *grid, nullptr);
        auto& scenery = object.AddComponent<KorSceneryManager>();
        // The scenery is placed inside this call: the tests count tiles right after Load, without
        // running a frame. Grid and expansions must therefore be initialized by now.
        scenery.Initialize(sceneryStorage, *grid, expansions,
                           {fixture->Config().GetProperties<GridTileProperties>("pine")}, fixture->Context());
        return scenery;
    }

    std::optional<testing::GridFixture> fixture;
    std::optional<IslandSetup> layout;
    // Not owned. It points at the grid of the island loaded last, and after that island is
    // destroyed it must not be used until the next Load.
    IsometricGrid* grid = nullptr;
};

TEST_F(SceneryTest, LockedLandGetsAsManyItemsAsItHasFreeFittingCellsOnce) {
    StorageDictionary gridStorage, sceneryStorage;
    KorSceneryManager& scenery = Load(gridStorage, sceneryStorage);
    EXPECT_EQ(grid->Tiles().size(), 3u);
    for (int u : {9, 11, 13}) EXPECT_NE(grid->GetTileAt(GridIndex(u, 2)), nullptr) << u;
    EXPECT_TRUE(sceneryStorage.Get<bool>("InitialSceneryIsPlaced", false));
    // The fallback 0 stands for a missing stamp, which the check for more than 0 then rules out.
    const std::int64_t stamp = sceneryStorage.Get<std::int64_t>("SceneryTimestamp", 0);
    EXPECT_EQ(stamp, scenery.SceneryTimestamp());
    EXPECT_GT(stamp, 0);

    // The next load places nothing more and keeps the stamp.
    engine::Object::Destroy(scenery.GetGameObject());
    // Time runs on between the two loads, so that a stamp written anew could be told from the
    // first.
    Harness().Step();
    Harness().RunFor(5);
    Load(gridStorage, sceneryStorage);
    EXPECT_EQ(grid->Tiles().size(), 3u);
    EXPECT_EQ(sceneryStorage.Get<std::int64_t>("SceneryTimestamp", 0), stamp);
}

TEST_F(SceneryTest, UnlockingTheLandClearsItsSceneryOverASecondWithDustWhereEachStood) {
    engine::SortingLayer::SetLayers({"Ground", "Default", "GridObjects", ParticleEffects::SceneLayer, "Weather"});
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("Particles"));
    StorageDictionary gridStorage, sceneryStorage;
    Load(gridStorage, sceneryStorage);
    ASSERT_EQ(grid->Tiles().size(), 3u);
    // The positions are taken before the unlock, because afterwards the tiles they are read from
    // are gone.
    std::vector<engine::Vector3> places;
    for (int u : {9, 11, 13})
        places.push_back(grid->GetWorldPositionForGridPoint(grid->GetTileAt(GridIndex(u, 2))->Middle()));
    KorExpansions* expansions = grid->GetComponent<KorExpansions>();
    // The test does not call the manager here: the clearing has to follow from the unlock of the
    // block alone.
    ASSERT_TRUE(expansions->GetBlock(1, 0)->Unlock(Currencies()));
    // Just past the second the clearing takes: the tiles are gone while all three effects still
    // exist. After 2.0 more the effects have to be gone too.
    Harness().RunFor(1.1);
    EXPECT_TRUE(grid->Tiles().empty());
    std::vector<SpawnedParticles*> dust = engine::Object::FindObjectsOfType<SpawnedParticles>();
    ASSERT_EQ(dust.size(), 3u);
    for (SpawnedParticles* effect : dust) {
        const engine::Vector3 at = effect->GetTransform().Position();
        // The effects are found in no promised order, so each is compared with all three places,
        // in x and y only.
        EXPECT_TRUE(std::any_of(places.begin(), places.end(), [at](engine::Vector3 p) {
            return std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f;
        }));
    }
    Harness().RunFor(2.0);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<SpawnedParticles>().empty());
    EXPECT_EQ(Harness().Log().Count(engine::LogType::Warning), 0u);
}

TEST_F(SceneryTest, ItemsFitTheirSurfacesAndTheExclusiveSurfaceTakesOnlyItsOwn) {
    // Scenery already placed: this only asks which items fit.
    StorageDictionary sceneryStorage;
    // With this flag set Initialize places nothing, although the land would take three items. The
    // managers below share the storage and so leave the grid alone as well.
    sceneryStorage.Set("InitialSceneryIsPlaced", true);
    KorSceneryManager& scenery = Load(StorageDictionary(), sceneryStorage);
    EXPECT_EQ(grid->Tiles().size(), 0u);
    EXPECT_TRUE(scenery.HavePrefabForType(SurfaceType::Grass));
    EXPECT_FALSE(scenery.HavePrefabForType(SurfaceType::Water));
    EXPECT_FALSE(scenery.HavePrefabForType(SurfaceType::None));

    engine::GameObject& object = engine::GameObject::Create("Other");
    auto& exclusive = object.AddComponent<KorSceneryManager>();
    exclusive.SetExclusiveElementType(SurfaceType::Grass);
    auto& expansions = object.AddComponent<KorExpansions>();
    expansions.Initialize(StorageDictionary(), nullptr, *layout, nullptr, *grid, nullptr);
    // The road stands first in the list, so simply taking the first item would show. The choice is
    // asked for twenty times, as a single answer could be right by luck.
    exclusive.Initialize(sceneryStorage, *grid, expansions,
                         {fixture->Config().GetProperties<GridTileProperties>("Road"),
                          fixture->Config().GetProperties<GridTileProperties>("pine")},
                         fixture->Context());
    // On the exclusive surface only its own items: never the any-land road.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(exclusive.GetPropertiesForType(SurfaceType::Grass)->BaseKey(), "pine");
    // Elsewhere on land the any-land item fits as well.
    KorSceneryManager& plain = object.AddComponent<KorSceneryManager>();
    // The road that was passed over above is accepted here for the same surface, since this
    // manager has no exclusive one.
    plain.Initialize(sceneryStorage, *grid, expansions, {fixture->Config().GetProperties<GridTileProperties>("Road")},
                     fixture->Context());
    EXPECT_EQ(plain.GetPropertiesForType(SurfaceType::Grass)->BaseKey(), "Road");
}

TEST_F(SceneryTest, OwnedLandGetsNoSceneryButIsMarkedPlaced) {
    // Replaces the layout from SetUp, which works because Load reads it only when called. All 64
    // cells are grass, so only the ownership can keep the scenery away.
    layout.emplace(IslandId::Island01, 0, GridSize(8, 8), std::vector<SurfaceType>(64, SurfaceType::Grass),
                   std::vector<IslandSetup::Expansion>{[] {
                       IslandSetup::Expansion e;
                       e.InitiallyUnlocked = true;
                       return e;
                   }()});
    StorageDictionary sceneryStorage;
    Load(StorageDictionary(), sceneryStorage);
    EXPECT_EQ(grid->Tiles().size(), 0u);
    // The flag is set even when nothing was placed, so later loads do not try again.
    EXPECT_TRUE(sceneryStorage.Get<bool>("InitialSceneryIsPlaced", false));
}

// A build mode that records what it is asked to place, and refuses the cell (9, 2).
class RecordingBuilder : public BuilderBase {
public:
    struct Call {
        std::string name;
        GridIndex index;
        bool forced, serialize;
    };
    // Stands in for a real build mode: it notes the request, then puts a tile on the grid itself
    // and passes on whether the grid took it.
    bool BuildAt(const GridTileTemplate& tileTemplate, const GridTileProperties& properties, GridIndex index,
                 bool mirrored, bool forced, bool serialize) override {
        // Noted before the refusal, so a refused cell counts as a call too: three calls, but two
        // tiles.
        calls.push_back({properties.BaseKey(), index, forced, serialize});
        if (index == GridIndex(9, 2)) return false;
        GridTile& tile = tileTemplate.Instantiate(grid->GetTransform());
        tile.Initialize(StorageDictionary(), grid, context, &properties, std::nullopt);
        tile.SetMirrored(mirrored);
        return grid->AddTileAt(tile, index, serialize);
    }
    IsometricGrid* grid = nullptr;
    GridTileContext context;
    std::vector<Call> calls;
};

TEST_F(SceneryTest, WithABuildModeTheItemsArePlacedThroughItForcedAndSaved) {
    engine::GameObject& builderObject = engine::GameObject::Create("Builder");
    auto& builder = builderObject.AddComponent<RecordingBuilder>();
    builder.context = fixture->Context();
    StorageDictionary gridStorage, sceneryStorage;
    engine::GameObject& object = engine::GameObject::Create("Island");
    grid = &object.AddComponent<IsometricGrid>();
    grid->Initialize(gridStorage, *layout, fixture->Context(), false);
    builder.grid = grid;
    auto& expansions = object.AddComponent<KorExpansions>();
    expansions.Initialize(StorageDictionary(), nullptr, *layout, nullptr, *grid, nullptr);
    auto& scenery = object.AddComponent<KorSceneryManager>();
    // The builder must be set, with its grid and context filled in, before Initialize, which
    // already places the items.
    scenery.SetBuilder(&builder);
    scenery.Initialize(sceneryStorage, *grid, expansions, {fixture->Config().GetProperties<GridTileProperties>("pine")},
                       fixture->Context());
    ASSERT_EQ(builder.calls.size(), 3u);
    std::vector<GridIndex> asked;
    for (const auto& call : builder.calls) {
        EXPECT_EQ(call.name, "pine");
        EXPECT_TRUE(call.forced);
        EXPECT_TRUE(call.serialize);
        asked.push_back(call.index);
    }
    // The order of placing is not part of the test. All cells lie in row 2, so sorting by u is
    // enough.
    std::sort(asked.begin(), asked.end(), [](GridIndex a, GridIndex b) { return a.u < b.u; });
    EXPECT_EQ(asked, (std::vector<GridIndex>{{9, 2}, {11, 2}, {13, 2}}));
    // What the build mode refused is not on the grid; the rest is.
    EXPECT_EQ(grid->Tiles().size(), 2u);
    EXPECT_EQ(grid->GetTileAt(GridIndex(9, 2)), nullptr);
    // A refused item does not keep the placing from counting as done, so it is not tried again on
    // the next load.
    EXPECT_TRUE(sceneryStorage.Get<bool>("InitialSceneryIsPlaced", false));
}

}  // namespace
}  // namespace kor
