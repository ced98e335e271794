/*
 * Drives the view that shows the current island through a real manager, game root and frame loop,
 * with the cover and the visiting data replaced by small local doubles. A test calls Initialize,
 * asks the manager to open, close or visit, and then steps frames until the view has stopped
 * loading and the cover has stopped moving. What happened is read from logs kept along the way:
 * the cover's calls, the island change events, the analytics events and the screen names. Layouts
 * and tile configuration have to be set before Initialize or before the opening that uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/ExpansionCostManager.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/IslandsTestSupport.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/play/IslandPlayHooks.h"
#include "engine/play/PlayChecks.h"
#include "engine/play/PlayGrid.h"
#include "engine/play/PlayScript.h"
#include "engine/render/Camera.h"
#include "islands/setup/ICinematicEffect.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsAssetCollection.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/setup/JPEGLoader.h"
#include "islands/setup/ReadOnlyIslandBootstrapper.h"
#include "presentation/popups/SpinnerManager.h"
#include "presentation/screens/ScreenView.h"
#include "analytics/Analytics.h"
#include "islands/weather/WeatherManager.h"

namespace kor {
namespace {

// A cover whose animations take a fixed number of frames; it keeps what was asked of it.
class FrameCinematic final : public ICinematicEffect {
public:
    void ShowAnimated(bool scaleUp) override { Start(scaleUp ? "show up" : "show"); }
    // The instant variants are recorded but leave the countdown alone, so they add no waiting.
    void ShowInstant() override { calls.push_back("show instant"); }
    void HideAnimated(bool scaleUp) override { Start(scaleUp ? "hide up" : "hide"); }
    void HideInstant() override { calls.push_back("hide instant"); }
    // Counts down by query and not by frame. After Start sets 5, four queries see 4, 3, 2 and 1
    // and answer true, and the fifth reaches 0 and answers false. Further queries go below zero
    // and stay false until the next Start. Each extra caller therefore shortens the animation, and
    // the test helpers below are callers too.
    bool IsAnimating() const override { return --framesLeft > 0; }

    std::vector<std::string> calls;
    mutable int framesLeft = 0;

private:
    // Restarts the countdown even when an earlier animation is still running, and records the call
    // in order with the instant ones.
    void Start(const char* name) {
        calls.emplace_back(name);
        framesLeft = 5;
    }
};

// Other players' islands kept on this machine: a grid dictionary per player and island, copied into
// the game root's read-only copy of the island when a visit opens it.
class LocalVisitingData final : public IIslandVisitingData {
public:
    // Answers before it returns: exactly one of the two callbacks runs inside the call. A test can
    // therefore expect the effects of a visit right after asking for it, with no frame in between.
    void PullIslandsData(const std::string& userId, Callback<void()> onSuccess, Callback<void()> onError) override {
        (VisitingIslandDataAvaible(userId) ? onSuccess : onError)();
    }
    // One entry for the player is enough, whichever island it belongs to. A player can thus be
    // visited while a particular island of theirs is missing.
    bool VisitingIslandDataAvaible(const std::string& userId) const override {
        return std::any_of(grids.begin(), grids.end(), [&](const auto& entry) { return entry.first.first == userId; });
    }
    // Needs the exact pair of player and island, unlike the check above.
    bool IsUnlocked(IslandId islandId, const std::string& userId) const override {
        return grids.contains({userId, islandId});
    }
    // Returns false and writes nothing when the pair is absent. For Island03 the grid goes to the
    // dictionary "Island03ReadOnly" under the key "IsometricGrid", apart from the player's own
    // "Island03".
    bool LoadVisitingIslandData(IslandId islandId, const std::string& userId) override {
        const auto found = grids.find({userId, islandId});
        if (found == grids.end()) return false;
        StorageController::GameRoot()
            .GetStorageDict(ToString(islandId) + "ReadOnly")
            .Set("IsometricGrid", found->second);
        return true;
    }
    std::map<std::pair<std::string, IslandId>, StorageDictionary> grids;
};

// Holds everything the view is given by reference or pointer, so those objects outlive it:
// TearDown destroys the view while the fixture's members still exist. SetUp places default layouts
// but leaves Initialize to the tests, which may first change layouts or the tile configuration.
class IslandsManagerViewTest : public testing::GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        // The recorded events and the screen names are static state shared by all tests, so they
        // are emptied before the manager and the view can add to them.
        Analytics::ClearRecordedEvents();
        ScreenView::Reset();
        timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        manager = std::make_unique<IslandsManager>(StorageController::GameRoot().GetStorageDict("IslandsManager"),
                                                   Stats(), &visitingData);
        view = &engine::GameObject::Create("Islands").AddComponent<IslandsManagerView>();
        // The default island is 16 by 8 cells with two land blocks: the one at the default index
        // is owned from the start and the one at (1, 0) is still for sale. The surface list needs
        // one entry per cell, here 128.
        SetLayouts([](IslandId id) -> std::optional<IslandSetup> {
            IslandSetup::Expansion home;
            home.InitiallyUnlocked = true;
            IslandSetup::Expansion next;
            next.Index = GridIndex(1, 0);
            IslandSetup layout(id, 10, GridSize(16, 8), std::vector<SurfaceType>(16 * 8, SurfaceType::Grass), {home, next});
            layout.SetIslandBounds({{0, -200, 0}, {2400, 1300, 0}});
            return layout;
        });
        // A removed island is announced as a null pointer and kept as "null", so replacing one
        // island by another leaves two entries. Names are stored instead of pointers because the
        // islands do not outlive the log.
        view->IslandChangedEvent += Callback<void(IsometricIsland*)>([this](IsometricIsland* island) {
            changes.push_back(island != nullptr ? ToString(island->IslandId()) : "null");
        });
    }

    // The islands' templates over these layouts (replacing those placed before).
    void SetLayouts(IslandsAssetCollection::LayoutSource layouts) {
        if (templates != nullptr) {
            engine::Object::Destroy(*templates);
            Harness().Step();
        }
        templates = &engine::GameObject::Create("IslandsAssetCollection");
        templates->AddComponent<IslandsAssetCollection>(IslandsAssetCollection::Of(std::move(layouts)));
    }

    // The view was given references to the manager and the cover, so it is destroyed and a frame
    // is run before the manager is freed.
    void TearDown() override {
        if (templates != nullptr) engine::Object::Destroy(*templates);
        engine::Object::Destroy(view->GetGameObject());
        Harness().Step();
        manager.reset();
        GameStatsTest::TearDown();
    }

    // Copies the fixture's current settings into the services, so a tile configuration assigned
    // after this call would not reach the view.
    void Initialize() {
        IslandBootstrapper::Services services;
        services.tiles.gameStats = &Stats();
        services.tiles.gameState = &State();
        services.tiles.timing = timing.get();
        services.tiles.routineRunner = &Runner();
        services.tiles.configuration = tileConfiguration;
        services.expansionCostManager = &costs;
        // Equal minimum and maximum durations fix each weather period at 100, which leaves nothing
        // about its length to chance.
        services.weatherKinds = {{.Name = "Clear", .MinDuration = 100, .MaxDuration = 100, .Weight = 1, .FadeDuration = 4, .Look = {}},
                                 {.Name = "Rain", .MinDuration = 100, .MaxDuration = 100, .Weight = 1, .FadeDuration = 4, .Look = {}}};
        view->Initialize(*manager, &cinematic, StorageController::GameRoot(), services);
    }

    // Frames until the transition is over, counting those that start with the spinner requested.
    bool Settled() {
        return Harness().StepUntil(
            [this] {
                if (SpinnerManager::HasRequest(view)) ++spinnerFrames;
                return !view->IsLoading() && !cinematic.IsAnimating();
            },
            200);
    }

    // The screen name under every pushed one (the reported name stays until the next change: a push
    // and pop shows what is under them).
    static bool BottomScreenViewIs(const std::string& name) {
        ScreenView::PushScreenView("probe");
        ScreenView::PopScreenView("probe");
        return ScreenView::CurrentScreenView() == std::optional<std::string>(name);
    }

    // Gives the first parameter of every opening event in the order reported. An event without
    // parameters makes at() throw and fails the test instead of being skipped.
    static std::vector<std::string> IslandsOpened() {
        std::vector<std::string> names;
        for (const Analytics::RecordedEvent& event : Analytics::RecordedEvents())
            if (event.EventName == "island_opened") names.push_back(event.Parameters.at(0).Value);
        return names;
    }

    // Declared before the manager, which keeps its address, so it is destroyed after it.
    LocalVisitingData visitingData;
    // A sequence of prices with a current position. The visit test compares that position to see
    // whether a price was drawn.
    ExpansionCostManager costs{StorageDictionary(), {1000, 2000, 3000, 4000}};
    std::unique_ptr<Timing> timing;
    std::unique_ptr<IslandsManager> manager;
    IslandsManagerView* view = nullptr;
    engine::GameObject* templates = nullptr;  // the islands' templates
    ITileConfiguration* tileConfiguration = nullptr;  // none: the islands' stored tiles are not restored
    FrameCinematic cinematic;
    std::vector<std::string> changes;
    int spinnerFrames = 0;
};

// Initializing with no island open must not start a transition: after five frames the cover, the
// analytics and the spinner are all untouched.
TEST_F(IslandsManagerViewTest, WithNoIslandOpenNothingLoads) {
    Initialize();
    Harness().Step(5);
    EXPECT_FALSE(view->IsLoading());
    EXPECT_EQ(view->CurrentIsland(), nullptr);
    EXPECT_TRUE(cinematic.calls.empty());
    EXPECT_TRUE(IslandsOpened().empty());
    EXPECT_EQ(SpinnerManager::RequestCount(), 0u);
}

TEST_F(IslandsManagerViewTest, OpeningAnIslandBuildsItInTheFixedOrderBehindTheCover) {
    Initialize();
    manager->OpenIsland(IslandId::Island01);
    // Loading begins within the manager's call, before any frame has run.
    EXPECT_TRUE(view->IsLoading());
    ASSERT_TRUE(Settled());
    IslandBootstrapper* island = view->CurrentIsland();
    ASSERT_NE(island, nullptr);
    // The whole list is compared, so a step that is added, dropped or moved fails here. Change it
    // together with the bootstrapper.
    EXPECT_EQ(island->BootstrapOrder(),
              (std::vector<std::string>{"IslandStorage", "BackgroundLoader", "GridOverlay", "KorIslandState", "IslandInput",
                                        "GameStats.SetIslandId", "IsometricGrid", "RoadBuilder", "Builder",
                                        "KorExpansions", "IslandCameraOperator", "KorSceneryManager", "RoadAgentSpawner", "GridColorManager", "IsometricIsland",
                                        "AirshipPlatformManager", "WeatherManager", "ScreenView"}));
    EXPECT_EQ(cinematic.calls, (std::vector<std::string>{"show up", "hide up"}));
    // Requested from the island's build until the end of the third frame that ends after it: the two
    // frames after the build's start with it.
    EXPECT_EQ(spinnerFrames, 2);
    EXPECT_FALSE(SpinnerManager::HasRequest(view));
    EXPECT_EQ(ScreenView::CurrentScreenView(), std::optional<std::string>("island_Island01"));
    // The manager's open and the view's load each report it.
    EXPECT_EQ(IslandsOpened(), (std::vector<std::string>{"Island01", "Island01"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Island01"}));
    EXPECT_EQ(IsometricIsland::Current(), island->IsometricIsland());
    // The owned block is unlocked, its neighbour buyable; the camera glides in over the owned land.
    EXPECT_TRUE(island->Expansions()->GetBlock(0, 0)->Unlocked());
    EXPECT_TRUE(island->Expansions()->GetBlock(1, 0)->CanUnlock());
    EXPECT_TRUE(StorageController::GameRoot().GetStorageDict("Island01").GetStorageDict("WeatherManager").Contains(
        "CurrentState"));

    // The next island replaces it: the old one goes first.
    manager->OpenIsland(IslandId::Island02);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(changes, (std::vector<std::string>{"Island01", "null", "Island02"}));
    EXPECT_EQ(view->ShownIsland(), IslandId::Island02);

    EXPECT_EQ(ScreenView::CurrentScreenView(), std::optional<std::string>("island_Island02"));

    manager->CloseCurrentIsland();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(changes.back(), "null");
    EXPECT_EQ(view->CurrentIsland(), nullptr);
    EXPECT_EQ(IsometricIsland::Current(), nullptr);
    // The current name alone would not prove the removal, since the reported name can outlast its
    // screen, so the helper forces a change first.
    EXPECT_FALSE(BottomScreenViewIs("island_Island02"));
}

// The shipped islands with their background pictures: only the shown island's tiles are decoded, and
// they go with it when the next island replaces it and when it closes.
TEST_F(IslandsManagerViewTest, OnlyTheShownIslandsBackgroundPicturesAreKept) {
    SetLayouts([](IslandId id) { return IslandLayoutReader::Load(id); });
    Initialize();
    auto tilesShown = [] {
        // Handles are kept instead of raw pointers because they can still be asked whether their
        // object is alive after it has been destroyed.
        std::vector<engine::Handle<JPEGLoader>> tiles;
        for (JPEGLoader* loader : engine::Object::FindObjectsOfType<JPEGLoader>()) {
            // By the time the transition has settled each loader found must already have its
            // picture, so a late decode fails here.
            EXPECT_NE(loader->Sprite(), nullptr);
            tiles.emplace_back(loader);
        }
        return tiles;
    };
    manager->OpenIsland(IslandId::Island01);
    ASSERT_TRUE(Settled());
    const std::vector<engine::Handle<JPEGLoader>> first = tilesShown();
    // The expected number comes from reading the layout again, so the test does not depend on how
    // many pictures an island ships with.
    EXPECT_EQ(first.size(), IslandLayoutReader::Load(IslandId::Island01)->BackgroundImages().size());

    manager->OpenIsland(IslandId::Island02);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(std::none_of(first.begin(), first.end(), [](const auto& tile) { return tile.IsAlive(); }));
    const std::vector<engine::Handle<JPEGLoader>> second = tilesShown();
    EXPECT_EQ(second.size(), IslandLayoutReader::Load(IslandId::Island02)->BackgroundImages().size());

    manager->CloseCurrentIsland();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(std::none_of(second.begin(), second.end(), [](const auto& tile) { return tile.IsAlive(); }));
    EXPECT_TRUE(engine::Object::FindObjectsOfType<JPEGLoader>().empty());
}

// Islands are built from their templates in the islands' collection: an island whose template reads
// no layout, or one without templates at all, is not built (each logged), and the cover lifts anyway.
TEST_F(IslandsManagerViewTest, AnIslandIsBuiltFromItsTemplateAndNotWithoutOne) {
    SetLayouts([](IslandId id) -> std::optional<IslandSetup> {
        // The collection still exists here and only this island's layout is missing. Below, the
        // whole collection is taken away, which leads to a different error.
        if (id == IslandId::Island02) return std::nullopt;
        IslandSetup::Expansion home;
        home.InitiallyUnlocked = true;
        IslandSetup layout(id, 10, GridSize(8, 8), std::vector<SurfaceType>(64, SurfaceType::Grass), {home});
        layout.SetIslandBounds({{0, -200, 0}, {2400, 1300, 0}});
        return layout;
    });
    ASSERT_TRUE(IslandsAssetCollection::IsAvailable());
    const IslandPrefabs* prefabs = IslandsAssetCollection::Instance()->GetAsset(IslandId::Island03);
    ASSERT_NE(prefabs, nullptr);
    EXPECT_FALSE(prefabs->NormalPrefab.ReadOnly());
    EXPECT_TRUE(prefabs->ReadOnlyPrefab.ReadOnly());
    EXPECT_EQ(IslandsAssetCollection::Instance()->Assets().size(), 9u);
    Initialize();
    manager->OpenIsland(IslandId::Island03);
    ASSERT_TRUE(Settled());
    ASSERT_NE(view->CurrentIsland(), nullptr);
    EXPECT_EQ(view->CurrentIsland()->GetGameObject().Name(), "Island03");

    manager->OpenIsland(IslandId::Island02);
    ASSERT_TRUE(Settled());
    // The island shown before is gone although its successor could not be built: a failed opening
    // ends with no island, not with the old one.
    EXPECT_EQ(view->CurrentIsland(), nullptr);
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "No layout for Island02"));

    engine::Object::Destroy(*templates);
    // Cleared so that TearDown does not destroy the collection a second time.
    templates = nullptr;
    Harness().Step();
    manager->OpenIsland(IslandId::Island01);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(view->CurrentIsland(), nullptr);
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "No island template for Island01"));
    EXPECT_EQ(cinematic.calls.back(), "hide up");
}

TEST_F(IslandsManagerViewTest, ALargeIslandIsBuiltOverFramesBehindTheCoverAndShownWhole) {
    // 60 stored pines on the block for sale, each taking 4 ms of the frame clock to make: more than a
    // frame's budget of work.
    Properties properties{ConfigurationText{testing::TileConfig}, OrderedStringDictionary()};
    // Has to be assigned before Initialize, which copies the pointer into the services. With none
    // set, the stored pines would not be restored.
    PropertiesTileConfiguration configuration{properties};
    tileConfiguration = &configuration;
    int made = 0;
    // Hides the fixture's field of the same name. The island templates placed by SetUp stay in
    // use, and this list holds tile templates for the buildings' collection.
    std::vector<std::optional<GridTileTemplate>> templates;
    templates.emplace_back(GridTileTemplate("pine", [this, &made](engine::GameObject& object) -> GridTile& {
        // Moves the clock by hand, so the work per frame is the same on every machine.
        Harness().Advance(0.004);
        ++made;
        return testing::PlainRecipe<Scenery>()(object);
    }));
    engine::GameObject& collection = engine::GameObject::Create("BuildingsAssetCollection");
    collection.AddComponent<BuildingsAssetCollection>(std::move(templates));
    const StorageDictionary grid = StorageController::GameRoot().GetStorageDict("Island01").GetStorageDict("IsometricGrid");
    constexpr int Pines = 60;
    for (int i = 0; i < Pines; ++i) {
        // Fills columns 8 to 15 row by row, each pine on a cell of its own. The first 56 take rows
        // 0 to 6, and the last, i = 59, lands on (11, 7), still within the 16 by 8 grid.
        const GridIndex at(8 + i % 8, i / 8);
        StorageDictionary entry;
        entry.Set("Index", at.Serialize());
        entry.Set("Mirrored", false);
        // Must equal the name of the template above, by which the stored tile finds its recipe.
        entry.Set("PrefabName", std::string("pine"));
        entry.Set("GridTile", StorageDictionary());
        grid.Set(at.ToString(), entry);
    }
    Initialize();
    manager->OpenIsland(IslandId::Island01);

    std::vector<int> madePerFrame;
    int madeWhenUncovered = -1;
    // Steps by hand instead of calling Settled so that each frame can be inspected. The limit of
    // 200 frames stops a load that does not finish, which the assertion after the loop then
    // reports.
    for (int frame = 0; frame < 200 && (view->IsLoading() || cinematic.IsAnimating()); ++frame) {
        const int before = made;
        Harness().Step();
        // Frames that made nothing are left out, so the list covers the building frames and not
        // the cover's animation.
        if (made > before) madePerFrame.push_back(made - before);
        // Nothing of it is shown or announced until it is whole.
        if (made < Pines) {
            EXPECT_EQ(view->CurrentIsland(), nullptr) << "at frame " << frame;
            EXPECT_TRUE(changes.empty());
        }
        // The second recorded call is the one that lifts the cover. The count is taken at the
        // first frame in which it appears, and -1 means it has not happened yet.
        if (madeWhenUncovered < 0 && cinematic.calls.size() == 2) madeWhenUncovered = made;
    }
    ASSERT_FALSE(view->IsLoading());
    // A frame's budget (1/60 s) holds four pines and the one that spends it.
    ASSERT_GE(madePerFrame.size(), 12u);
    for (const int count : madePerFrame) EXPECT_LE(count, 5);
    EXPECT_EQ(madeWhenUncovered, Pines);
    EXPECT_EQ(cinematic.calls, (std::vector<std::string>{"show up", "hide up"}));
    ASSERT_NE(view->CurrentIsland(), nullptr);
    EXPECT_EQ(view->CurrentIsland()->Grid()->Tiles().size(), static_cast<std::size_t>(Pines));
    EXPECT_EQ(changes, (std::vector<std::string>{"Island01"}));
    EXPECT_EQ(view->CurrentIsland()->BootstrapOrder().back(), "ScreenView");
    // The island is closed before the collection and the local configuration that it was built
    // from go away.
    manager->CloseCurrentIsland();
    ASSERT_TRUE(Settled());
    engine::Object::Destroy(collection);
}

TEST_F(IslandsManagerViewTest, LoadingIsRefusedWhileLoadingAndAChangeMeanwhileFollowsTheTransition) {
    Initialize();
    manager->OpenIsland(IslandId::Island01);
    // Two frames leave the first transition under way, which the assertion confirms before the
    // refusal is tried.
    Harness().Step(2);
    ASSERT_TRUE(view->IsLoading());
    // The refusal is told by the return value and the log, and the request is dropped: Island03
    // does not appear among the changes below.
    EXPECT_FALSE(view->LoadIsland(IslandId::Island03, false, true));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error,
                                         "Trying to open an island while loading. IsVisiting: False"));
    // The manager moves on during the transition: the view follows once it has ended.
    manager->OpenIsland(IslandId::Island02);
    ASSERT_TRUE(Settled());
    // The first wait can end in the gap after Island01's transition, so a second one covers the
    // change to Island02 that follows.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(view->ShownIsland(), IslandId::Island02);
    EXPECT_EQ(manager->CurrentIsland(), view->ShownIsland());
    EXPECT_EQ(changes, (std::vector<std::string>{"Island01", "null", "Island02"}));
}

TEST_F(IslandsManagerViewTest, TheWeatherPeriodSurvivesReopeningTheIsland) {
    Initialize();
    manager->OpenIsland(IslandId::Island01);
    ASSERT_TRUE(Settled());
    const WeatherManager* weather = view->CurrentIsland()->WeatherManager();
    // Copied as plain values because the weather object goes with its island. After the reopening
    // the pointer is fetched anew.
    const int state = weather->CurrentStateIndex();
    const double start = weather->StateStartTime();
    // Thirty one-second steps stay well within the fixed period of 100, so the same state must
    // still be running when the island returns.
    Harness().RunFor(30, 1.0f);
    manager->CloseCurrentIsland();
    ASSERT_TRUE(Settled());
    manager->OpenIsland(IslandId::Island01);
    ASSERT_TRUE(Settled());
    weather = view->CurrentIsland()->WeatherManager();
    EXPECT_EQ(weather->CurrentStateIndex(), state);
    // An equal start time shows that the period was continued from storage and not begun again
    // with the same state.
    EXPECT_DOUBLE_EQ(weather->StateStartTime(), start);
    EXPECT_EQ(weather->CurrentState()->CurrentPhase(), WeatherState::Phase::Holding);
}

// An island whose layout names its weather has those kinds, in their order; another has the game's.
TEST_F(IslandsManagerViewTest, AnIslandHasTheWeatherItsLayoutNames) {
    SetLayouts([](IslandId id) -> std::optional<IslandSetup> {
        IslandSetup::Expansion home;
        home.InitiallyUnlocked = true;
        IslandSetup layout(id, 10, GridSize(8, 8), std::vector<SurfaceType>(64, SurfaceType::Grass), {home});
        layout.SetIslandBounds({{0, -200, 0}, {2400, 1300, 0}});
        // Three kinds in an order unlike the game's Clear and Rain, so that mixing or sorting the
        // two lists would show.
        if (id == IslandId::Island02)
            layout.SetWeatherKinds({{.Name = "Cloudy", .MinDuration = 10, .MaxDuration = 20, .Weight = 1, .FadeDuration = 4, .Look = {}},
                                    {.Name = "Rain", .MinDuration = 10, .MaxDuration = 20, .Weight = 1, .FadeDuration = 4, .Look = {}},
                                    {.Name = "Clear", .MinDuration = 10, .MaxDuration = 20, .Weight = 1, .FadeDuration = 4, .Look = {}}});
        return layout;
    });
    Initialize();
    // Looks the island up through the view on each call, so the same lambda serves both islands.
    const auto names = [this] {
        std::vector<std::string> kinds;
        for (const auto& state : view->CurrentIsland()->WeatherManager()->States()) kinds.push_back(state->Name());
        return kinds;
    };
    manager->OpenIsland(IslandId::Island02);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(names(), (std::vector<std::string>{"Cloudy", "Rain", "Clear"}));
    manager->OpenIsland(IslandId::Island01);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(names(), (std::vector<std::string>{"Clear", "Rain"}));
}

// A play script names grid cells and the island camera: the hooks are there before the script is read
// (no island is shown yet), and find the cell on the screen and the camera once the island stands.
TEST_F(IslandsManagerViewTest, PlayScriptsReachGridCellsAndTheCameraOfTheShownIsland) {
    IslandPlayHooks::Register();
    std::string error;
    const auto script = engine::PlayScript::Parse("wait 1\ntap grid 3 4\nexpect camera 10 -20 650\n", "hooks", error);
    EXPECT_TRUE(script.has_value()) << error;
    // With no island shown a cell has no place on the screen, and the answer is an empty value
    // instead of a made-up point.
    EXPECT_EQ(engine::PlayGrid::CellToScreen(3, 4), std::nullopt);
    const engine::PlayChecks::Definition* camera = engine::PlayChecks::Find("camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Run({"0", "0"}).Found, "no island is shown");
    // A non-empty text means the arguments are refused: here a coordinate that is not a number,
    // then a zoom of zero.
    EXPECT_NE(camera->Validate({"1", "x"}), "");
    EXPECT_NE(camera->Validate({"1", "2", "0"}), "");

    Initialize();
    manager->OpenIsland(IslandId::Island01);
    ASSERT_TRUE(Settled());
    IslandBootstrapper* island = view->CurrentIsland();
    ASSERT_NE(island, nullptr);
    // A known position and zoom, off the origin, so that a conversion ignoring either would miss
    // the cell. The checks below expect these same values.
    island->Camera()->GetTransform().SetPosition({300, -150, -10});
    island->Camera()->SetOrthographicSize(500);
    // The cell's centre on the screen goes back to that very point of the grid.
    for (const auto& [u, v] : std::vector<std::pair<int, int>>{{3, 4}, {5, 2}, {6, 6}}) {
        const std::optional<engine::Vector2> screen = engine::PlayGrid::CellToScreen(u, v);
        ASSERT_TRUE(screen.has_value()) << u << " " << v;
        // The depth of 10 matches the camera's distance from z = 0, where the grid point is looked
        // up.
        const engine::Vector3 world = island->Camera()->ScreenToWorldPoint({screen->x, screen->y, 10});
        const GridPoint point = island->Grid()->GetGridPointForWorldPosition(world);
        // A cell's centre lies half a cell past its index, so cell (3, 4) should come back as
        // (3.5, 4.5).
        EXPECT_NEAR(point.U, u + 0.5f, 0.01f);
        EXPECT_NEAR(point.V, v + 0.5f, 0.01f);
    }
    // Valid indices end one below the size, at 15 and 7. One step past the end on either axis
    // gives no point.
    EXPECT_EQ(engine::PlayGrid::CellToScreen(16, 0), std::nullopt);  // off the 16 x 8 grid
    EXPECT_EQ(engine::PlayGrid::CellToScreen(0, 8), std::nullopt);

    struct Case {
        std::vector<std::string> arguments;
        bool holds;
    };
    // The check allows some slack: 0.8 and 0.9 off the position pass while 2 fails on either axis,
    // and for the zoom 4 off passes while 20 fails. The zoom may be left out, and then it is not
    // compared.
    for (const Case& c : std::vector<Case>{{{"300", "-150"}, true},
                                           {{"300.8", "-150.9"}, true},
                                           {{"302", "-150"}, false},
                                           {{"300", "-148"}, false},
                                           {{"300", "-150", "500"}, true},
                                           {{"300", "-150", "504"}, true},
                                           {{"300", "-150", "520"}, false}}) {
        const engine::PlayChecks::Outcome outcome = camera->Run(c.arguments);
        EXPECT_EQ(outcome.Holds, c.holds) << c.arguments[0] << " " << c.arguments[1];
        // The text tells where the camera is whether or not the check holds.
        EXPECT_EQ(outcome.Found, "the island camera is at 300.0 -150.0 with zoom 500.0");
    }
    // The converter and the registered checks are static and would otherwise carry over into later
    // tests.
    engine::PlayGrid::SetConverter({});
    engine::PlayChecks::ResetForTesting();
}

// A visit: the own island goes behind the cover, the visited player's island is built read-only from
// the copy the visiting data made, under its read-only name and screen name, and goes when the visit
// stops; an island without data shows nothing.
TEST_F(IslandsManagerViewTest, AVisitShowsTheVisitedPlayersIslandReadOnlyAndEndsWithIt) {
    StorageDictionary friendsGrid;
    // The marker has no meaning to the grid. It lets the test recognise below whose data ended up
    // in the read-only copy.
    friendsGrid.Set("marker", std::string("the friend's grid"));
    visitingData.grids[{"friend", IslandId::Island03}] = friendsGrid;
    Initialize();
    manager->OpenIsland(IslandId::Island01);
    ASSERT_TRUE(Settled());
    cinematic.calls.clear();

    manager->StartVisiting("friend");
    EXPECT_TRUE(view->IsLoading());
    ASSERT_TRUE(Settled());
    // Beginning a visit covers and uncovers without scaling up, unlike opening an island. It
    // removes the player's own island but does not yet show another.
    EXPECT_EQ(cinematic.calls, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(view->CurrentIsland(), nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{"Island01", "null"}));

    cinematic.calls.clear();
    spinnerFrames = 0;
    Analytics::ClearRecordedEvents();
    // Taken before the visited island is built, so a price drawn during the build would count as
    // well as one drawn by the query below.
    const std::int32_t pricesDrawn = costs.CurrentPosition();
    manager->OpenIsland(IslandId::Island03);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(cinematic.calls, (std::vector<std::string>{"show up", "hide up"}));
    EXPECT_EQ(spinnerFrames, 2);
    // The cast gives null if the normal template was used, which the next assertion catches.
    auto* visited = dynamic_cast<ReadOnlyIslandBootstrapper*>(view->CurrentIsland());
    ASSERT_NE(visited, nullptr);
    EXPECT_TRUE(visited->ReadOnly());
    EXPECT_EQ(visited->VisitingUserId(), "friend");
    EXPECT_EQ(visited->GetGameObject().Name(), "Island03ReadOnly");
    EXPECT_EQ(visited->ScreenViewName(), "island_visiting_Island03");
    EXPECT_EQ(ScreenView::CurrentScreenView(), std::optional<std::string>("island_visiting_Island03"));
    EXPECT_TRUE(visited->Grid()->ReadOnlyGrid());
    // The player's own build order without three steps: GameStats.SetIslandId, KorSceneryManager
    // and AirshipPlatformManager.
    EXPECT_EQ(visited->BootstrapOrder(),
              (std::vector<std::string>{"IslandStorage", "BackgroundLoader", "GridOverlay", "KorIslandState", "IslandInput",
                                        "IsometricGrid", "RoadBuilder", "Builder", "KorExpansions", "IslandCameraOperator",
                                        "RoadAgentSpawner", "GridColorManager", "IsometricIsland", "WeatherManager",
                                        "ScreenView"}));
    // It reads the copy; the player's own Island03 and statistics are left alone.
    const StorageDictionary copy = StorageController::GameRoot().GetStorageDict("Island03ReadOnly");
    EXPECT_EQ(copy.GetStorageDict("IsometricGrid").Get<std::string>("marker", ""), "the friend's grid");
    EXPECT_TRUE(copy.GetStorageDict("WeatherManager").Contains("CurrentState"));
    const StorageDictionary own = StorageController::GameRoot().GetStorageDict("Island03");
    EXPECT_FALSE(own.Contains("IsometricGrid"));
    EXPECT_FALSE(own.Contains("WeatherManager"));
    // Still the last island of the player's own, because the read-only build skips the step that
    // sets it.
    EXPECT_EQ(Stats().CurrentIslandId(), IslandId::Island01);
    EXPECT_TRUE(visited->Expansions()->GetBlock(0, 0)->Unlocked());
    // Called for its possible side effect on the shared price sequence, so the result is dropped.
    visited->Expansions()->GetBlock(1, 0)->Price();
    EXPECT_EQ(costs.CurrentPosition(), pricesDrawn) << "the visited land took a price of the player's sequence";
    // Only the manager's open is reported: the view reports its own islands' loads.
    EXPECT_EQ(IslandsOpened(), (std::vector<std::string>{"Island03"}));

    cinematic.calls.clear();
    manager->StopVisiting();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(cinematic.calls, (std::vector<std::string>{"show up", "hide up"}));
    EXPECT_EQ(view->CurrentIsland(), nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{"Island01", "null", "Island03", "null"}));
    EXPECT_FALSE(BottomScreenViewIs("island_visiting_Island03"));

    // Another player with nothing kept for this island: nothing is shown, nothing waits.
    visitingData.grids[{"stranger", IslandId::Island05}] = StorageDictionary();
    manager->StartVisiting("stranger");
    ASSERT_TRUE(Settled());
    // Emptied after the visit has begun, so the last check concerns the failed opening alone.
    cinematic.calls.clear();
    manager->OpenIsland(IslandId::Island02);
    // The missing data is noticed before a transition starts, so neither the cover nor the loading
    // state is touched.
    EXPECT_FALSE(view->IsLoading());
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "Visiting Island data not loaded!"));
    EXPECT_EQ(view->CurrentIsland(), nullptr);
    EXPECT_TRUE(cinematic.calls.empty());
}

}  // namespace
}  // namespace kor
