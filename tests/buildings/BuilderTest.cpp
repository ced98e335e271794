// The build mode: the fit test (bounds, mirroring, occupants, forced placements, surfaces, locks) and
// that it changes nothing; the ring search for a new building's first cell; building, moving,
// finishing and cancelling with the preview's colours; and that no building is lost when the final
// placement fails (a new one is reported back, a moved one goes home or into the warehouse).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildModeTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Camera.h"
#include "foundation/time/Timing.h"
#include "foundation/utilities/FPSLimiter.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/input/IslandInput.h"
#include "presentation/hud/OverlayManager.h"

namespace kor::testing {
namespace {

class BuilderTest : public BuildModeTest {};

TEST_F(BuilderTest, FitTestTable) {
    Place("pine", {5, 2});
    Place("tower", {8, 2});
    (*_grid)(3, 8).SetUnlocked(false);
    struct Case {
        const char* name;
        const char* tile;
        GridIndex index;
        bool mirrored, forced, ignoreLocked, ignoreOccupied;
        bool expected;
    };
    const std::vector<Case> cases{
        {"free grass", "house", {5, 5}, false, false, false, false, true},
        {"footprint off the grid (u)", "house", {0, 5}, false, false, false, false, false},
        {"footprint off the grid (v)", "house", {5, 10}, false, false, false, false, false},
        {"anchor off the grid", "tower", {-1, 0}, false, true, true, true, false},
        {"mirrored, mirrorable", "house", {5, 5}, true, false, false, false, true},
        {"mirrored, not mirrorable", "tower", {5, 5}, true, false, false, false, false},
        {"mirrored, not mirrorable, forced", "tower", {5, 5}, true, true, false, false, false},
        {"over scenery", "house", {5, 3}, false, false, false, false, false},
        {"over scenery, occupants ignored", "house", {5, 3}, false, false, false, true, true},
        {"forced over scenery", "house", {5, 3}, false, true, false, false, true},
        {"forced scenery over scenery", "pine", {5, 2}, false, true, false, false, false},
        {"forced chest over scenery", "chest", {5, 2}, false, true, false, false, true},
        {"forced chest over a player's building", "chest", {8, 2}, false, true, false, false, false},
        {"forced house over a player's building", "house", {8, 3}, false, true, false, false, false},
        {"grass building on beach", "house", {1, 5}, false, false, false, false, false},
        {"beach building on beach", "hut", {0, 4}, false, false, false, false, true},
        {"beach building on grass", "hut", {4, 4}, false, false, false, false, false},
        {"any land on water", "tower", {11, 9}, false, false, false, false, false},
        {"any land on beach", "tower", {0, 9}, false, false, false, false, true},
        {"forced ignores the surface", "tower", {11, 9}, false, true, false, false, true},
        {"locked cell", "house", {3, 8}, false, false, false, false, false},
        {"locked cell, locks ignored", "house", {3, 8}, false, false, true, false, true},
        {"forced ignores locks", "house", {3, 8}, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        GridTile& tile = NewTile(c.tile);
        EXPECT_EQ(_builder->CanBuildTile(tile, c.index, c.mirrored, c.forced, c.ignoreLocked, c.ignoreOccupied),
                  c.expected)
            << c.name;
        engine::Object::Destroy(tile.GetGameObject());
    }
    Harness().Step();
    // The test itself never removes anything.
    EXPECT_EQ(GridContents(), (std::vector<std::string>{"pine(5,2)", "tower(8,2)"}));
}

TEST_F(BuilderTest, SurfaceCompatibility) {
    EXPECT_TRUE(Builder::IsElementTypeCompatible(SurfaceType::Grass, SurfaceType::Grass));
    EXPECT_FALSE(Builder::IsElementTypeCompatible(SurfaceType::Beach, SurfaceType::Grass));
    for (SurfaceType land : {SurfaceType::Grass, SurfaceType::Beach, SurfaceType::Sand, SurfaceType::Rock,
                             SurfaceType::Mud, SurfaceType::Snow})
        EXPECT_TRUE(Builder::IsElementTypeCompatible(land, SurfaceType::AnyTypeOfLand)) << ToString(land);
    EXPECT_FALSE(Builder::IsElementTypeCompatible(SurfaceType::Water, SurfaceType::AnyTypeOfLand));
    EXPECT_FALSE(Builder::IsElementTypeCompatible(SurfaceType::None, SurfaceType::AnyTypeOfLand));
}

TEST_F(BuilderTest, ForcedPlacementRemovesSceneryAndRefusesOverBuildings) {
    Place("pine", {5, 2});
    Place("tower", {8, 2});
    const auto* chest = _config->GetProperties<GridTileProperties>("chest");
    EXPECT_TRUE(_builder->BuildAt(Template("chest"), *chest, {5, 2}, false, true, true));
    EXPECT_FALSE(_builder->BuildAt(Template("chest"), *chest, {8, 2}, false, true, true));
    const auto* pine = _config->GetProperties<GridTileProperties>("pine");
    EXPECT_FALSE(_builder->BuildAt(Template("pine"), *pine, {5, 2}, false, true, true));
    Harness().Step();
    EXPECT_EQ(GridContents(), (std::vector<std::string>{"chest(5,2)", "tower(8,2)"}));
    // The save holds what the grid holds.
    EXPECT_EQ(_grid->Storage().InternalDictionary()->Size(), 2u);
}

// The magnifying glass's switch: the island's tiles hide (their pictures and their taps) and show
// again, a tile placed while it is on (an island opened then) comes hidden, and a tile that does
// not take part stays.
TEST_F(BuilderTest, TheTilesHiddenSwitchHidesTheIslandsTilesAndThoseAddedLater) {
    GridTile& pine = Place("pine", {5, 2});
    GridTile& house = Place("house", {8, 2});
    GridTile& kept = NewTile("pine");
    kept.SetCanHide(false);
    ASSERT_TRUE(_grid->AddTileAt(kept, {3, 3}, true));
    const auto drawn = [](const GridTile& tile) { return tile.GetGridTileSpriteRenderer()->SpriteRenderer()->Enabled(); };
    Builder::SetTilesHidden(true);
    EXPECT_TRUE(pine.Hidden());
    EXPECT_TRUE(house.Hidden());
    EXPECT_FALSE(drawn(house));
    EXPECT_FALSE(kept.Hidden());
    EXPECT_TRUE(drawn(kept));
    GridTile& later = Place("pine", {2, 6});
    EXPECT_TRUE(later.Hidden());
    Builder::SetTilesHidden(false);
    for (const GridTile* tile : {&pine, &house, &later}) {
        EXPECT_FALSE(tile->Hidden());
        EXPECT_TRUE(drawn(*tile));
    }

}

TEST_F(BuilderTest, RingSearch) {
    GridTile& tower = NewTile("tower");
    GridIndex found;
    // The hint fits: no search, the hint stays.
    EXPECT_FALSE(_builder->TryFindSpaceOnGrid(tower, {5, 5}, false, false, found));
    EXPECT_EQ(found, GridIndex(5, 5));
    EXPECT_EQ(_builder->FindStartIndex(tower, {5, 5}), GridIndex(5, 5));

    // The hint is taken, every cell of ring 1 is free: of the distance-1 cells (5,4) is visited first,
    // after (4,4) of distance 2 was taken and replaced.
    Place("pine", {5, 5});
    EXPECT_TRUE(_builder->TryFindSpaceOnGrid(tower, {5, 5}, false, false, found));
    EXPECT_EQ(found, GridIndex(5, 4));
    // (5,4) taken too: the next distance-1 cell in visiting order, (5,6).
    Place("pine", {5, 4});
    EXPECT_TRUE(_builder->TryFindSpaceOnGrid(tower, {5, 5}, false, false, found));
    EXPECT_EQ(found, GridIndex(5, 6));
    Place("pine", {5, 6});
    // Then the sides: (4,5) before (6,5).
    EXPECT_TRUE(_builder->TryFindSpaceOnGrid(tower, {5, 5}, false, false, found));
    EXPECT_EQ(found, GridIndex(4, 5));
}

TEST_F(BuilderTest, RingSearchReachesTheFarCornerAndStopsWhenNothingFits) {
    GridTile& tower = NewTile("tower");
    // Everything locked but the far corner's neighbour (11,8) (the corner (11,9) is water).
    for (std::int32_t u = 0; u < Size.u; ++u)
        for (std::int32_t v = 0; v < Size.v; ++v) (*_grid)(u, v).SetUnlocked(u == 11 && v == 8);
    GridIndex found;
    EXPECT_TRUE(_builder->TryFindSpaceOnGrid(tower, {0, 0}, false, false, found));
    EXPECT_EQ(found, GridIndex(11, 8));
    // Nothing fits, not even ignoring locks: the hint comes back.
    (*_grid)(11, 8).SetUnlocked(false);
    EXPECT_FALSE(_builder->TryFindSpaceOnGrid(tower, {0, 0}, false, false, found));
    EXPECT_EQ(found, GridIndex(0, 0));
    // The looser passes: ignoring locks the hint fits at once.
    EXPECT_EQ(_builder->FindStartIndex(tower, {3, 3}), GridIndex(3, 3));
    // A 2 x 2 house whose hint touches the beach column, ignoring locks: (2,4) of distance 2 is
    // visited first but (2,5) of distance 1 replaces it.
    GridTile& house = NewTile("house");
    EXPECT_EQ(_builder->FindStartIndex(house, {1, 5}), GridIndex(2, 5));
}

TEST_F(BuilderTest, NewBuildingIsShownOnTheGridCentreAndLandsWhereDropped) {
    std::vector<std::string> built;
    _builder->BuildingBuiltEvent += [&built](GridTile* tile, bool isNew) {
        built.push_back(tile->Name() + tile->Index().ToString() + (isNew ? " new" : " moved"));
    };
    int starts = 0, stops = 0;
    _builder->StartBuildingEvent += [&starts](SurfaceType type) { starts += type == SurfaceType::Grass ? 1 : 100; };
    _builder->StopBuildingEvent += [&stops] { ++stops; };

    _builder->BeginBuild(Building("house"), false, true, true);
    ASSERT_TRUE(_builder->IsBuilding());
    PreviewBuilding* preview = _builder->PreviewTile();
    ASSERT_NE(preview, nullptr);
    // No camera: the grid's centre.
    EXPECT_EQ(preview->Index(), GridIndex(6, 5));
    EXPECT_TRUE(preview->ShowsFits());
    EXPECT_EQ(preview->FloorColor(), PreviewBuilding::FitsFloorColor);
    EXPECT_EQ(preview->Status(), GridTile::GridTileStatus::Preview);
    // Onto the beach: red; back onto grass: green.
    preview->UpdatePosition({1, 5}, {}, true);
    EXPECT_FALSE(preview->ShowsFits());
    EXPECT_EQ(preview->FloorColor(), PreviewBuilding::BlockedFloorColor);
    EXPECT_FALSE(_builder->CanBuild());
    preview->UpdatePosition({4, 7}, {}, false);
    EXPECT_TRUE(_builder->CanBuild());

    // A second build while one runs is refused.
    _builder->BeginBuild(Building("tower"), false, true, false);
    EXPECT_EQ(_builder->PreviewTile(), preview);

    KorBuilding* landed = nullptr;
    KorBuilding* returned = _builder->FinishBuild([&landed](KorBuilding& building) { landed = &building; });
    ASSERT_NE(returned, nullptr);
    EXPECT_TRUE(_builder->IsBuilding());  // while the drop plays
    Land();
    EXPECT_FALSE(_builder->IsBuilding());
    EXPECT_EQ(landed, returned);
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(4,7)"});
    EXPECT_EQ(built, std::vector<std::string>{"house(4,7) new"});
    EXPECT_TRUE(landed->WasBuiltWithCash());
    EXPECT_EQ(landed->Status(), GridTile::GridTileStatus::Created);
    EXPECT_TRUE(landed->GetGameObject().ActiveSelf());
    EXPECT_TRUE(_grid->Storage().InternalDictionary()->Contains("(4,7)"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
}

TEST_F(BuilderTest, ConfirmationAndPlacementTestTheSameMirroring) {
    _builder->BeginBuild(Building("tower"), false, true, false);
    ASSERT_TRUE(_builder->CanBuild());
    // The preview is flipped (the popup's flip button is off for this building, so only a bug can do
    // this): the confirmation refuses exactly what the placement would refuse.
    _builder->PreviewTile()->SetMirrored(true);
    EXPECT_FALSE(_builder->CanBuild());
    _builder->CancelBuild();

    _builder->BeginBuild(Building("house"), false, true, false);
    _builder->UpdateMirrored(true);
    // The picture folds first; the preview is mirrored once the fold has ended.
    Harness().StepUntil([this] { return !_builder->PreviewTile()->IsFlipping(); }, 120);
    EXPECT_TRUE(_builder->PreviewTile()->Mirrored());
    EXPECT_TRUE(_builder->CanBuild());
    KorBuilding* landed = nullptr;
    _builder->FinishBuild([&landed](KorBuilding& building) { landed = &building; });
    Land();
    ASSERT_NE(landed, nullptr);
    EXPECT_TRUE(landed->Mirrored());
}

TEST_F(BuilderTest, NewBuildingThatCannotLandIsReportedAndNeverHandedOn) {
    _builder->BeginBuild(Building("house"), false, true, false);
    const GridIndex at = _builder->PreviewTile()->Index();
    bool finished = false;
    std::string failed;
    _builder->FinishBuild([&finished](KorBuilding&) { finished = true; },
                          [&failed](const BuildingProperties& properties) { failed = properties.BaseKey(); });
    // Something takes a cell of the footprint while the drop plays.
    Place("pine", at);
    Land();
    EXPECT_FALSE(finished);
    EXPECT_EQ(failed, "house");
    EXPECT_EQ(GridContents(), std::vector<std::string>{"pine" + at.ToString()});
    EXPECT_FALSE(_builder->IsBuilding());
}

TEST_F(BuilderTest, MoveLandsAtTheNewCellAndTheSaveFollows) {
    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {3, 3}));
    std::vector<bool> builtNew;
    _builder->BuildingBuiltEvent += [&builtNew](GridTile*, bool isNew) { builtNew.push_back(isNew); };
    _builder->BeginMove(house, false);
    EXPECT_EQ(_builder->OriginalIndex(), GridIndex(3, 3));
    EXPECT_TRUE(_grid->Tiles().empty());
    // Until it lands the save keeps it at home.
    EXPECT_TRUE(_grid->Storage().InternalDictionary()->Contains("(3,3)"));
    EXPECT_EQ(_builder->PreviewTile()->Status(), GridTile::GridTileStatus::Moving);
    EXPECT_FALSE(house.GetGameObject().ActiveSelf());
    _builder->PreviewTile()->UpdatePosition({8, 8}, {}, false);
    _builder->FinishBuild({});
    Land();
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(8,8)"});
    EXPECT_TRUE(_grid->Storage().InternalDictionary()->Contains("(8,8)"));
    EXPECT_FALSE(_grid->Storage().InternalDictionary()->Contains("(3,3)"));
    EXPECT_EQ(builtNew, std::vector<bool>{false});
    EXPECT_EQ(_builder->OriginalIndex(), GridIndex::Invalid());
}

TEST_F(BuilderTest, MoveThatCannotLandGoesHomeOrIntoTheWarehouse) {
    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {3, 3}));
    house.SetWasBuiltWithCash(true);
    _builder->BeginMove(house, false);
    _builder->PreviewTile()->UpdatePosition({8, 8}, {}, false);
    KorBuilding* landed = nullptr;
    _builder->FinishBuild([&landed](KorBuilding& building) { landed = &building; });
    Place("pine", {8, 8});
    Land();
    // Home again, and handed on from there.
    EXPECT_EQ(landed, &house);
    EXPECT_EQ(GridContents(), (std::vector<std::string>{"house(3,3)", "pine(8,8)"}));

    // Now the new cell and home are both taken while the drop plays: the warehouse keeps it.
    _builder->BeginMove(house, false);
    _builder->PreviewTile()->UpdatePosition({8, 6}, {}, false);
    landed = nullptr;
    _builder->FinishBuild([&landed](KorBuilding& building) { landed = &building; });
    Place("pine", {8, 6});
    Place("pine", {3, 3});
    Land();
    EXPECT_EQ(landed, nullptr);
    EXPECT_EQ(GridContents(), (std::vector<std::string>{"pine(3,3)", "pine(8,6)", "pine(8,8)"}));
    ASSERT_EQ(_warehouse->StoredBuildingCount(), 1);
    EXPECT_EQ(_warehouse->StoredBuildings()[0].Name(), "house");
    EXPECT_TRUE(_warehouse->StoredBuildings()[0].IsCashBuilding());
    EXPECT_EQ(_warehouse->StoredBuildings()[0].Source(), WarehouseSource::OnePointFive);
    // Not in the island's save any more (only the pines are).
    EXPECT_EQ(_grid->Storage().InternalDictionary()->Size(), 3u);
}

TEST_F(BuilderTest, CancelPutsAMovedBuildingBackAndDropsANewOne) {
    _builder->BeginBuild(Building("house"), false, true, false);
    _builder->CancelBuild();
    Harness().Step();
    EXPECT_FALSE(_builder->IsBuilding());
    EXPECT_EQ(_builder->PreviewTile(), nullptr);
    EXPECT_TRUE(GridContents().empty());
    EXPECT_EQ(_grid->Storage().InternalDictionary()->Size(), 0u);

    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {3, 3}));
    _builder->BeginMove(house, false);
    _builder->PreviewTile()->UpdatePosition({8, 8}, {}, false);
    _builder->CancelBuild();
    Harness().Step();
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(3,3)"});
    EXPECT_TRUE(house.GetGameObject().ActiveSelf());
    EXPECT_EQ(house.Status(), GridTile::GridTileStatus::Created);
    // Nothing to cancel: nothing happens.
    _builder->CancelBuild();
    EXPECT_EQ(_builder->FinishBuild({}), nullptr);
}

TEST_F(BuilderTest, PreviewFollowsTheDragWithinTheGrid) {
    _builder->BeginBuild(Building("tower"), false, true, false);
    PreviewBuilding& preview = *_builder->PreviewTile();
    // Half a building's height above the cell's bottom corner is the cell itself.
    const engine::Vector3 over = _grid->GetWorldPositionForGridIndex({2, 7});
    const GridIndex cell = preview.CellUnderWorldPosition(
        {over.x, over.y - IsometricGrid::ElementSize.y * 0.5f + IsometricGrid::ElementSize.y * 0.5f, 0});
    EXPECT_EQ(cell, GridIndex(2, 7));
    EXPECT_EQ(preview.CellUnderWorldPosition({100000, 100000, 0}), GridIndex::Invalid());
}

TEST_F(BuilderTest, TilesHiddenAnnouncesOnlyChanges) {
    std::vector<bool> heard;
    auto handler = Callback<void(bool)>([&heard](bool hidden) { heard.push_back(hidden); });
    Builder::TilesHiddenChangedEvent += handler;
    Builder::SetTilesHidden(true);
    Builder::SetTilesHidden(true);
    Builder::SetTilesHidden(false);
    Builder::TilesHiddenChangedEvent -= handler;
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kor::testing

namespace kor::testing {
namespace {

// A build or move that starts away from the camera glides the camera to the building over 0.6 s of
// animation time instead of jumping there.
TEST_F(BuilderTest, TheCameraGlidesToTheBuildingThatStartsBuildingOrMoving) {
    engine::Screen::SetResolution(1280, 720);
    engine::Screen::SetDpi(100);
    Timing timing{StorageDictionary()};
    engine::GameObject::Create("FPSLimiter").AddComponent<FPSLimiter>();
    engine::GameObject& cameraObject = engine::GameObject::Create("IslandCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(360);
    auto& op = cameraObject.AddComponent<IslandCameraOperator>();
    op.SetCameraToOperate(&camera);
    const engine::Vector2 away{40000, 40000};
    op.Initialize(nullptr, {{away.x, away.y, 0}, {100000, 100000, 0}}, nullptr, nullptr, timing);
    Harness().RunFor(1.5);
    _builder->Initialize(BuilderBase::Collaborators{.grid = _grid, .tiles = Context(), .cameraOperator = &op});

    const auto glides = [this, &op](engine::Vector2 from, engine::Vector2 to) {
        ASSERT_GT(std::abs(to.x - from.x) + std::abs(to.y - from.y), 100.0f);
        EXPECT_EQ(op.CameraPosition(), from);
        Harness().RunFor(0.3, 0.05f);
        const engine::Vector2 halfway = op.CameraPosition();
        EXPECT_GT(std::abs(halfway.x - from.x) + std::abs(halfway.y - from.y), 1.0f);
        EXPECT_GT(std::abs(to.x - halfway.x) + std::abs(to.y - halfway.y), 1.0f);
        Harness().RunFor(0.35, 0.05f);
        EXPECT_NEAR(op.CameraPosition().x, to.x, 0.01f);
        EXPECT_NEAR(op.CameraPosition().y, to.y, 0.01f);
    };

    ASSERT_NE(op.CameraPosition(), engine::Vector2{});
    const engine::Vector2 start = op.CameraPosition();
    _builder->BeginBuild(Building("house"), true, true, true);
    ASSERT_NE(_builder->PreviewTile(), nullptr);
    const engine::Vector3 preview = _builder->PreviewTile()->GetGameObject().GetTransform().Position();
    glides(start, {preview.x, preview.y});
    _builder->CancelBuild();

    // A move glides to the building too (to the middle of its picture, shown below the middle of the
    // screen), from wherever the camera is.
    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {3, 3}));
    op.SetPosition(away);
    _builder->BeginMove(house, true);
    ASSERT_NE(_builder->PreviewTile(), nullptr);
    const engine::GameObject& moving = _builder->PreviewTile()->GetGameObject();
    engine::Vector2 target{moving.GetTransform().Position().x, moving.GetTransform().Position().y};
    if (const auto* collider = moving.GetComponent<engine::Collider2D>())
        target = {collider->Bounds().x + collider->Bounds().width / 2, collider->Bounds().y + collider->Bounds().height / 2};
    glides(away, {target.x, target.y + CameraOperator::CameraYOffset});
    _builder->CancelBuild();
    // The fixture's last frames run after this test's clocks are gone.
    cameraObject.SetActive(false);
}

// While a building is placed or moved, taps no longer reach the island's tiles (nor its overlays):
// the builder holds the island input's switch from the start of a build or move until its end, and
// lets go also when the island closes during one. Another holder (the airship's arrival) keeps tiles
// switched off after the builder lets go.
TEST_F(BuilderTest, TileTapsAreOffFromTheStartOfAPlacementUntilItEnds) {
    auto& input = _islandObject->AddComponent<IslandInput>();
    auto& overlays = engine::GameObject::Create("Overlays").AddComponent<OverlayManager>();
    _builder->Initialize(
        BuilderBase::Collaborators{.grid = _grid, .tiles = Context(), .islandInput = &input, .overlayManager = &overlays});
    const auto off = [&] { return input.IslandInteractionDisabled() && overlays.InteractionDisabled(); };
    const auto on = [&] { return !input.IslandInteractionDisabled() && !overlays.InteractionDisabled(); };

    _builder->BeginBuild(Building("house"), false, true, true);
    EXPECT_TRUE(off());
    _builder->BeginBuild(Building("tower"), false, true, false);  // refused: still one request
    _builder->CancelBuild();
    EXPECT_TRUE(on());

    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {3, 3}));
    _builder->BeginMove(house, false);
    EXPECT_TRUE(off());
    _builder->PreviewTile()->UpdatePosition({8, 8}, {}, false);
    _builder->FinishBuild({});
    EXPECT_TRUE(on());  // at the confirmation, before the drop has played
    Land();

    const int airship = 0;
    input.PushDisableIslandInteractionRequest(&airship);
    _builder->BeginBuild(Building("house"), false, true, true);
    _builder->CancelBuild();
    EXPECT_TRUE(input.IslandInteractionDisabled());
    input.PopDisableIslandInteractionRequest(&airship);
    EXPECT_FALSE(input.IslandInteractionDisabled());

    // The island closes in the middle of a placement.
    _builder->BeginBuild(Building("house"), false, true, true);
    EXPECT_TRUE(off());
    engine::Object::Destroy(*_builder);
    _builder = nullptr;
    Harness().Step();
    EXPECT_TRUE(on());
    engine::Object::Destroy(overlays.GetGameObject());
}

}  // namespace
}  // namespace kor::testing
