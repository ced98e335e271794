/*
 * Taps on a simulated screen and checks which grid tile, if any, the island's click event carries.
 * A tap runs through the event system and the camera's IslandRaycaster, which has been given the
 * TilePicking of the grid; the click handler then turns the hit object back into a tile. Where no
 * tile is hit, the island's own large collider takes the tap, so a click still arrives but without
 * a tile.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "islands/IslandsTestSupport.h"
#include "islands/input/DynamicDragThresholdEventSystem.h"
#include "islands/input/IslandInput.h"
#include "islands/input/IslandRaycaster.h"
#include "islands/input/MultiTouchInputModule.h"
#include "islands/input/TilePicking.h"

namespace kor {
namespace {

// An island root with its input surface, a grid under it with one tile, and a camera looking at
// cell (2, 2) in the middle of the screen.
class TilePickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.emplace();
        engine::GameObject& root = engine::GameObject::Create("Island");
        root.AddComponent<engine::BoxCollider2D>().SetSize({100000, 100000});
        input = &root.AddComponent<IslandInput>();
        engine::GameObject& gridObject = engine::GameObject::Create("Grid", root.GetTransform());
        grid = &gridObject.AddComponent<IsometricGrid>();
        grid->Initialize(StorageDictionary(), fixture->Layout(), fixture->Context(), false);
        tile = &fixture->NewTile(*grid, "pine");
        grid->AddTileAt(*tile, GridIndex(2, 2));
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        // Cell (2, 2) runs from 2 to 3 on both axes, so its middle is (2.5, 2.5). With the camera
        // there, a tap at (640, 360) hits that cell.
        const engine::Vector2 centre = IsometricGrid::PositionForGridPoint(GridPoint(2.5f, 2.5f));
        cameraObject.GetTransform().SetPosition({centre.x, centre.y, -10});
        cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(360);
        auto& raycaster = cameraObject.AddComponent<IslandRaycaster>();
        input->SetIslandRaycaster(&raycaster);
        input->Initialize();
        auto& picking = root.AddComponent<TilePicking>();
        picking.Initialize(*grid);
        raycaster.SetTilePicking(&picking);
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<DynamicDragThresholdEventSystem>();
        events.AddComponent<MultiTouchInputModule>();
        // Counting the clicks tells a tap on the bare surface from a tap that never arrived, since
        // clicked is null in both cases.
        input->PointerClickEvent += Callback<void(engine::PointerEventData&)>([this](engine::PointerEventData& data) {
            clicked = TilePicking::TileAt(data.PointerCurrentRaycast.GetGameObject());
            ++clicks;
        });
        harness.Step();
    }

    // Down and up come in separate frames at the same position, so no drag can start and the tap
    // ends in a click.
    void Tap(engine::Vector2 at) {
        engine::PointerInput::ReportTouch(0, engine::TouchPhase::Began, at);
        harness.Step();
        engine::PointerInput::ReportTouch(0, engine::TouchPhase::Ended, at);
        harness.Step();
    }

    engine::testing::Harness harness;
    std::optional<testing::GridFixture> fixture;
    IslandInput* input = nullptr;
    IsometricGrid* grid = nullptr;
    GridTile* tile = nullptr;
    GridTile* clicked = nullptr;
    int clicks = 0;
};

TEST_F(TilePickingTest, ATapOnATileReachesTheIslandWithTheTileAndNotWhileTilesAreSwitchedOff) {
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicked, tile);
    Tap({640, 600});  // off the tile: the island's surface
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(clicked, nullptr);

    const int builder = 0;
    input->PushDisableIslandInteractionRequest(&builder);
    // The same spot as the first tap. With the tiles switched off the tap falls through to the
    // surface behind: the count still rises to 3, but there is no tile.
    Tap({640, 360});
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(clicked, nullptr);
    input->PopDisableIslandInteractionRequest(&builder);
    Tap({640, 360});
    EXPECT_EQ(clicked, tile);

    grid->RemoveAtIndex(GridIndex(2, 2), GridSize::One(), false);
    harness.Step();
    // The tile is gone from the grid, so the spot that gave it a moment ago must now give none.
    Tap({640, 360});
    EXPECT_EQ(clicked, nullptr);
}

TEST_F(TilePickingTest, ALargerTileIsPickedOverTheCellsItCoversFromItsIndexBackwards) {
    // A 2 x 2 tile at index (3, 3) stands on the cells (2, 2) to (3, 3), as the grid places it.
    grid->RemoveAtIndex(GridIndex(2, 2), GridSize::One(), false);
    GridTile& oak = fixture->NewTile(*grid, "oak");
    ASSERT_TRUE(grid->AddTileAt(oak, GridIndex(3, 3)));
    // The tile was added at (3, 3), its highest cell, yet (2, 2) must hold it too; the tap below
    // relies on that.
    ASSERT_EQ((*grid)(2, 2).Tile(), &oak);
    harness.Step();
    Tap({640, 360});  // the middle of cell (2, 2)
    EXPECT_EQ(clicked, &oak);
    // Two cells further along both axes, on either side: (4, 4) and (0, 0) are off its footprint.
    Tap({640, 460});
    EXPECT_EQ(clicked, nullptr);
    // Both taps lie 100 pixels from the middle of (2, 2), which is two cells along the diagonal. A
    // footprint growing forwards from (3, 3) would wrongly take in (4, 4).
    Tap({640, 260});
    EXPECT_EQ(clicked, nullptr);
}

}  // namespace
}  // namespace kor
