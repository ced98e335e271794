// The grid: footprints, anchors and save keys; refused placements and removals; neighbours; the save
// round trip, including stored tiles that cannot be restored (missing template or configuration, an
// anchor off the grid, overlapping footprints, values of the wrong kind), which stay in the save
// unchanged; a rewrite that no save catches half done; the component of a record a command placed;
// and the read-only grid of a visited island, which never writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <string>

#include "engine/testing/Harness.h"
#include "foundation/storage/StorageReader.h"
#include "foundation/storage/StorageWriter.h"
#include "islands/IslandsTestSupport.h"
#include "islands/tiles/ReadOnlyWrapper.h"

namespace kor {
namespace {

using testing::GridFixture;

StorageDictionary Entry(const char* name, GridIndex index, bool mirrored = false) {
    StorageDictionary entry;
    entry.Set(IsometricGrid::PrefabNameKey, std::string(name));
    entry.Set(IsometricGrid::GridTileIndexKey, index.Serialize());
    StorageDictionary tile;
    tile.Set(GridTile::MirroredKey, mirrored);
    tile.Set(GridTile::UniqueIdentifierKey, std::string(name) + "-" + index.ToString());
    entry.Set(IsometricGrid::GridTileKey, tile);
    return entry;
}

// The cells of the grid that the tile holds.
std::vector<GridIndex> CellsOf(const IsometricGrid& grid, const GridTile* tile) {
    std::vector<GridIndex> cells;
    for (std::int32_t v = 0; v < grid.Size().v; ++v)
        for (std::int32_t u = 0; u < grid.Size().u; ++u)
            if (grid(u, v).Tile() == tile) cells.emplace_back(u, v);
    return cells;
}

class IsometricGridTest : public ::testing::Test {
protected:
    engine::testing::Harness _harness;
    GridFixture _fixture;
};

TEST_F(IsometricGridTest, FootprintsAnchorsAndSaveKeys) {
    struct Case {
        const char* tile;
        GridIndex anchor;
        bool placed;
        std::vector<GridIndex> cells;
    } cases[] = {
        {"oak", {5, 5}, true, {{4, 4}, {5, 4}, {4, 5}, {5, 5}}},
        {"hedge", {3, 1}, true, {{2, 1}, {3, 1}}},
        {"pine", {11, 9}, true, {{11, 9}}},
        {"pine", {0, 0}, true, {{0, 0}}},
        {"oak", {0, 5}, false, {}},    // u - 1 leaves the grid
        {"oak", {5, 0}, false, {}},    // v - 1 leaves the grid
        {"pine", {12, 3}, false, {}},  // past the last column
        {"pine", {3, 10}, false, {}},  // past the last row
        {"pine", {-1, 3}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " at " + c.anchor.ToString());
        IsometricGrid& grid = _fixture.MakeGrid();
        GridTile& tile = _fixture.NewTile(grid, c.tile);
        _harness.Log().Clear();
        EXPECT_EQ(grid.AddTileAt(tile, c.anchor, true), c.placed);
        EXPECT_EQ(CellsOf(grid, &tile), c.cells);
        if (!c.placed) {
            EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "Index '" + c.anchor.ToString() + "' for '" +
                                                                              c.tile + "' is out of bounds"));
            EXPECT_TRUE(grid.Tiles().empty());
            EXPECT_TRUE(grid.Storage().InternalDictionary()->Empty());
            continue;
        }
        ASSERT_EQ(grid.Tiles().size(), 1u);
        EXPECT_EQ(grid.Tiles().begin()->first, c.anchor);
        EXPECT_EQ(tile.Index(), c.anchor);
        EXPECT_EQ(tile.Status(), GridTile::GridTileStatus::Created);
        for (const GridIndex& cell : c.cells) EXPECT_EQ(grid.GetTileAt(cell), &tile);
        EXPECT_EQ(grid.GetGridTileByUniqueIdentifier(tile.UniqueIdentifier()), &tile);
        // Saved under the anchor's text, with the anchor, the name and the tile's own dictionary.
        const StorageDictionary saved = grid.Storage().GetStorageDict(c.anchor.ToString());
        EXPECT_EQ(saved.Get<std::string>(IsometricGrid::PrefabNameKey, ""), c.tile);
        EXPECT_EQ(GridIndex(saved.GetStorageDict(IsometricGrid::GridTileIndexKey)), c.anchor);
        EXPECT_EQ(saved.GetStorageDict(IsometricGrid::GridTileKey).Get<std::string>(GridTile::UniqueIdentifierKey, ""),
                  tile.UniqueIdentifier());
        EXPECT_EQ(saved.GetStorageDict(IsometricGrid::GridTileKey).InternalDictionary(),
                  tile.Serialize().InternalDictionary());
        // The tile stands at its anchor's bottom corner.
        const engine::Vector2 origin = IsometricGrid::OriginOf(c.anchor);
        EXPECT_FLOAT_EQ(tile.GetTransform().LocalPosition().x, origin.x);
        EXPECT_FLOAT_EQ(tile.GetTransform().LocalPosition().y, origin.y);
    }
}

TEST_F(IsometricGridTest, OverlapsAreRefusedAndRemovalsClearOnlyTheirOwnCells) {
    IsometricGrid& grid = _fixture.MakeGrid();
    GridTile& oak = _fixture.NewTile(grid, "oak");
    GridTile& pine = _fixture.NewTile(grid, "pine");
    GridTile& hedge = _fixture.NewTile(grid, "hedge");
    ASSERT_TRUE(grid.AddTileAt(oak, {5, 5}));
    EXPECT_FALSE(grid.AddTileAt(pine, {4, 4}));  // under the oak
    EXPECT_FALSE(grid.AddTileAt(hedge, {6, 5}));  // its (5, 5) is the oak's
    EXPECT_EQ(CellsOf(grid, &oak).size(), 4u);
    ASSERT_TRUE(grid.AddTileAt(pine, {6, 5}));
    // A tile inside the larger footprint below, on a cell of its own.
    GridTile& inside = _fixture.NewTile(grid, "pine");
    ASSERT_TRUE(grid.AddTileAt(inside, {3, 3}));

    // A removal given a size larger than the tile's clears the oak's cells only.
    grid.RemoveAtIndex({5, 5}, GridSize(3, 3));
    EXPECT_TRUE(CellsOf(grid, &oak).empty());
    EXPECT_EQ(grid.GetTileAt({6, 5}), &pine);
    EXPECT_EQ(grid.GetTileAt({3, 3}), &inside);
    EXPECT_EQ(CellsOf(grid, &inside), (std::vector<GridIndex>{{3, 3}}));
    EXPECT_EQ(grid.Tiles().size(), 2u);

    _harness.Log().Clear();
    grid.RemoveAtIndex({5, 5}, GridSize(2, 2));
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "Tile does not exist at (5,5)."));
}

TEST_F(IsometricGridTest, NeighboursLookupsAndSurfaces) {
    IsometricGrid& grid = _fixture.MakeGrid();
    GridTile& hedge = _fixture.NewTile(grid, "hedge");  // cells (4, 3) and (5, 3)
    GridTile& alongside = _fixture.NewTile(grid, "hedge");  // cells (4, 4) and (5, 4)
    GridTile& corner = _fixture.NewTile(grid, "Road");
    ASSERT_TRUE(grid.AddTileAt(hedge, {5, 3}));
    ASSERT_TRUE(grid.AddTileAt(alongside, {5, 4}));
    ASSERT_TRUE(grid.AddTileAt(corner, {6, 2}));  // diagonal to the footprint's corner
    const std::vector<GridTile*> neighbours = grid.GetNeighbourTiles(hedge);
    EXPECT_EQ(std::count(neighbours.begin(), neighbours.end(), &alongside), 2);
    EXPECT_EQ(std::count(neighbours.begin(), neighbours.end(), &corner), 0);
    // In range 0 only the footprint itself; in range 2 the footprint grown by two cells, corners too.
    GridTile& far = _fixture.NewTile(grid, "pine");
    GridTile& diagonal = _fixture.NewTile(grid, "pine");
    ASSERT_TRUE(grid.AddTileAt(far, {8, 3}));       // three cells past the footprint along u
    ASSERT_TRUE(grid.AddTileAt(diagonal, {7, 1}));  // two cells off, diagonally
    EXPECT_TRUE(grid.FindInRange<GridTile>(hedge, 0).empty());
    EXPECT_EQ(grid.FindInRange<GridTile>(hedge, 2), (std::unordered_set<GridTile*>{&alongside, &corner, &diagonal}));
    EXPECT_EQ(grid.FindInRange<Road>(hedge, 2), (std::unordered_set<Road*>{dynamic_cast<Road*>(&corner)}));
    EXPECT_EQ(grid.FindInRange<GridTile>(hedge, 20).size(), 4u);  // clipped to the grid
    EXPECT_EQ(grid.GetTileAt({-1, 0}), nullptr);
    EXPECT_EQ(grid.GetTileAt({12, 0}), nullptr);
    EXPECT_EQ(grid.FindAll<Road>().size(), 1u);
    EXPECT_EQ(grid.FindRandomGridTile([&](const GridTile& tile) { return &tile == &corner; }), &corner);
    EXPECT_EQ(grid.FindRandomGridTile([](const GridTile&) { return false; }), nullptr);
    EXPECT_TRUE(grid.ElementTypeAvailable(SurfaceType::Grass));
    EXPECT_FALSE(grid.ElementTypeAvailable(SurfaceType::Snow));
    EXPECT_TRUE(grid.ElementTypeAvailable(SurfaceType::AnyTypeOfLand));
    EXPECT_TRUE(IsometricGrid::IsAllowedReadOnly(hedge));
    EXPECT_FALSE(IsometricGrid::IsAllowedReadOnly(corner));
}

TEST_F(IsometricGridTest, ASaveWithUnrestorableTilesKeepsThemThroughARewrite) {
    StorageDictionary save;
    save.Set("(5,5)", Entry("oak", {5, 5}, true));
    save.Set("(2,2)", Entry("castle", {2, 2}));       // no such template
    save.Set("(40,3)", Entry("pine", {40, 3}));       // off the grid
    save.Set("(0,5)", Entry("oak", {0, 5}));          // footprint leaves the grid
    save.Set("(4,4)", Entry("pine", {4, 4}));         // under the first oak
    save.Set("(7,7)", Entry("orphan", {7, 7}));       // a template without configuration
    StorageDictionary noIndex = Entry("pine", {1, 1});
    noIndex.Remove(IsometricGrid::GridTileIndexKey);
    save.Set("(1,1)", noIndex);
    StorageDictionary wrongKinds = Entry("pine", {9, 9});
    wrongKinds.Set(IsometricGrid::GridTileKey, std::string("not a dictionary"));
    save.Set("(9,9)", wrongKinds);
    save.Set("(8,8)", std::int32_t{8});               // not even an entry
    save.Set("(3,8)", Entry("Road", {3, 8}));
    const char* refused[] = {"(2,2)", "(40,3)", "(0,5)", "(4,4)", "(7,7)", "(1,1)", "(9,9)", "(8,8)"};
    std::map<std::string, std::vector<std::uint8_t>> before;
    for (const char* key : refused) before[key] = StorageWriter::Encode(*save.InternalDictionary()->Find(key));

    IsometricGrid& grid = _fixture.MakeGrid(save);
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Error, "No prefab found for castle"));
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Error, "'orphan'"));
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "Index '(40,3)' for 'pine' is out of bounds"));
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "overlaps"));
    ASSERT_EQ(grid.Tiles().size(), 2u);
    GridTile* oak = grid.GetTileAt({4, 4});
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->Name(), "oak");
    EXPECT_TRUE(oak->Mirrored());
    EXPECT_EQ(oak->UniqueIdentifier(), "oak-(5,5)");
    EXPECT_EQ(CellsOf(grid, oak).size(), 4u);
    EXPECT_EQ(CellsOf(grid, nullptr).size(), 12u * 10u - 5u);
    // The refused instances are gone: only the two placed tiles remain under the grid.
    _harness.Step();
    EXPECT_EQ(grid.GetTransform().ChildCount(), 2u);

    // A rewrite keeps every entry it could not restore, unchanged.
    grid.Serialize();
    EXPECT_EQ(save.InternalDictionary()->Size(), 10u);
    for (const char* key : refused) {
        SCOPED_TRACE(key);
        const StorageValue* kept = save.InternalDictionary()->Find(key);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(StorageWriter::Encode(*kept), before[key]);
    }
    EXPECT_EQ(save.GetStorageDict("(5,5)").Get<std::string>(IsometricGrid::PrefabNameKey, ""), "oak");
    EXPECT_TRUE(save.GetStorageDict("(5,5)").Get<bool>(IsometricGrid::MirroredKey, false));

    // And a new grid from the rewritten save restores the same.
    IsometricGrid& again = _fixture.MakeGrid(save);
    EXPECT_EQ(again.Tiles().size(), 2u);
    EXPECT_EQ(again.GetTileAt({4, 4})->UniqueIdentifier(), "oak-(5,5)");
}

TEST_F(IsometricGridTest, AKeptEntryWhoseKeyAPlacedTileTakesMovesAside) {
    StorageDictionary save;
    save.Set("(2,2)", Entry("castle", {2, 2}));
    IsometricGrid& grid = _fixture.MakeGrid(save);
    GridTile& pine = _fixture.NewTile(grid, "pine");
    ASSERT_TRUE(grid.AddTileAt(pine, {2, 2}, true));
    EXPECT_EQ(save.GetStorageDict("(2,2)").Get<std::string>(IsometricGrid::PrefabNameKey, ""), "pine");
    EXPECT_EQ(save.GetStorageDict("(2,2)#1").Get<std::string>(IsometricGrid::PrefabNameKey, ""), "castle");
}

TEST_F(IsometricGridTest, RemovalsWithAndWithoutSaving) {
    StorageDictionary save;
    save.Set("(5,5)", Entry("oak", {5, 5}));
    save.Set("(8,2)", Entry("pine", {8, 2}));
    IsometricGrid& grid = _fixture.MakeGrid(save);
    GridTile* pine = grid.GetTileAt({8, 2});
    ASSERT_NE(pine, nullptr);
    grid.RemoveAtIndex({8, 2}, GridSize::One(), false);
    EXPECT_TRUE(save.Contains("(8,2)"));  // until the next rewrite
    grid.Serialize();
    EXPECT_FALSE(save.Contains("(8,2)"));
    grid.GetTileAt({5, 5})->DestroyTile();
    EXPECT_FALSE(save.Contains("(5,5)"));
    EXPECT_TRUE(grid.Tiles().empty());
}

// A tile whose Serialize takes a save (as a commercial building asks for one): what each of those
// saves finds of the island's map.
class SavingTile final : public Scenery {
public:
    StorageDictionary Serialize() override {
        if (grid != nullptr) savedEntries.push_back(grid->Storage().InternalDictionary()->Size());
        return Scenery::Serialize();
    }
    static inline const IsometricGrid* grid = nullptr;
    static inline std::vector<std::size_t> savedEntries;
};

TEST_F(IsometricGridTest, ASaveDuringARewriteFindsTheWholeMap) {
    IsometricGrid& grid = _fixture.MakeGrid();
    for (const GridIndex at : {GridIndex(2, 2), GridIndex(4, 2), GridIndex(6, 2)}) {
        auto& tile = engine::GameObject::Create("pine", grid.GetTransform()).AddComponent<SavingTile>();
        tile.Initialize(StorageDictionary(), &grid, _fixture.Context(), _fixture.Config().GetProperties<GridTileProperties>("pine"),
                        std::nullopt);
        ASSERT_TRUE(grid.AddTileAt(tile, at, true));
    }
    SavingTile::grid = &grid;
    SavingTile::savedEntries.clear();
    grid.Serialize();
    SavingTile::grid = nullptr;
    EXPECT_EQ(SavingTile::savedEntries, (std::vector<std::size_t>{3, 3, 3}));
    EXPECT_EQ(grid.Storage().InternalDictionary()->Size(), 3u);
}

// A record a command put into the model gets its component made as loading makes one: from its
// template, with the record's own dictionary, on its cells, announced.
TEST_F(IsometricGridTest, ARecordACommandPlacedGetsItsComponentFromTheRecord) {
    IsometricGrid& grid = _fixture.MakeGrid();
    std::vector<GridTile*> added;
    grid.GridTileAddedEvent += [&added](GridTile* tile) { added.push_back(tile); };
    StorageDictionary state;
    state.Set(GridTile::UniqueIdentifierKey, std::string("oak-1"));
    const TileRecord* record = grid.Model().Add(CityGrid::NewTile{.uniqueIdentifier = "oak-1",
                                                                  .prefabName = "oak",
                                                                  .properties = _fixture.Config().GetProperties<GridTileProperties>("oak"),
                                                                  .size = GridSize(2, 2),
                                                                  .mirrored = true,
                                                                  .storage = state,
                                                                  .savedKey = {}},
                                                {5, 5}, true);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(added.empty());  // not until the command announces it
    grid.Model().AnnounceAdded(*record);
    ASSERT_EQ(added.size(), 1u);
    GridTile* oak = added[0];
    EXPECT_EQ(grid.GetTileAt({4, 4}), oak);
    EXPECT_EQ(grid.TileOf(*record), oak);
    EXPECT_EQ(oak->Record(), record);
    EXPECT_EQ(oak->Name(), "oak");
    EXPECT_EQ(oak->UniqueIdentifier(), "oak-1");
    EXPECT_TRUE(oak->Mirrored());
    EXPECT_EQ(oak->Status(), GridTile::GridTileStatus::Created);
    EXPECT_EQ(oak->Serialize().InternalDictionary(), state.InternalDictionary());
    // Announced again, it is not made twice.
    grid.Model().AnnounceAdded(*record);
    EXPECT_EQ(added.size(), 1u);
    // Its removal through the grid takes the record and the entry with it.
    oak->DestroyTile();
    EXPECT_TRUE(grid.Model().Placed().empty());
    EXPECT_TRUE(grid.Storage().InternalDictionary()->Empty());
}

TEST_F(IsometricGridTest, AVisitedIslandShowsRoadsAndNeverWrites) {
    StorageDictionary save;
    save.Set("(5,5)", Entry("oak", {5, 5}));
    save.Set("(3,8)", Entry("Road", {3, 8}));
    save.Set("(2,2)", Entry("castle", {2, 2}));
    save.Set("(7,3)", Entry("busy", {7, 3}));
    const std::vector<std::uint8_t> before = StorageWriter::Encode(StorageValue(save.InternalDictionary()));
    testing::BusyTile::awakened = testing::BusyTile::updates = 0;
    IsometricGrid& grid = _fixture.MakeGrid(save, true);
    EXPECT_TRUE(grid.ReadOnlyGrid());
    EXPECT_EQ(grid.Tiles().size(), 3u);
    EXPECT_NE(dynamic_cast<Road*>(grid.GetTileAt({3, 8})), nullptr);
    // Every other tile is a wrapper that looks like its template's tile and does nothing of its own.
    for (const auto& [index, name] : std::vector<std::pair<GridIndex, std::string>>{{{4, 4}, "oak"}, {{7, 3}, "busy"}}) {
        auto* wrapper = dynamic_cast<ReadOnlyWrapper*>(grid.GetTileAt(index));
        ASSERT_NE(wrapper, nullptr) << name;
        EXPECT_EQ(wrapper->ShownTemplate(), name);
        EXPECT_EQ(wrapper->GetGameObject().Name(), name);
    }
    auto* busy = dynamic_cast<ReadOnlyWrapper*>(grid.GetTileAt({7, 3}));
    EXPECT_EQ(busy->GetGridTileSpriteRenderer()->SpriteRenderer()->GetSprite(), testing::BusySprite());
    EXPECT_EQ(busy->OrderOffset(), 7);
    EXPECT_EQ(busy->Size(), GridSize::One());
    _harness.Step(3);
    EXPECT_EQ(testing::BusyTile::awakened, 0);
    EXPECT_EQ(testing::BusyTile::updates, 0);
    EXPECT_EQ(busy->GetGameObject().GetComponentInChildren<testing::BusyTile>(true), nullptr);  // the made tile went
    grid.Serialize();
    GridTile& pine = _fixture.NewTile(grid, "pine");
    grid.AddTileAt(pine, {0, 0}, true);
    EXPECT_EQ(StorageWriter::Encode(StorageValue(save.InternalDictionary())), before);
}

}  // namespace
}  // namespace kor
