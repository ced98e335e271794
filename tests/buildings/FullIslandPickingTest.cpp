// Picking on a full island: the largest layout with a building on every free pair of land cells,
// opened by the island bootstrapper as the game opens it, and a pointer over one cell at a time
// raycast through the island camera's raycaster. What the pointer finds is the tile standing on that
// cell, whatever stands around it. The buildings without a road carry their missing-road icon, and
// the camera still pans and zooms with drags and wheel turns that start on one.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

#include "buildings/BuildingTemplates.h"
#include "buildings/KorBuilding.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/events/BaseRaycaster.h"
#include "engine/events/EventSystem.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "foundation/config/Multipliers.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/MultiTouchInputModule.h"
#include "islands/input/IslandRaycaster.h"
#include "islands/input/TilePicking.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/BuySign.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/popups/PopupManager.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "store/MoreCashGoldPopupRequester.h"

namespace kor {
namespace {

// Everything the island is built from in this test. The base keys residentialCottage,
// decorationFountain, sceneryPine and Road are also the names StoreCity writes into the saved
// grid, so a kind renamed here must be renamed there too. The cottage covers 2 by 2 cells, the
// other kinds one cell each.
constexpr const char* Config =
    "level1.type=level\nlevel1.xpNeeded=0\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n"
    "residentialCottage.type=residential\nresidentialCottage.blocksX=2\nresidentialCottage.blocksY=2\n"
    "residentialCottage.surface=AnyTypeOfLand\nresidentialCottage.constructionCost=Cash,500\nresidentialCottage.people=[12]\n"
    "decorationFountain.type=decoration\ndecorationFountain.blocksX=1\ndecorationFountain.blocksY=1\n"
    "decorationFountain.surface=all\ndecorationFountain.constructionCost=Cash,50\ndecorationFountain.happiness=[10]\n"
    "sceneryPine.type=scenery\nsceneryPine.blocksX=1\nsceneryPine.blocksY=1\nsceneryPine.surface=all\n"
    "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=AnyTypeOfLand\nRoad.mirrorable=false\n"
    "BuySign.type=expansionSign\nBuySign.blocksX=1\nBuySign.blocksY=1\nBuySign.surface=all\nBuySign.mirrorable=false\n"
    "ExpansionChest.type=expansionChest\nExpansionChest.blocksX=1\nExpansionChest.blocksY=1\nExpansionChest.surface=all\n";

// The one block left for sale (it gets the buy sign); every other block is the player's.
const GridIndex LockedBlock(8, 5);

// Saves a finished city into storage first and then lets the bootstrapper open it, so the tests
// look at tiles that came in through loading rather than through placing. The services are members
// because the island keeps working with them through pointers until TearDown has destroyed it.
class FullIslandPickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because the game state, the statistics, the timing and the island all take
        // their dictionaries from the storage root.
        StorageController::Initialize(std::nullopt);
        properties = std::make_unique<Properties>(ConfigurationText{Config}, OrderedStringDictionary());
        configuration = std::make_unique<PropertiesTileConfiguration>(*properties);
        runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        const StorageDictionary& game = StorageController::GameRoot();
        gameState = std::make_unique<GameState>(game.GetStorageDict("GameState"), multipliers, requester, *runner,
                                                properties->GameStateProperties());
        gameStats = std::make_unique<GameStats>(game.GetStorageDict("GameStats"), *gameState);
        timing = std::make_unique<Timing>(game.GetStorageDict("Timing"));
        auto& overlays = loader_scene::CreateCanvas("OverlayCanvas", 5).AddComponent<OverlayManager>();
        // Plain tiles and buildings come from two sources but go into one list, so that a single
        // collection holds a template for each kind the saved grid names.
        auto templates = BuildingsAssetCollection::PlainTileTemplates(*configuration, sprites);
        for (std::optional<GridTileTemplate>& building : BuildingTemplates::Of(*configuration, sprites, &overlays))
            templates.push_back(std::move(building));
        engine::GameObject::Create("Templates").AddComponent<BuildingsAssetCollection>(std::move(templates));
        engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
            GridTileIconAssetCollection::DefaultTemplates(&sprites));

        // Loaded before StoreCity runs, since Land and the search for the cases read it. If
        // loading fails, the assertion leaves SetUp here with bootstrapper still null, which
        // TearDown allows for.
        layout = IslandLayoutReader::Load(IslandId::Island09);
        ASSERT_TRUE(layout.has_value());
        const StorageDictionary island = game.GetStorageDict("Island09");
        for (const IslandSetup::Expansion& block : layout->Expansions())
            if (block.Index != LockedBlock) {
                // Bought long ago, its chest found and opened: no chest lands on a random free cell
                // (one of the cases' cells) as the island opens.
                const StorageDictionary saved = island.GetStorageDict("Expansions").GetStorageDict(block.Index.ToString());
                saved.Set("Unlocked", true);
                saved.Set("PlacedChest", true);
            }
        // Marks the first scenery as already set out, for the same reason as the chests: the cell
        // kept free must still be free once the island is open.
        island.GetStorageDict("SceneryManager").Set("InitialSceneryIsPlaced", true);
        // The city has to be in storage before Initialize is called, because the bootstrapper is
        // handed this same island dictionary to open.
        StoreCity(island.GetStorageDict("IsometricGrid"));

        // The services are passed as plain pointers to objects this fixture owns, so each of them
        // has to outlive the bootstrapper's game object.
        IslandBootstrapper::Services services;
        services.tiles = GridTileContext{.configuration = configuration.get(),
                                         .gameStats = gameStats.get(),
                                         .gameState = gameState.get(),
                                         .popupManager = &popups,
                                         .multipliers = &multipliers,
                                         .timing = timing.get(),
                                         .routineRunner = runner.get()};
        services.sprites = &sprites;
        services.overlayManager = &overlays;
        bootstrapper = &engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
        bootstrapper->Initialize(*layout, island, services);
        // One frame runs before a test looks at the grid or the camera.
        harness.Step();
    }

    // The island goes first, with a step to carry out the destruction while the services it points
    // to still exist. The statistics are then released before the game state they were built on,
    // and storage is shut down last because both of them took dictionaries from it.
    void TearDown() override {
        if (bootstrapper != nullptr) engine::Object::Destroy(bootstrapper->GetGameObject());
        harness.Step();
        gameStats.reset();
        gameState.reset();
        runner.reset();
        StorageController::Shutdown();
    }

    // Makes no range check of its own. The loops in StoreCity keep inside the layout: the case
    // search starts at u 1 and v 2 and looks back by at most that much, and the city loop starts
    // at 1 and looks back by 1.
    bool Land(std::int32_t u, std::int32_t v) const {
        const SurfaceType surface = (*layout)(u, v);
        return surface != SurfaceType::Water && surface != SurfaceType::None;
    }
    // A block is 8 by 8 cells, so whole-number division gives the block of a cell. LockedBlock (8,
    // 5) covers u 64 to 71 and v 40 to 47: 71 / 8 is 8, while 72 / 8 is 9 and lies outside.
    bool InLockedBlock(std::int32_t u, std::int32_t v) const { return u / 8 == LockedBlock.u && v / 8 == LockedBlock.v; }

    // Writes one tile in the form of a saved grid entry, keyed by its anchor, which is the tile's
    // cell with the highest u and v. The anchor is also appended to stored, so the tests can find
    // the tiles again in the order they were written.
    void Put(const StorageDictionary& grid, const std::string& kind, GridIndex anchor) {
        StorageDictionary entry;
        entry.Set("Index", anchor.Serialize());
        entry.Set("Mirrored", false);
        entry.Set("PrefabName", kind);
        StorageDictionary tile;
        tile.Set("State", std::int32_t{3});
        entry.Set("GridTile", tile);
        grid.Set(anchor.ToString(), entry);
        stored.push_back(anchor);
    }

    // The cases first, on the first row of six land cells found in front of a row of land (a
    // cottage, the pine behind its right-hand cell, a road beside it, a free cell); then a cottage or
    // a fountain on every other pair of land cells outside the block for sale.
    void StoreCity(const StorageDictionary& grid) {
        std::unordered_set<GridIndex> taken;
        bool found = false;
        for (std::int32_t v = 2; v < layout->Size().v && !found; ++v)
            for (std::int32_t u = 1; u + 4 < layout->Size().u && !found; ++u) {
                bool land = true;
                // Checks 18 cells, six along u and three along v. For the anchor (1, 2) these are
                // u 0 to 5 and v 0 to 2. One cell of water or of the block for sale rules the
                // anchor out.
                for (std::int32_t du = -1; du <= 4; ++du)
                    for (std::int32_t dv = -2; dv <= 0; ++dv)
                        land = land && Land(u + du, v + dv) && !InLockedBlock(u + du, v + dv);
                if (land) {
                    caseAnchor = GridIndex(u, v);
                    found = true;
                }
            }
        ASSERT_TRUE(found);
        const std::int32_t u = caseAnchor.u, v = caseAnchor.v;
        Put(grid, "residentialCottage", caseAnchor);  // cells (u-1..u, v-1..v)
        Put(grid, "sceneryPine", GridIndex(u, v - 2));  // behind the cottage's right-hand back cell
        Put(grid, "Road", GridIndex(u + 1, v));
        freeCell = GridIndex(u + 2, v);
        // Reserves all 18 cells, not just the occupied ones. Otherwise the loop below could put a
        // cottage on the free cell or on another cell the cases count on.
        for (std::int32_t du = -1; du <= 4; ++du)
            for (std::int32_t dv = -2; dv <= 0; ++dv) taken.insert(GridIndex(u + du, v + dv));
        // Counts only the pairs that fit, so the 7th, 14th, 21st and so on get a fountain, however
        // many were skipped in between.
        int count = 0;
        // Anchors on odd indices in steps of 2 give squares that never overlap: anchor 1 covers
        // cells 0 and 1, anchor 3 covers 2 and 3. With an odd layout size the last row or column
        // stays empty.
        for (std::int32_t bv = 1; bv < layout->Size().v; bv += 2)
            for (std::int32_t bu = 1; bu < layout->Size().u; bu += 2) {
                // All four cells must be usable. A square that touches the reserved cells with a
                // single corner is dropped whole, so the cases may start on an even or an odd
                // index.
                bool fits = true;
                for (std::int32_t dv = 0; dv < 2; ++dv)
                    for (std::int32_t du = 0; du < 2; ++du)
                        fits = fits && Land(bu - du, bv - dv) && !InLockedBlock(bu - du, bv - dv) &&
                               !taken.contains(GridIndex(bu - du, bv - dv));
                if (!fits) continue;
                // One pair in seven holds a fountain on its front cell (and leaves the rest free).
                Put(grid, ++count % 7 == 0 ? "decorationFountain" : "residentialCottage", GridIndex(bu, bv));
            }
    }

    // What the island camera's raycaster finds first with the pointer over the middle of a cell.
    GridTile* PickedAt(GridIndex cell) {
        engine::Camera& camera = *bootstrapper->Camera();
        // Grid points lie on cell corners, so half a cell is added each way to reach the middle:
        // cell (3, 4) is aimed at through the point (3.5, 4.5).
        const engine::Vector3 centre =
            bootstrapper->Grid()->GetWorldPositionForGridPoint(GridPoint(cell.u + 0.5f, cell.v + 0.5f));
        // The camera over the cell, as the player pans there.
        camera.GetTransform().SetPosition({centre.x, centre.y, camera.GetTransform().Position().z});
        // Projected after the camera has moved, since the screen position depends on where the
        // camera stands.
        const engine::Vector3 screen = camera.WorldToScreenPoint(centre);
        engine::PointerEventData data;
        data.Position = {screen.x, screen.y};
        std::vector<engine::RaycastResult> hits;
        // Asks the island's raycaster directly, without an event system, so icons and other
        // canvases cannot answer in place of the tiles.
        camera.GetComponent<IslandRaycaster>()->Raycast(data, hits);
        // Only the front hit counts; a tile further back in the list would not receive the press.
        // An empty list means no tile.
        return hits.empty() ? nullptr : TilePicking::TileAt(hits.front().GetGameObject());
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::testing::Harness harness;
    std::unique_ptr<Properties> properties;
    std::unique_ptr<PropertiesTileConfiguration> configuration;
    SpriteLibrary sprites;
    Multipliers multipliers;
    PopupManager popups;
    // Must stay below popups, which its initializer refers to: members are built in the order they
    // are declared.
    MoreCashGoldPopupRequester requester{popups};
    std::unique_ptr<RoutineRunner> runner;
    std::unique_ptr<GameState> gameState;
    std::unique_ptr<GameStats> gameStats;
    std::unique_ptr<Timing> timing;
    std::optional<IslandSetup> layout;
    // Belongs to its game object and not to the fixture; it stays null until SetUp has got as far
    // as creating the island.
    IslandBootstrapper* bootstrapper = nullptr;
    std::vector<GridIndex> stored;
    GridIndex caseAnchor = GridIndex::Invalid();
    GridIndex freeCell = GridIndex::Invalid();
};

TEST_F(FullIslandPickingTest, ThePointerFindsTheTileOnItsCell) {
    const IsometricGrid& grid = *bootstrapper->Grid();
    // Guards the meaning of the test: if the layout or the filling loop left the island sparse,
    // the picks below could pass without any crowding around them.
    ASSERT_GE(grid.Tiles().size(), 600u) << "a full island";
    const std::vector<BuySign*> signs = grid.FindAll<BuySign>();
    ASSERT_EQ(signs.size(), 1u) << "the block for sale has its sign";
    const std::int32_t u = caseAnchor.u, v = caseAnchor.v;
    GridTile* cottage = grid.GetTileAt(caseAnchor);
    GridTile* pine = grid.GetTileAt(GridIndex(u, v - 2));
    GridTile* road = grid.GetTileAt(GridIndex(u + 1, v));
    ASSERT_NE(cottage, nullptr);
    ASSERT_NE(pine, nullptr);
    ASSERT_NE(road, nullptr);
    // The message reads the name of the tile that is in the way. It is evaluated only when the
    // assertion fails, and then the tile is not null.
    ASSERT_EQ(grid.GetTileAt(freeCell), nullptr)
        << "the free cell holds " << grid.GetTileAt(freeCell)->GetGameObject().Name();
    // The filling loop runs along u within rows of rising v, so the last anchor stored lies in the
    // highest row that took a building.
    GridTile* first = grid.GetTileAt(stored.back());
    ASSERT_NE(first, nullptr);

    struct Case {
        const char* what;
        GridIndex cell;
        GridTile* expected;
    };
    // Tiles are compared by address, so picking a neighbouring cottage of the same kind fails as
    // well. With the anchor at (5, 9) the cottage covers (4, 8) to (5, 9), the pine stands on (5,
    // 7), the road on (6, 9), and (7, 9) is free.
    for (const Case& c : std::vector<Case>{
             {"a free cell", freeCell, nullptr},
             {"a road", GridIndex(u + 1, v), road},
             {"a building's front cell", caseAnchor, cottage},
             {"a building's back cell", GridIndex(u - 1, v - 1), cottage},
             {"a building's cell in front of scenery", GridIndex(u, v - 1), cottage},
             {"the scenery behind the building", GridIndex(u, v - 2), pine},
             {"the last building stored", stored.back(), first},
             {"the expansion sign", signs.front()->Index(), signs.front()},
         }) {
        EXPECT_EQ(PickedAt(c.cell), c.expected) << c.what << " at " << c.cell.ToString();
    }
}

// Runs the whole path from reported mouse input through the event system to the camera and the
// popups. Its three parts share one icon and one camera, so each part starts from where the one
// before left the view.
TEST_F(FullIslandPickingTest, DragsAndWheelTurnsStartingOnAnIconMoveTheCameraAndItsTapOpensTheBuilding) {
    engine::GameObject& events = engine::GameObject::Create("GameEventSystem");
    engine::EventSystem& eventSystem = events.AddComponent<engine::EventSystem>();
    events.AddComponent<MultiTouchInputModule>();
    harness.Step(60, 0.05f);  // the icons pop in, the camera settles

    // Where an icon stands on the screen now, and what the pointer there finds first.
    auto screenPoint = [](const engine::GameObject& object) {
        engine::Vector3 corners[4];
        // Corners 0 and 2 lie opposite each other, so their average is the middle of the icon. The
        // result is used as a screen position without going through a camera.
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    // (None where the island does not lie under the point: off the screen, the canvas still answers.)
    const engine::BaseRaycaster* island = bootstrapper->Camera()->GetComponent<IslandRaycaster>();
    auto frontAt = [&](engine::Vector2 at) -> engine::GameObject* {
        engine::PointerEventData probe(&eventSystem);
        probe.Position = at;
        std::vector<engine::RaycastResult> hits;
        eventSystem.RaycastAll(probe, hits);
        // The last hit is the one furthest back. Requiring it to come from the island's raycaster
        // ensures that there is island under the point, so a drag started there has something to
        // pan.
        if (hits.empty() || hits.back().Module != island) return nullptr;
        return hits.front().GetGameObject();
    };
    // Of the cottages away from the road, the one nearest the middle of the screen whose missing-road
    // icon no other icon covers and that stands over the island.
    const engine::Vector2 middle{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
    KorBuilding* cottage = nullptr;
    engine::GameObject* iconObject = nullptr;
    float nearest = 0;
    for (GridIndex anchor : stored) {
        // The cast gives null for an empty cell and for tiles that are not a KorBuilding, and the
        // checks below then skip them.
        auto* building = dynamic_cast<KorBuilding*>(bootstrapper->Grid()->GetTileAt(anchor));
        GridTileIconManager* icons =
            building != nullptr ? building->GetGameObject().GetComponent<GridTileIconManager>() : nullptr;
        if (icons == nullptr || !icons->IsShowingIcon(GridTileIconType::MissingRoad)) continue;
        engine::GameObject& candidate = icons->GetIcon(GridTileIconType::MissingRoad)->GetGameObject();
        const float distance = engine::Vector2::Distance(screenPoint(candidate), middle);
        // The null check lets the first match in whatever its distance, so the starting value of
        // nearest is never compared. On equal distances the earlier building stays.
        if (frontAt(screenPoint(candidate)) == &candidate && (cottage == nullptr || distance < nearest)) {
            cottage = building;
            iconObject = &candidate;
            nearest = distance;
        }
    }
    ASSERT_NE(cottage, nullptr);
    engine::GameObject& icon = *iconObject;
    // Called again before each gesture, because the icon moves on the screen whenever the camera
    // pans or zooms and an old position could miss it.
    auto onIcon = [&](const char* when) {
        const engine::Vector2 at = screenPoint(icon);
        EXPECT_EQ(frontAt(at), &icon) << "the pointer is on the icon " << when << " at " << at.x << "," << at.y;
        return at;
    };
    IslandCameraOperator& camera = *bootstrapper->CameraOperator();

    engine::Vector2 at = onIcon("first");
    engine::PointerInput::ReportMouseMove(at);
    harness.Step();
    // Zoom is read on two frames in a row without input. Without this check, a camera still
    // settling could pass for one that answers the wheel.
    const float zoom = camera.Zoom();
    harness.Step();
    ASSERT_EQ(camera.Zoom(), zoom) << "the camera stands still";
    engine::PointerInput::ReportScroll({0, 2});
    harness.Step();
    EXPECT_LT(camera.Zoom(), zoom) << "the wheel turn zooms in";

    at = onIcon("before the drag");
    // Taken after the zoom, so that the comparison at the end of the drag measures the pan.
    const engine::Vector2 position = camera.CameraPosition();
    engine::PointerInput::ReportMouseButton(0, true, at);
    harness.Step();
    // Five moves of 16 pixels, one per frame, bring the pointer 80 pixels to the right; the
    // release below is reported at that same place and adds no movement.
    for (int step = 1; step <= 5; ++step) {
        engine::PointerInput::ReportMouseMove({at.x + 16.0f * static_cast<float>(step), at.y});
        harness.Step();
    }
    harness.Step(3);  // held still: no glide after the release
    engine::PointerInput::ReportMouseButton(0, false, {at.x + 80, at.y});
    harness.Step();
    EXPECT_LT(camera.CameraPosition().x, position.x) << "dragging right pans the view to the left";
    EXPECT_TRUE(popups.OpenedPopupRequests().empty()) << "a drag is no tap";
    // Gives the camera and the icons time to come to rest before the icon's position is read
    // again.
    harness.Step(10, 0.05f);

    at = onIcon("before the tap");
    // The pointer was left 80 pixels from where the drag began, so it is first brought over the
    // icon's new position. Press and release then share one position, which makes this a tap.
    engine::PointerInput::ReportMouseMove(at);
    harness.Step();
    engine::PointerInput::ReportMouseButton(0, true, at);
    harness.Step();
    engine::PointerInput::ReportMouseButton(0, false, at);
    harness.Step();
    // Exactly one request: the tap must not open a second popup through the tiles under the icon.
    // It also makes sure there is a front element to read.
    ASSERT_EQ(popups.OpenedPopupRequests().size(), 1u);
    auto request = std::dynamic_pointer_cast<BuildingPopupRequest>(popups.OpenedPopupRequests().front());
    ASSERT_NE(request, nullptr);
    // The icon was picked among hundreds of buildings, so the popup must name the very building
    // the icon belongs to.
    EXPECT_EQ(request->Building(), cottage);
}

}  // namespace
}  // namespace kor
