/*
 * Checks the colour that each kind of cell gets as land is owned, built on, hidden or bought, and
 * as a building is being placed. GridColorManager works out colours from the grid and the
 * expansions; the tests read them from the grid's cells and, in places, from the overlay that
 * draws them. No test steps the harness, so recolouring has to happen within the call that causes
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "islands/IslandsTestSupport.h"
#include "engine/core/GameObject.h"
#include "foundation/storage/StorageController.h"
#include "islands/KorExpansions.h"
#include "islands/overlay/GridColorManager.h"
#include "islands/overlay/GridOverlay.h"

namespace kor {
namespace {

using engine::Color;

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

// 24 x 24 cells of grass in 3 x 3 blocks: (0,0) owned from the start, (1,0) and (1,1) automatic
// (owned with it), (1,2) buyable next to them, (2,2) neither owned nor buyable. The first row of
// cells is beach, cell (0,1) water, cell (7,7) without surface.
class GridColorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        fixture.emplace();
        std::vector<SurfaceType> cells(24 * 24, SurfaceType::Grass);
        // Cells are stored row by row at u + v * 24, so the first 24 entries are the row v = 0 and
        // entry 24 is cell (0, 1).
        for (int u = 0; u < 24; ++u) cells[static_cast<std::size_t>(u)] = SurfaceType::Beach;
        cells[24] = SurfaceType::Water;
        cells[7 + 7 * 24] = SurfaceType::None;
        // Block indices count blocks of 8 x 8 cells (24 / 3), so block (1, 2) covers the cells u 8
        // to 15 and v 16 to 23.
        auto block = [](int u, int v, bool initial, bool automatic) {
            IslandSetup::Expansion e;
            e.Index = GridIndex(u, v);
            e.InitiallyUnlocked = initial;
            e.AutomaticallyUnlocked = automatic;
            return e;
        };
        layout.emplace(IslandId::Island01, 0, GridSize(24, 24), cells,
                       std::vector<IslandSetup::Expansion>{block(0, 0, true, false), block(1, 0, false, true),
                                                          block(1, 1, false, true), block(1, 2, false, false),
                                                          block(2, 2, false, false)});
        engine::GameObject& object = engine::GameObject::Create("Island");
        grid = &object.AddComponent<IsometricGrid>();
        grid->Initialize(StorageDictionary(), *layout, fixture->Context(), false);
        expansions = &object.AddComponent<KorExpansions>();
        expansions->Initialize(StorageDictionary(), nullptr, *layout, nullptr, *grid, nullptr);
        overlay = &object.AddComponent<GridOverlay>();
        overlay->Initialize(GridSize(24, 24), false);
        colours = &object.AddComponent<GridColorManager>();
        // Set before Initialize, because the tests expect the overlay to show the starting colours
        // without any further call.
        colours->SetOverlay(overlay);
        colours->Initialize(*grid, *expansions);
    }

    void TearDown() override {
        // The fixture was created after the storage came up and is destroyed before it shuts down.
        // Left to the member destructors, it would outlive the storage.
        fixture.reset();
        StorageController::Shutdown();
    }

    // Reads the colour held by the grid's cell, not the one drawn by the overlay.
    Color At(int u, int v) { return (*grid)(u, v).Color(); }

    void Place(const char* name, int u, int v) { grid->AddTileAt(fixture->NewTile(*grid, name), GridIndex(u, v)); }

    engine::testing::Harness harness;
    std::optional<testing::GridFixture> fixture;
    std::optional<IslandSetup> layout;
    IsometricGrid* grid = nullptr;
    KorExpansions* expansions = nullptr;
    GridColorManager* colours = nullptr;
    GridOverlay* overlay = nullptr;
};

TEST_F(GridColorManagerTest, ColoursOutsideBuildMode) {
    ExpectColor(At(3, 2), {1, 1, 1, 0.15f}, "free owned land, u + v odd");
    ExpectColor(At(3, 3), {1, 1, 1, 0.2f}, "free owned land, u + v even");
    ExpectColor(At(7, 7), {0, 0, 0, 0}, "no surface");
    // 9 / 8 = 1 and 17 / 8 = 2 in whole numbers, hence block (1, 2).
    ExpectColor(At(9, 17), {0.53f, 0.54f, 0.12f, 0.4f}, "grass of the buyable block (1,2)");
    ExpectColor(At(17, 17), {0, 0, 0, 0}, "a block that cannot be bought yet");
    Place("pine", 3, 3);
    ExpectColor(At(3, 3), {0, 0, 0, 0}, "an occupied cell");
    // The overlay draws what the cells hold: the owned blocks' free land and the buyable block.
    ExpectColor(overlay->GetColor(GridIndex(9, 17)), {0.53f, 0.54f, 0.12f, 0.4f}, "drawn");
    // Three owned blocks of 64 cells, less (7, 7) without surface and (3, 3) under the pine, plus
    // the buyable block: 192 - 2 + 64 = 254. The water cell (0, 1) counts as visible.
    EXPECT_EQ(overlay->VisibleCells(), 3 * 64 - 1 - 1 + 64);
}

TEST(GridOverlayTest, ReadOnlyAndUninitialisedOverlaysKeepTheirColours) {
    engine::testing::Harness harness;
    auto& overlay = engine::GameObject::Create("Overlay").AddComponent<GridOverlay>();
    // Before Initialize the call must only log an error, not fail.
    overlay.SetColor(GridIndex(0, 0), {1, 1, 1, 1});
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error,
                                       "Trying to set the color of the overlay texture before it is initialized."));
    // The second argument makes the overlay read-only: the same SetColor call is now ignored and
    // the cell stays transparent.
    overlay.Initialize(GridSize(3, 2), true);
    overlay.SetColor(GridIndex(0, 0), {1, 1, 1, 1});
    EXPECT_EQ(overlay.GetColor(GridIndex(0, 0)), GridOverlay::TransparentColor);
    EXPECT_EQ(overlay.VisibleCells(), 0);
}

TEST_F(GridColorManagerTest, ColoursWhileABuildingIsPlaced) {
    Place("pine", 4, 4);
    colours->SetBuildableTileType(SurfaceType::Grass);
    ExpectColor(At(3, 3), {0.94f, 0.95f, 0.42f, 0.4f}, "free grass");
    ExpectColor(At(3, 0), {0, 0, 0, 0}, "beach does not fit");
    ExpectColor(At(4, 4), {0, 0, 0, 0}, "occupied");
    ExpectColor(At(9, 17), {0, 0, 0, 0}, "locked block");

    // Any land accepts grass and beach alike, yet each keeps a tint of its own.
    colours->SetBuildableTileType(SurfaceType::AnyTypeOfLand);
    ExpectColor(At(3, 3), {0.94f, 0.95f, 0.42f, 0.4f}, "grass, any land");
    ExpectColor(At(3, 0), {1, 0.94f, 0.84f, 0.4f}, "beach, any land");
    ExpectColor(At(0, 1), {0, 0, 0, 0}, "water is no land");

    // None is the value that leaves build mode, and the checkerboard of owned land returns.
    colours->SetBuildableTileType(SurfaceType::None);
    ExpectColor(At(3, 3), {1, 1, 1, 0.2f}, "back outside build mode");
}

TEST_F(GridColorManagerTest, HiddenTilesShowAsOccupiedExceptRoads) {
    Place("pine", 3, 3);
    Place("Road", 5, 5);
    colours->SetTilesHidden(true);
    // Outside this mode an occupied cell is transparent, as (5, 5) under the road still is; hiding
    // the tiles marks the pine's cell in half-opaque white instead.
    ExpectColor(At(3, 3), {1, 1, 1, 0.5f}, "hidden tile");
    ExpectColor(At(5, 5), {0, 0, 0, 0}, "a road keeps its colour");
}

TEST_F(GridColorManagerTest, BuyingABlockRecoloursIt) {
    ASSERT_TRUE(expansions->GetBlock(1, 2)->Unlock(Currencies("Cash", Decimal(1))));
    ExpectColor(At(9, 17), {1, 1, 1, 0.2f}, "now owned land, u + v even");
    // Buying (1, 2) also changes its neighbour, which was transparent before. The opacity
    // alternates between blocks: 2 + 2 is even and gives 0.25, while (1, 2), with an odd sum,
    // showed 0.4 when it was for sale.
    ExpectColor(At(17, 17), {0.53f, 0.54f, 0.12f, 0.25f}, "(2,2) became buyable, U + V even");
}

}  // namespace
}  // namespace kor
