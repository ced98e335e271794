// The island layouts: the nine shipped files load without an error, keep every block inside their
// grid, and agree cell for cell and block for block with the layouts that the save migration reads;
// the reader refuses what does not follow the format, naming the line; the ground's pictures follow
// the neighbours of each cell.
#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/testing/Harness.h"
#include "foundation/migrations/GameMigratorVersion2Parameters.h"
#include "registry/Properties.h"
#include "economy/properties/IslandExtensions.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandLayoutReader.h"
#include "presentation/SpriteLibrary.h"

namespace kor {
namespace {

// The shipped layouts, the list of island ids and the migration's setups are matched by position,
// so the three must keep the same order: entry i of each has to describe the same island. An
// island added to one of them has to be added to the others at the same place.
TEST(IslandLayoutTest, TheShippedLayoutsLoadAndAgreeWithTheMigrationLayouts) {
    engine::testing::Harness harness;
    const std::vector<IslandSetup> layouts = IslandLayoutReader::LoadAll();
    EXPECT_EQ(harness.Log().Count(engine::LogType::Error), 0u);
    // This count is asserted, not merely expected, because the loop below uses one index for all
    // the lists; a shorter list would be read past its end.
    ASSERT_EQ(layouts.size(), 9u);
    std::optional<GameMigratorVersion2Parameters> migration = GameMigratorVersion2Parameters::Load();
    ASSERT_TRUE(migration.has_value());
    ASSERT_EQ(migration->IslandSetups().size(), 9u);
    Properties properties(OrderedStringDictionary{});

    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const IslandSetup& layout = layouts[i];
        SCOPED_TRACE(layout.IslandName());
        EXPECT_EQ(layout.IslandId(), IslandExtensions::AllIslandIds[i]);
        const GridSize size = layout.Size();
        std::int32_t initial = 0;
        // A block spans 8 cells each way, so block u ends before cell (u + 1) * 8. On a grid 16
        // cells wide, block 1 ends at 16 and fits, while block 2 would end at 24 and fail.
        for (const IslandSetup::Expansion& block : layout.Expansions()) {
            EXPECT_GE(block.Index.u, 0);
            EXPECT_GE(block.Index.v, 0);
            EXPECT_LE((block.Index.u + 1) * 8, size.u);
            EXPECT_LE((block.Index.v + 1) * 8, size.v);
            if (block.InitiallyUnlocked) ++initial;
        }
        // An island without an initially unlocked block would leave a new game no cell to build
        // on, so at least one is required.
        EXPECT_GT(initial, 0);
        EXPECT_LT(layout.AirshipIndex().u, size.u);
        EXPECT_LT(layout.AirshipIndex().v, size.v);
        // The airship platform's 3 x 3 footprint stands on land.
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                // The airship's index is the corner with the highest u and v, and the footprint
                // runs down from it: index (3, 3) takes the cells 1 to 3 both ways. An index below
                // 2 in either direction would therefore reach off the grid.
                const SurfaceType surface = layout(layout.AirshipIndex().u - j, layout.AirshipIndex().v - k);
                EXPECT_TRUE(surface != SurfaceType::None && surface != SurfaceType::Water);
            }
        // Three to six fishing spots, each on the water: a water cell of the grid, or the sea beyond it.
        EXPECT_GE(layout.FishingLocations().size(), 3u);
        EXPECT_LE(layout.FishingLocations().size(), 6u);
        for (const engine::Vector3& spot : layout.FishingLocations()) {
            // Fishing spots are stored as positions in the world, not as cells, so they are turned
            // back into grid coordinates before the surface can be looked up.
            const GridPoint point = IsometricGrid::GridPointForPosition({spot.x, spot.y});
            // Rounding down matters just outside the grid: a U of -0.3 becomes -1 and counts as
            // outside, whereas a plain cast would give 0 and test a border cell the spot does not
            // stand on.
            const auto u = static_cast<std::int32_t>(std::floor(point.U));
            const auto v = static_cast<std::int32_t>(std::floor(point.V));
            // A spot beyond the grid has no cell to look up and passes as open sea.
            if (u < 0 || v < 0 || u >= size.u || v >= size.v) continue;
            EXPECT_EQ(layout(u, v), SurfaceType::Water) << spot.x << " " << spot.y;
        }

        const GameMigratorVersion2Parameters::IslandLayout& migrated = migration->IslandSetups()[i];
        EXPECT_EQ(migrated.IslandName(), layout.IslandName());
        // Both sizes must match before the cells are compared, because the loops run over this
        // layout's size and read the migration's cells with the same indices.
        ASSERT_EQ(migrated.Width(), size.u);
        ASSERT_EQ(migrated.Height(), size.v);
        for (std::int32_t v = 0; v < size.v; ++v)
            for (std::int32_t u = 0; u < size.u; ++u)
                ASSERT_EQ(migrated.SurfaceAt(u, v), layout(u, v)) << GridIndex(u, v).ToString();
        // Blocks are compared by position as well, so the same blocks listed in another order fail
        // the test.
        ASSERT_EQ(migrated.Expansions().size(), layout.Expansions().size());
        for (std::size_t b = 0; b < layout.Expansions().size(); ++b) {
            EXPECT_EQ(migrated.Expansions()[b].U, layout.Expansions()[b].Index.u);
            EXPECT_EQ(migrated.Expansions()[b].V, layout.Expansions()[b].Index.v);
        }

        // Every island has its configuration object, and its surfaces are those the layout uses.
        const IslandProperties* configured = nullptr;
        // Null entries in the list are skipped. The search does not stop at a match, so if two
        // objects carried the same id, the later one would be used.
        for (const IslandProperties* island : properties.AllIslandProperties())
            if (island != nullptr && island->IslandId() == layout.IslandId()) configured = island;
        ASSERT_NE(configured, nullptr);
        std::set<SurfaceType> used;
        for (std::int32_t v = 0; v < size.v; ++v)
            for (std::int32_t u = 0; u < size.u; ++u) used.insert(layout(u, v));
        // The check runs one way: a surface named in the configuration must occur in at least one
        // cell, but a surface found in the cells need not be named there.
        for (const SurfaceTypeInfo& info : configured->SurfaceTypes()) EXPECT_TRUE(used.contains(info.SurfaceType));
    }
}

// One complete layout is parsed first to show that the header and rows are valid, so that a case
// built from them below fails for the one thing it changes.
TEST(IslandLayoutTest, TheReaderRefusesWhatDoesNotFollowTheFormat) {
    // The order of these lines matters to the cases below, which cut the header at a key and
    // append their own lines: "airship" comes last so that cutting there loses nothing else, and
    // the case that cuts at "bounds" has to add the airship again. The 16 x 8 size leaves room for
    // exactly two blocks, (0, 0) and (1, 0).
    const std::string header =
        "island = Island02\nbaseHappiness = 7\nsize = 16 8\nbounds = 200 -300 0 1000 800 0\nairship = 3 3\n";
    const std::string cells = "cells\n" + std::string(16, 'G') + "\n" + std::string(8, 'W') + std::string(8, 'S') +
                              "\n" + (std::string(16, 'B') + "\n") + std::string(5 * 17, '.');
    std::string rows = "cells\n";
    // Rows are written from v = 0 upwards, so the single grass row is v = 0 and the seven beach
    // rows are v = 1 to 7. That is why cell (3, 0) is read as grass and (3, 1) as beach further
    // down.
    for (int v = 0; v < 8; ++v) rows += std::string(16, v == 0 ? 'G' : 'B') + "\n";
    const IslandSetup good = IslandLayoutReader::Parse(header + "block = 1 0 initial chest scenery 3\nblock = 0 0 auto\n" +
                                                       "fishing = 1 2 3\nbackground = islands/backgrounds/a\n" +
                                                       "weather = Rain 100 200 2.5\nweather = Clear 50 60 1\n" + rows);
    // The island's own weather kinds, in their order, with their looks.
    ASSERT_EQ(good.WeatherKinds().size(), 2u);
    EXPECT_EQ(good.WeatherKinds()[0].Name, "Rain");
    EXPECT_EQ(good.WeatherKinds()[0].MinDuration, 100);
    EXPECT_EQ(good.WeatherKinds()[0].MaxDuration, 200);
    EXPECT_EQ(good.WeatherKinds()[0].Weight, 2.5f);
    // The weather line holds only a name, two durations and a weight, so the look has to be found
    // from the name.
    EXPECT_EQ(good.WeatherKinds()[0].Look.Rain, 1);
    EXPECT_EQ(good.WeatherKinds()[1].Name, "Clear");
    EXPECT_EQ(good.WeatherKinds()[1].Look.Clouds, 0);
    // Weather lines are optional: a layout without them parses and has an empty list.
    EXPECT_TRUE(IslandLayoutReader::Parse(header + rows).WeatherKinds().empty());
    EXPECT_EQ(good.IslandId(), IslandId::Island02);
    EXPECT_EQ(good.BaseHappiness(), 7);
    EXPECT_EQ(good.Size(), GridSize(16, 8));
    EXPECT_EQ(good(3, 0), SurfaceType::Grass);
    EXPECT_EQ(good(3, 1), SurfaceType::Beach);
    ASSERT_EQ(good.Expansions().size(), 2u);
    EXPECT_TRUE(good.Expansions()[0].InitiallyUnlocked);
    EXPECT_TRUE(good.Expansions()[0].HasExpansionChest);
    EXPECT_EQ(good.Expansions()[0].SceneryItemCount, 3);
    EXPECT_TRUE(good.Expansions()[1].AutomaticallyUnlocked);
    EXPECT_FALSE(good.Expansions()[1].HasExpansionChest);
    EXPECT_EQ(good.BackgroundImages().size(), 1u);
    EXPECT_EQ(good.ReadOnlyIslandName(), "Island02ReadOnly");

    // Each case pairs a faulty text with a fragment its error must contain. With a 16 x 8 grid,
    // block 2 would need 24 columns, airship (1, 5) reaches down to u = -1 and (5, 1) down to v =
    // -1. A second Rain is refused even though its numbers differ, since the name alone decides.
    // The texts without a header must be refused on the line they do have, before any cells are
    // asked for.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"no cells", header, "rows of cells"},
        {"a short row", header + "cells\nGGG\n", "letters"},
        {"a bad letter", header + "cells\n" + std::string(15, 'G') + "X\n", "no surface letter"},
        {"too many rows", header + rows + std::string(16, 'G') + "\n", "more than 8 rows"},
        {"an unknown island", "island = Island10\n" + header.substr(header.find('\n') + 1) + rows, "no island"},
        {"a block off the grid", header + "block = 2 0\n" + rows, "lies outside the grid"},
        {"a negative block", header + "block = -1 0\n" + rows, "lies outside the grid"},
        {"a block twice", header + "block = 1 0\nblock = 1 0\n" + rows, "comes twice"},
        {"a bad flag", header + "block = 1 0 shiny\n" + rows, "no block flag"},
        {"a huge size", "size = 5000 2\n", "1 to 128"},
        {"a size far beyond any island", "size = 1024 1024\n", "1 to 128"},
        {"an airship off the grid", header.substr(0, header.find("airship")) + "airship = 16 0\n" + rows, "outside the grid"},
        {"an airship footprint off the grid", header.substr(0, header.find("airship")) + "airship = 1 5\n" + rows,
         "platform at (1,5) reaches outside the grid"},
        {"an airship footprint off the grid in v", header.substr(0, header.find("airship")) + "airship = 5 1\n" + rows,
         "reaches outside the grid"},
        {"an unknown weather", header + "weather = Hail 10 20 1\n" + rows, "'Hail' is no weather"},
        {"a weather longer than short", header + "weather = Rain 20 10 1\n" + rows, "the shortest first"},
        {"a weather of no weight", header + "weather = Rain 10 20 0\n" + rows, "weight"},
        {"a weather twice", header + "weather = Rain 10 20 1\nweather = Rain 30 40 1\n" + rows, "comes twice"},
        {"raw bytes quoted escaped", "\x1B[2J\xFF\n", "'\\x1B[2J\\xFF'"},
        {"bounds too small", header.substr(0, header.find("bounds")) + "bounds = 0 0 0 10 10 0\nairship = 3 3\n" + rows,
         "do not contain"},
        {"an unknown key", "colour = red\n", "no layout key"},
        {"no number", header + "offset = a b\n" + rows, "no number"},
        {"a picture outside the content", header + "background = ../../etc/passwd\n" + rows, "no picture name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            IslandLayoutReader::Parse(c.text);
            // This is reached only when the parser accepted the faulty text. It records a failure
            // without leaving the loop, so the remaining cases still run. An exception of any
            // other type is not caught here and ends the test as failed.
            ADD_FAILURE() << "accepted";
        } catch (const IslandLayoutFormatException& error) {
            // Only a fragment is compared, so the rest of the wording may change freely, but the
            // message must also name a line, even when the fault is that the cells are absent.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("line "), std::string::npos);
        }
    }
    (void)cells;
}

TEST(IslandLayoutTest, ANewLayoutAndTheCellIndex) {
    // A layout made without arguments is already usable: one cell without a surface, and one block
    // at the origin.
    const IslandSetup fresh;
    EXPECT_EQ(fresh.Size(), GridSize(1, 1));
    EXPECT_EQ(fresh(0, 0), SurfaceType::None);
    ASSERT_EQ(fresh.Expansions().size(), 1u);
    EXPECT_EQ(fresh.Expansions()[0].Index, GridIndex(0, 0));
    EXPECT_EQ(fresh.Expansions()[0].SceneryItemCount, 8);
    EXPECT_TRUE(fresh.Expansions()[0].HasExpansionChest);
    EXPECT_EQ(fresh.XBackgroundImages(), 1);

    using S = SurfaceType;
    // Cells are listed row by row with u running fastest, so (u, v) is entry v * 4 + u here: (3,
    // 0) is entry 3, water, and (1, 1) is entry 5, sand.
    const IslandSetup small(IslandId::Island01, 0, GridSize(4, 2), {S::Grass, S::Grass, S::Water, S::Water, S::Sand, S::Sand, S::Sand, S::Sand}, {});
    EXPECT_EQ(small(3, 0), S::Water);
    EXPECT_EQ(small(1, 1), S::Sand);
    // An index outside the grid must throw instead of reading past the eight cells.
    EXPECT_THROW(small(4, 4), std::out_of_range);
}

TEST(IslandLayoutTest, TheGroundFollowsEachCellsNeighbours) {
    using S = SurfaceType;
    // Row v = 0: W G G S; row v = 1: . G G G.
    const IslandSetup layout(IslandId::Island01, 0, GridSize(4, 2), {S::Water, S::Grass, S::Grass, S::Sand, S::None, S::Grass, S::Grass, S::Grass}, {});
    // The surface in one of its four looks, then the overlays.
    auto overlays = [&](std::int32_t u, std::int32_t v) {
        std::vector<std::string> pictures = IslandGround::PicturesOf(layout, u, v);
        EXPECT_FALSE(pictures.empty());
        const std::string& surface = pictures.front();
        EXPECT_TRUE(surface == "surfaces/grass" || surface == "surfaces/grass_v1" || surface == "surfaces/grass_v2" ||
                    surface == "surfaces/grass_v3")
            << surface;
        pictures.erase(pictures.begin());
        return pictures;
    };
    // Only the first 14 characters, the length of "surfaces/water", are compared, which leaves the
    // look of the water open.
    EXPECT_EQ(IslandGround::PicturesOf(layout, 0, 0).front().substr(0, 14), "surfaces/water");
    // A cell without a surface inside the grid still gets one picture, deep water, unlike a cell
    // outside the grid, which gets none.
    EXPECT_EQ(IslandGround::PicturesOf(layout, 0, 1), (std::vector<std::string>{"surfaces/water_deep"}));
    // (1, 0): SE (u - 1) is water, SW (v - 1) off the grid: shore 2 + 4; nothing of another land.
    EXPECT_EQ(overlays(1, 0), (std::vector<std::string>{"surfaces/grass_shore_6"}));
    // (2, 0): NW (u + 1) is sand: edge 8; SW off the grid: shore 4.
    EXPECT_EQ(overlays(2, 0), (std::vector<std::string>{"surfaces/grass_edge_8", "surfaces/grass_shore_4"}));
    EXPECT_TRUE(IslandGround::PicturesOf(layout, 4, 0).empty());
    // The looks are fixed per cell and all four occur.
    std::set<std::string> looks;
    // Asking 64 times for the same cell must give one name, which rules out a look picked at
    // random on each call.
    for (int i = 0; i < 64; ++i) looks.insert(IslandGround::PicturesOf(layout, 1, 0).front());
    EXPECT_EQ(looks.size(), 1u);
    const IslandSetup wide(IslandId::Island01, 0, GridSize(16, 16), std::vector<S>(256, S::Grass), {});
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u) looks.insert(IslandGround::PicturesOf(wide, u, v).front());
    // The set still holds the look found above; it is one of the same four, so the total remains
    // four.
    EXPECT_EQ(looks.size(), 4u);
}

// Over a background picture only the land cells get pictures: the picture shows the water.
TEST(IslandLayoutTest, OverABackgroundTheGroundDrawsOnlyTheLand) {
    using S = SurfaceType;
    engine::testing::Harness harness;
    IslandGround::RegisterSortingLayers();
    SpriteLibrary sprites;
    // Row v = 0: W G G S; row v = 1: . G G G.
    const IslandSetup layout(IslandId::Island01, 0, GridSize(4, 2), {S::Water, S::Grass, S::Grass, S::Sand, S::None, S::Grass, S::Grass, S::Grass}, {});
    // Column u = 0 holds the only two cells that are not land, so starting at u = 1 counts the
    // pictures of the six land cells, overlays included.
    std::size_t land = 0;
    for (std::int32_t v = 0; v < 2; ++v)
        for (std::int32_t u = 1; u < 4; ++u) land += IslandGround::PicturesOf(layout, u, v).size();
    auto& all = engine::GameObject::Create("All").AddComponent<IslandGround>();
    // The two extra pictures are those of the water cell and the cell without a surface, one each.
    EXPECT_EQ(all.Build(layout, sprites), land + 2);
    auto& landOnly = engine::GameObject::Create("LandOnly").AddComponent<IslandGround>();
    EXPECT_EQ(landOnly.Build(layout, sprites, true), land);
    // Each picture becomes one child object, so the number of children must equal the count
    // returned.
    EXPECT_EQ(landOnly.GetTransform().ChildCount(), land);

    // Land lies under a rectangle only where every cell it touches is land: cell (2, 0) is, the
    // rectangle reaching from it into the water cell (0, 0) is not, nor one off the grid.
    const engine::Vector2 inland = IsometricGrid::PositionForGridPoint(GridPoint(2.5f, 0.5f));
    EXPECT_TRUE(IslandGround::CoversRect(layout, engine::Rect(inland.x - 20, inland.y - 10, 40, 20)));
    const engine::Vector2 water = IsometricGrid::PositionForGridPoint(GridPoint(0.5f, 0.5f));
    EXPECT_FALSE(IslandGround::CoversRect(layout, engine::Rect(water.x, water.y - 10, inland.x - water.x, 20)));
    EXPECT_FALSE(IslandGround::CoversRect(layout, engine::Rect(inland.x - 20, inland.y + 100, 40, 20)));
}

TEST(IslandLayoutTest, EveryPictureTheShippedIslandsDrawExists) {
    engine::testing::Harness harness;
    SpriteLibrary sprites;
    // A set names a picture once, however many cells or islands use it.
    std::set<std::string> missing;
    for (const IslandSetup& layout : IslandLayoutReader::LoadAll())
        for (std::int32_t v = 0; v < layout.Size().v; ++v)
            for (std::int32_t u = 0; u < layout.Size().u; ++u)
                for (const std::string& picture : IslandGround::PicturesOf(layout, u, v))
                    if (!sprites.Contains(picture)) missing.insert(picture);
    // The message is built only when the check fails, so the first entry is read only when there
    // is one.
    EXPECT_TRUE(missing.empty()) << *missing.begin() << " and " << missing.size() - 1 << " more";
}

}  // namespace
}  // namespace kor
