/*
 * Checks how migration step 2 counts the cells of unlocked blocks by surface type, and how the
 * island layouts it needs are read from JSON. The counting tests pass hand-built layouts to the
 * static Migrate, which matches the blocks in a save's Expansions with those of the layout and
 * writes the result into GameStats. One test goes through the member Migrate, which loads the
 * parameters from the content root by itself. The parser tests cover the accepted format and its
 * error messages, and the last test joins both halves by running the step on the shipped layouts
 * with all of their blocks unlocked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "MigrationTestSupport.h"
#include "foundation/storage/StorageTestSupport.h"
#include "foundation/migrations/GameMigratorVersion2.h"
#include "foundation/migrations/GameMigratorVersion2Parameters.h"

namespace {

using kor::GameMigratorVersion2;
using kor::GameMigratorVersion2Parameters;
using kor::StorageMap;
using kor::StorageValue;
using kor::SurfaceType;
using kor::testing::At;
using kor::testing::DeepCopy;
using kor::testing::Dict;
using kor::testing::Keys;
using kor::testing::ScopedContentRoot;
using kor::testing::TempFolder;
using Layout = GameMigratorVersion2Parameters::IslandLayout;

// Turns a string of surface letters into cells, row after row, so cell (u, v) is at u + v * width.
// The lookup result is dereferenced unchecked: pass only letters that SurfaceFromLetter knows.
std::vector<SurfaceType> Cells(std::string_view rows) {
    std::vector<SurfaceType> cells;
    for (char letter : rows) cells.push_back(*GameMigratorVersion2Parameters::SurfaceFromLetter(letter));
    return cells;
}

// Island01: 16 x 8 cells, blocks (0,0) and (1,0). Block (0,0): column 0 is one G over seven R,
// column 1 one S over seven B, the rest of row 0 is water and the rest of the block has no
// surface; counted with u outer and v inner, the surfaces are met as Grass, Rock, Sand, Beach,
// Water (row by row they would be met as Grass, Sand, Water, Rock, Beach). Block (1,0) is all
// Grass. Island02: one block, all Mud.
GameMigratorVersion2Parameters SmallLayouts() {
    // Each of the 8 rows is 16 letters long, the first 8 for block (0,0) and the last 8 for block
    // (1,0), which gives the 128 cells of a 16 x 8 grid.
    std::string rows;
    rows += "GSWWWWWW" "GGGGGGGG";
    for (int v = 1; v < 8; ++v) rows += std::string("RB......") + "GGGGGGGG";
    std::vector<Layout> layouts;
    // The arguments are name, width, height, cells and block indices. A block covers 8 x 8 cells,
    // so (1,0) starts at u = 8.
    layouts.emplace_back("Island01", 16, 8, Cells(rows),
                         std::vector<GameMigratorVersion2Parameters::BlockIndex>{{0, 0}, {1, 0}});
    layouts.emplace_back("Island02", 8, 8, Cells(std::string(64, 'M')),
                         std::vector<GameMigratorVersion2Parameters::BlockIndex>{{0, 0}});
    return GameMigratorVersion2Parameters(std::move(layouts));
}

// Takes a StorageValue rather than a bool so that a test can also store an "Unlocked" of the wrong
// kind.
StorageValue Block(StorageValue unlocked) { return Dict({{"Unlocked", unlocked}}); }

TEST(GameMigratorVersion2, CountsTheUnlockedCellsBySurface) {
    // Of the three blocks only Island01's (0,0) may count: (1,0) is locked, and the integer 1 on
    // Island02 is not accepted as true. A mistake with either would add 64 cells of Grass or Mud.
    StorageMap save{
        {"GameStats", Dict({{"NumberOfUnlockedElements", 3}, {"NumberOfUnlockedLandElements", 2}, {"Other", 1}})},
        {"Island01", Dict({{"Expansions", Dict({{"(0,0)", Block(true)}, {"(1,0)", Block(false)}})}})},
        {"Island02", Dict({{"Expansions", Dict({{"(0,0)", Block(1)}})}})},  // "Unlocked" not a boolean
    };
    GameMigratorVersion2::Migrate(save, SmallLayouts());

    // Both references point into the migrated save, so they are taken after Migrate has added the
    // counts.
    const StorageMap& stats = *save.Find("GameStats")->AsDictionary();
    const StorageMap& counts = *stats.Find("UnlockedSurfaceTypeCounts")->AsDictionary();
    // Block (0,0): G 1 + R 7 + S 1 + B 7 + W 6 = 22 cells with a surface; the 42 others have none.
    EXPECT_EQ(counts, (StorageMap{{"Grass", 1}, {"Rock", 7}, {"Sand", 1}, {"Beach", 7}, {"Water", 6}}));
    // The map comparison is followed by a check of the key order, which reveals the direction in
    // which the cells are walked.
    EXPECT_EQ(Keys(counts), (std::vector<std::string>{"Grass", "Rock", "Sand", "Beach", "Water"}))
        << "in the order first met, u outer and v inner";
    // The stored 3 is below the 22 counted cells and is raised to 22. The separate land total is
    // dropped, and entries the step does not know are kept.
    EXPECT_EQ(*stats.Find("NumberOfUnlockedElements"), StorageValue(22));
    EXPECT_FALSE(stats.Contains("NumberOfUnlockedLandElements"));
    EXPECT_EQ(*stats.Find("Other"), StorageValue(1));
}

TEST(GameMigratorVersion2, KeepsALargerStoredTotalAndCountsOtherIslands) {
    // Each island has one unlocked block of 64 surfaced cells, 128 together, which is less than
    // the stored 500.
    StorageMap save{
        {"GameStats", Dict({{"NumberOfUnlockedElements", 500}})},
        {"Island01", Dict({{"Expansions", Dict({{"(1,0)", Block(true)}})}})},
        {"Island02", Dict({{"Expansions", Dict({{"(0,0)", Block(true)}})}})},
    };
    GameMigratorVersion2::Migrate(save, SmallLayouts());
    // The surface counts are written in full even though the larger total is kept, so the two need
    // not agree: here they add up to 128 beside a total of 500.
    EXPECT_EQ(*At(save, {"GameStats", "UnlockedSurfaceTypeCounts"}), Dict({{"Grass", 64}, {"Mud", 64}}));
    EXPECT_EQ(*At(save, {"GameStats", "NumberOfUnlockedElements"}), StorageValue(500));

    // A stored total of another kind reads as 0 and is replaced.
    StorageMap longTotal{
        {"GameStats", Dict({{"NumberOfUnlockedElements", std::int64_t{500}}})},
        {"Island02", Dict({{"Expansions", Dict({{"(0,0)", Block(true)}})}})},
    };
    GameMigratorVersion2::Migrate(longTotal, SmallLayouts());
    // The replacement is a 32-bit 64. Had the 64-bit 500 been read as a number, it would have been
    // kept as the larger one.
    EXPECT_EQ(*At(longTotal, {"GameStats", "NumberOfUnlockedElements"}), StorageValue(64));
}

TEST(GameMigratorVersion2, CellsWithoutASurfaceAddNothing) {
    // A full block of 64 dots, the letter for no surface, so the block is valid and unlocked but
    // has nothing to count.
    std::vector<Layout> layouts;
    layouts.emplace_back("Island03", 8, 8, Cells(std::string(64, '.')),
                         std::vector<GameMigratorVersion2Parameters::BlockIndex>{{0, 0}});
    StorageMap save{{"GameStats", Dict({})}, {"Island03", Dict({{"Expansions", Dict({{"(0,0)", Block(true)}})}})}};
    GameMigratorVersion2::Migrate(save, GameMigratorVersion2Parameters(std::move(layouts)));
    // The missing total reads as 0 and the count is 0 as well. Since the total is written only
    // when it is below the count, no NumberOfUnlockedElements entry appears.
    EXPECT_EQ(*save.Find("GameStats"), Dict({{"UnlockedSurfaceTypeCounts", Dict({})}}))
        << "an empty map; a stored total of 0 is not below the count";
}

TEST(GameMigratorVersion2, LeavesStatsThatAlreadyCountSurfaces) {
    // The old land total is still present here. It would be removed if the step ran, so its
    // survival shows that nothing was touched.
    StorageMap counted{{"GameStats", Dict({{"UnlockedSurfaceTypeCounts", Dict({})}, {"NumberOfUnlockedLandElements", 2}})},
                       {"Island01", Dict({{"Expansions", Dict({{"(0,0)", Block(true)}})}})}};
    // The presence of the key decides, not its value: a null entry also counts as already
    // migrated.
    StorageMap nullCounts{{"GameStats", Dict({{"UnlockedSurfaceTypeCounts", StorageValue()}})}};
    // Without GameStats there is nowhere to put the counts, and the step must not create the
    // dictionary although a block is unlocked.
    StorageMap noStats{{"Island01", Dict({{"Expansions", Dict({{"(0,0)", Block(true)}})}})}};
    for (StorageMap* save : {&counted, &nullCounts, &noStats}) {
        // Taken deep and before the call, so that changes inside nested dictionaries would show up
        // in the comparison.
        const StorageMap before = DeepCopy(*save);
        GameMigratorVersion2::Migrate(*save, SmallLayouts());
        EXPECT_EQ(*save, before);
    }
}

TEST(GameMigratorVersion2, AnUnlockedBlockOutsideItsLayoutFails) {
    // A block index that does not fit the grid, with a label for the failure message.
    struct Row {
        const char* what;
        std::int32_t u, v;
    };
    // The grid is 8 cells wide and 16 tall. Block (1,0) lies past its right edge, although every
    // one of its cells, taken as u + v * 8, would still index into the cell array (the next rows);
    // it must not read them.
    const Row rows[] = {{"below the grid", 0, 2}, {"past the right edge", 1, 0}, {"negative", -1, 0},
                        {"at the integer limit", INT32_MAX, 0}};
    // Block (0,2) would cover rows 16 to 23 of a grid that ends at row 15. For the last row,
    // INT32_MAX * 8 does not fit in 32 bits, so the bounds check must not depend on a product that
    // has wrapped around.
    for (const Row& row : rows) {
        std::vector<Layout> layouts;
        layouts.emplace_back("Island01", 8, 16, Cells(std::string(128, 'G')),
                             std::vector<GameMigratorVersion2Parameters::BlockIndex>{{row.u, row.v}});
        GameMigratorVersion2Parameters parameters(std::move(layouts));
        const std::string key = "(" + std::to_string(row.u) + "," + std::to_string(row.v) + ")";
        StorageMap save{{"GameStats", Dict({})}, {"Island01", Dict({{"Expansions", Dict({{key, Block(true)}})}})}};
        EXPECT_THROW(GameMigratorVersion2::Migrate(save, parameters), std::out_of_range) << row.what;

        // The same layout with the block locked must pass, so a bad block in a layout does no harm
        // until a save has it unlocked.
        StorageMap locked{{"GameStats", Dict({})}, {"Island01", Dict({{"Expansions", Dict({{key, Block(false)}})}})}};
        EXPECT_NO_THROW(GameMigratorVersion2::Migrate(locked, parameters)) << row.what << ": only unlocked blocks are read";
    }
}

TEST(GameMigratorVersion2, NeedsItsParametersEvenWithNothingToDo) {
    // Declared before the scoped content root, so it is destroyed after it and the folder outlives
    // its use as the root.
    TempFolder empty;
    ScopedContentRoot content(empty.Path());
    StorageMap root;
    try {
        // The root is empty and has no GameStats, yet the call must fail: the parameters are
        // required before the save is looked at.
        GameMigratorVersion2().Migrate(root);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GameMigratorVersion2::MissingParametersMessage);
        // The message is also compared with its literal text, because a comparison with the
        // constant alone would still pass if the constant were changed.
        EXPECT_EQ(std::string(error.what()),
                  "GameMigratorVersion2: no GameMigratorVersion2Parameters object was found, cannot proceed.");
    }

    // The setup lacks its size, tiles and expansions. A broken asset raises a different exception
    // type than a missing one. That it is noticed at all shows the earlier failed load was not
    // remembered.
    content.WriteParameters(R"({"_islandSetups": [{"_island": "Island01"}]})");
    EXPECT_THROW(GameMigratorVersion2().Migrate(root), std::invalid_argument) << "a malformed asset";

    // An empty list of setups is valid. The step then runs normally and adds an empty count map.
    content.WriteParameters(R"({"_islandSetups": []})");
    StorageMap stats{{"GameStats", Dict({})}};
    GameMigratorVersion2().Migrate(stats);
    EXPECT_EQ(stats, (StorageMap{{"GameStats", Dict({{"UnlockedSurfaceTypeCounts", Dict({})}})}}));
}

// ---- The parameters asset

TEST(GameMigratorVersion2Parameters, ReadsTheLayoutFormat) {
    // Besides the regular fields, the first setup has an extra key, which is ignored, and a block
    // at (-2,7) outside its 4 x 2 grid. Parsing accepts that block; the bounds are enforced when
    // Migrate reads an unlocked one.
    const auto parameters = GameMigratorVersion2Parameters::Parse(R"({
        "_islandSetups": [
            {"_island": "Island04", "_size": {"u": 4, "v": 2}, "_tiles": ["GGWW", "SSSS"],
             "_expansions": [{"_index": {"u": 0, "v": 0}}, {"_index": {"u": -2, "v": 7}}],
             "_baseHappiness": 40},
            {"_island": "Island01", "_size": {"u": 1, "v": 1}, "_tiles": ["."], "_expansions": []}
        ]})");
    // An ASSERT, because the next lines index into the list. The setups keep the order of the
    // file, so Island04 comes before Island01.
    ASSERT_EQ(parameters.IslandSetups().size(), 2u);
    const Layout& layout = parameters.IslandSetups()[0];
    EXPECT_EQ(layout.IslandName(), "Island04");
    EXPECT_EQ(layout.Width(), 4);
    EXPECT_EQ(layout.Height(), 2);
    // Each string in "_tiles" is one row: u selects the letter and v the string.
    EXPECT_EQ(layout.SurfaceAt(3, 0), SurfaceType::Water);
    EXPECT_EQ(layout.SurfaceAt(1, 1), SurfaceType::Sand);
    EXPECT_EQ(layout.SurfaceAt(0, 0), SurfaceType::Grass);
    // With a width of 4, (4,0) would map to entry 4, the first S of the second row. Likewise
    // (-1,1) would map to entry 3. Each coordinate therefore has to be checked by itself, not just
    // the combined index.
    EXPECT_THROW(layout.SurfaceAt(4, 0), std::out_of_range) << "past the right edge, although entry 4 exists";
    EXPECT_THROW(layout.SurfaceAt(0, 2), std::out_of_range);
    EXPECT_THROW(layout.SurfaceAt(-1, 1), std::out_of_range);
    ASSERT_EQ(layout.Expansions().size(), 2u);
    EXPECT_EQ(layout.Expansions()[1].U, -2);
    EXPECT_EQ(layout.Expansions()[1].V, 7);
    EXPECT_EQ(parameters.IslandSetups()[1].SurfaceAt(0, 0), SurfaceType::None);

    // Each letter must survive the way to a surface and back, so no two of them may share a
    // surface.
    for (char letter : std::string_view(".GBWSRMN")) {
        auto surface = GameMigratorVersion2Parameters::SurfaceFromLetter(letter);
        // Stops the test on an unknown letter, since the next line dereferences the result.
        ASSERT_TRUE(surface) << letter;
        EXPECT_EQ(GameMigratorVersion2Parameters::SurfaceLetter(*surface), letter);
    }
    EXPECT_FALSE(GameMigratorVersion2Parameters::SurfaceFromLetter('g'));
    // This value has no letter of its own in the format, so it yields a placeholder that is not
    // among the letters tested above.
    EXPECT_EQ(GameMigratorVersion2Parameters::SurfaceLetter(SurfaceType::AnyTypeOfLand), '?');
}

TEST(GameMigratorVersion2Parameters, RejectsMalformedLayouts) {
    struct Row {
        const char* json;
        const char* message;  // a part of the error message
    };
    // The documents run from the outermost structure inwards, and the expected text names the
    // place of the error. The two size rows also have tiles that do not fit, yet must report the
    // size, so the size is checked before the tiles. The value 9999999999 is an integer but
    // exceeds 32 bits, hence "out of range" rather than "not an integer". A missing "_expansions"
    // is an error, although an empty list is allowed.
    const Row rows[] = {
        {"{", "not valid JSON"},
        {"[]", "the top level is not an object"},
        {"{}", "has no \"_islandSetups\""},
        {R"({"_islandSetups": {}})", "_islandSetups is not an array"},
        {R"({"_islandSetups": [1]})", "_islandSetups[0] is not an object"},
        {R"({"_islandSetups": [{"_island": "Island10", "_size": {"u": 1, "v": 1}, "_tiles": ["G"], "_expansions": []}]})",
         "not an island identifier"},
        {R"({"_islandSetups": [{"_island": 0, "_size": {"u": 1, "v": 1}, "_tiles": ["G"], "_expansions": []}]})",
         "not an island identifier"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 0, "v": 1}, "_tiles": [""], "_expansions": []}]})",
         "_size.u is out of range"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 2000, "v": 1}, "_tiles": [""], "_expansions": []}]})",
         "_size.u is out of range"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 1.5, "v": 1}, "_tiles": ["G"], "_expansions": []}]})",
         "_size.u is not an integer"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 2, "v": 2}, "_tiles": ["GG"], "_expansions": []}]})",
         "_tiles must hold 2 rows"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 2, "v": 1}, "_tiles": ["GGG"], "_expansions": []}]})",
         "_tiles[0] must hold 2 cells"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 2, "v": 1}, "_tiles": ["Gx"], "_expansions": []}]})",
         "unknown surface 'x'"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 1, "v": 1}, "_tiles": ["G"], "_expansions": [{"_index": {"u": 0}}]}]})",
         "_expansions[0]._index has no \"v\""},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 1, "v": 1}, "_tiles": ["G"], "_expansions": [{"_index": {"u": 0, "v": 9999999999}}]}]})",
         "_index.v is out of range"},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 1, "v": 1}, "_tiles": ["G"]}]})",
         "has no \"_expansions\""},
        {R"({"_islandSetups": [{"_island": "Island01", "_size": {"u": 1, "v": 1}, "_tiles": ["G"], "_expansions": []},
                                {"_island": "Island01", "_size": {"u": 1, "v": 1}, "_tiles": ["G"], "_expansions": []}]})",
         "_islandSetups[1] repeats Island01"},
    };
    for (const Row& row : rows) {
        try {
            GameMigratorVersion2Parameters::Parse(row.json);
            // Reached only if Parse accepted the document. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << row.json << ": no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for the prefix that names the asset.
            EXPECT_EQ(std::string(error.what()).rfind("Migrators/GameMigratorVersion2Parameters: ", 0), 0u);
        }
    }
}

TEST(GameMigratorVersion2Parameters, TheShippedLayoutsCoverEveryIslandInsideItsGrid) {
    std::optional<GameMigratorVersion2Parameters> parameters = GameMigratorVersion2Parameters::Load();
    // An empty result means the asset was not found. The test has to stop here because the
    // optional is dereferenced from now on.
    ASSERT_TRUE(parameters) << "content/Migrators/GameMigratorVersion2Parameters.json";
    ASSERT_EQ(parameters->IslandSetups().size(), 9u);

    // Filled in the loop below with every block of every layout unlocked, so that the step's own
    // count can be compared with a direct walk over the grids.
    StorageMap save{{"GameStats", Dict({})}};
    std::int64_t surfaced = 0;
    for (std::size_t i = 0; i < parameters->IslandSetups().size(); ++i) {
        const Layout& layout = parameters->IslandSetups()[i];
        EXPECT_EQ(layout.IslandName(), "Island0" + std::to_string(i + 1));
        // Collects the island's block indices, both to notice duplicates and to look up the block
        // of a cell.
        std::set<std::pair<int, int>> blocks;
        auto expansions = std::make_shared<StorageMap>();
        for (const auto& block : layout.Expansions()) {
            EXPECT_TRUE(blocks.insert({block.U, block.V}).second) << layout.IslandName() << ": a block twice";
            EXPECT_GE(block.U, 0);
            EXPECT_GE(block.V, 0);
            // The far edge of the block must lie within the grid: U = 1 covers columns 8 to 15 and
            // needs a width of at least 16. A block that failed this would make Migrate throw once
            // a player had unlocked it.
            EXPECT_LE(block.U * 8 + 8, layout.Width()) << layout.IslandName();
            EXPECT_LE(block.V * 8 + 8, layout.Height()) << layout.IslandName();
            // The key has the "(u,v)" form under which a save stores its blocks.
            expansions->Set("(" + std::to_string(block.U) + "," + std::to_string(block.V) + ")", Block(true));
        }
        save.Set(layout.IslandName(), Dict({{"Expansions", StorageValue(expansions)}}));
        for (int v = 0; v < layout.Height(); ++v)
            for (int u = 0; u < layout.Width(); ++u)
                if (layout.SurfaceAt(u, v) != SurfaceType::None) {
                    // Integer division by 8 gives the block of a cell, for example u = 15 gives 1.
                    // A surfaced cell outside every block could not be unlocked, and the totals
                    // below would differ.
                    ++surfaced;
                    EXPECT_TRUE(blocks.contains({u / 8, v / 8}))
                        << layout.IslandName() << ": cell (" << u << "," << v << ") lies in no expansion block";
                }
    }
    // With every block unlocked, step 2 counts every cell that has a surface.
    GameMigratorVersion2::Migrate(save, *parameters);
    // GameStats started without a total, which reads as 0, so the value found here is the step's
    // own count. The cast gives the expected value the 32-bit kind in which the total is stored.
    EXPECT_EQ(*At(save, {"GameStats", "NumberOfUnlockedElements"}), StorageValue(static_cast<std::int32_t>(surfaced)));
    // The counts per surface must add up to the same number, so no cell is missing from the map or
    // counted under two surfaces. Each count has to be a 32-bit integer, as the result of TryGet
    // is dereferenced unchecked.
    std::int64_t counted = 0;
    for (const auto& entry : *At(save, {"GameStats", "UnlockedSurfaceTypeCounts"})->AsDictionary())
        counted += *entry.Value.TryGet<std::int32_t>();
    EXPECT_EQ(counted, surfaced);
}

}  // namespace
