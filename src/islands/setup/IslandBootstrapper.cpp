#include "islands/setup/IslandBootstrapper.h"

#include "islands/BuilderBase.h"
#include "economy/statistics/GameStats.h"
#include "economy/state/KorIslandState.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/events/EventSystem.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/agents/RoadAgentSpawner.h"
#include "islands/roads/RoadBuilder.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/IslandInput.h"
#include "islands/input/IslandRaycaster.h"
#include "islands/input/TilePicking.h"
#include "islands/overlay/GridColorManager.h"
#include "islands/scenery/KorSceneryManager.h"
#include "islands/overlay/GridOverlay.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/screens/ScreenView.h"
#include "islands/setup/BackgroundLoader.h"
#include "islands/setup/IslandGround.h"
#include "islands/weather/WeatherManager.h"
#include "islands/weather/WeatherView.h"
#include "islands/worldmap/platform/AirshipPlatformManager.h"

namespace kor {

IslandBootstrapper::IslandBootstrapper() { SetReceivesFrameCalls(false); }

IslandBootstrapper::~IslandBootstrapper() = default;

void IslandBootstrapper::Initialize(const IslandSetup& islandSetup, StorageDictionary islandStorage,
                                    const Services& services) {
    Build(islandSetup, std::move(islandStorage), services, false);
}

void IslandBootstrapper::Begin(const IslandSetup& islandSetup, StorageDictionary islandStorage,
                               const Services& services) {
    Start(islandSetup, std::move(islandStorage), services, false);
}

void IslandBootstrapper::OnDestroy() {
    // The name stays empty until the last step, so an island destroyed halfway through its build
    // has nothing to remove.
    if (!_screenViewName.empty()) ScreenView::RemoveBottomScreenView(_screenViewName);
}

void IslandBootstrapper::Build(const IslandSetup& islandSetup, StorageDictionary islandStorage,
                               const Services& services, bool readOnly) {
    Start(islandSetup, std::move(islandStorage), services, readOnly);
    // With no budget OutOfTime stays false, so the routine reaches none of its pauses and this
    // single call runs it to the end.
    Continue(nullptr);
}

void IslandBootstrapper::Start(const IslandSetup& islandSetup, StorageDictionary islandStorage,
                               const Services& services, bool readOnly) {
    _readOnly = readOnly;
    _built = false;
    // The routine refers to this copy across frames, so the caller's layout may go once Start
    // returns. The copy and the read-only flag must be in place before the routine is created,
    // since it reads both.
    _islandSetup = std::make_unique<IslandSetup>(islandSetup);
    _building = BuildSteps(std::move(islandStorage), services);
}

bool IslandBootstrapper::Continue(const engine::FrameBudget* budget) {
    // The routine is dropped when it ends, so later calls answer here and do not resume it.
    if (_built) return true;
    // The budget belongs to the caller and is held only while the routine runs; clearing it
    // afterwards keeps a pointer to a past frame's budget from lingering.
    _budget = budget;
    const bool more = _building.MoveNext();
    _budget = nullptr;
    // MoveNext returns false when the routine has run off its end, and true when it stopped at a
    // pause with work left.
    if (!more) {
        _built = true;
        _building = engine::Routine();
    }
    return _built;
}

// A missing budget counts as unlimited time, which is how Build gets its uninterrupted run.
bool IslandBootstrapper::OutOfTime() const { return _budget != nullptr && !_budget->HasTimeLeft(); }

// Every piece of work is followed by a look at the frame's budget: past it, the rest waits for the
// next Continue. The pieces are the steps of the fixed order, one row of the ground and one stored
// tile, so no frame of an opening takes much more than its budget however large the island.
engine::Routine IslandBootstrapper::BuildSteps(StorageDictionary islandStorage, Services services) {
    const IslandSetup& layout = *_islandSetup;
    const bool readOnly = _readOnly;
    GridTileContext tiles = services.tiles;
    engine::GameObject& root = GetGameObject();

    // The camera that sees the island and picks its tiles and its input surface.
    engine::GameObject& cameraObject = engine::GameObject::Create("IslandCamera", GetTransform());
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    _camera = &cameraObject.AddComponent<engine::Camera>();
    _camera->SetOrthographicSize(IslandCameraOperator::MinZoom);
    _camera->SetBackgroundColor(engine::Color::FromColor32({38, 110, 160, 255}));
    auto& raycaster = cameraObject.AddComponent<IslandRaycaster>();
    _cameraOperator = &cameraObject.AddComponent<IslandCameraOperator>();
    _cameraOperator->SetCameraToOperate(_camera);
    // Overlays over the tiles the grid restores (progress bars over buildings) follow them through it.
    if (services.overlayManager != nullptr) services.overlayManager->SetWorldCamera(_camera);

    // The input surface covers the camera bounds, so pans and pinches start anywhere on the island;
    // taps on tiles reach the same receiver through the tiles' parents.
    const IslandSetup::Bounds& bounds = layout.IslandBounds();
    auto& surface = root.AddComponent<engine::BoxCollider2D>();
    surface.SetSize({bounds.Extents.x * 2, bounds.Extents.y * 2});
    surface.SetOffset({bounds.Center.x, bounds.Center.y});
    _islandInput = &root.AddComponent<IslandInput>();
    _islandInput->SetIslandRaycaster(&raycaster);
    _islandInput->SetEventSystem(engine::EventSystem::Current());

    engine::GameObject& gridObject = engine::GameObject::Create(layout.IslandName(), GetTransform());
    _isometricGrid = &gridObject.AddComponent<IsometricGrid>();
    auto& roadBuilder = root.AddComponent<RoadBuilder>();
    BuilderBase& builder = services.addBuilder ? services.addBuilder(root) : root.AddComponent<BuilderBase>();
    _builder = &builder;
    _expansions = &root.AddComponent<KorExpansions>();
    _isometricIsland = &root.AddComponent<kor::IsometricIsland>();

    Step("IslandStorage");
    // The layout's background pictures (the sea around and between the land) under its land drawn cell
    // by cell from the surfaces; without pictures every cell is drawn, the sea's too.
    IslandGround::RegisterSortingLayers();
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("BackgroundLoader");
    const bool hasBackground = !layout.BackgroundImages().empty();
    if (hasBackground) {
        engine::GameObject& background = engine::GameObject::Create("Background", GetTransform());
        background.GetTransform().SetLocalPosition(BackgroundLoader::OriginFor(bounds));
        // Where the land's cells are drawn the sea is not seen: pieces wholly under them are left out.
        const BackgroundLoader::Covered underLand = services.sprites == nullptr ? BackgroundLoader::Covered{}
                                                                                : [&layout](const engine::Rect& rect) {
                                                                                      return IslandGround::CoversRect(layout, rect);
                                                                                  };
        background.AddComponent<BackgroundLoader>().Initialize(layout.BackgroundImages(), layout.XBackgroundImages(),
                                                              std::string(IslandGround::GroundLayer),
                                                              BackgroundSortingOrder, underLand);
        if (OutOfTime()) co_yield engine::NextFrame();
    }
    if (services.sprites != nullptr) {
        auto& ground = gridObject.AddComponent<IslandGround>();
        for (std::int32_t v = 0; v < layout.Size().v; ++v) {
            ground.BuildRow(layout, *services.sprites, v, hasBackground);
            if (OutOfTime()) co_yield engine::NextFrame();
        }
    }
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("GridOverlay");
    auto& overlay = gridObject.AddComponent<GridOverlay>();
    overlay.Initialize(layout.Size(), readOnly);
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("KorIslandState");
    if (tiles.gameState != nullptr) {
        _islandState = std::make_unique<KorIslandState>();
        _islandState->Initialize(islandStorage.GetStorageDict(IslandStateStorageKey), *tiles.gameState,
                                 layout.BaseHappiness(), readOnly);
        tiles.islandState = _islandState.get();
    }
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("IslandInput");
    _islandInput->Initialize();
    // A visited island is not the player's: the statistics stay on the player's own.
    if (!readOnly) {
        if (OutOfTime()) co_yield engine::NextFrame();
        Step("GameStats.SetIslandId");
        if (tiles.gameStats != nullptr) tiles.gameStats->SetIslandId(layout.IslandId());
    }
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("IsometricGrid");
    _isometricGrid->Initialize(islandStorage.GetStorageDict(IsometricGridStorageKey), layout, tiles, readOnly,
                               IsometricGrid::TileRestore::Later);
    while (_isometricGrid->RestoreNext()) {
        if (OutOfTime()) co_yield engine::NextFrame();
    }
    TilePicking& picking = root.AddComponent<TilePicking>();
    picking.Initialize(*_isometricGrid);
    picking.FollowClicks(*_islandInput);
    raycaster.SetTilePicking(&picking);
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("RoadBuilder");
    roadBuilder.Initialize(*_isometricGrid, _islandInput, services.overlayManager, tiles);
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("Builder");
    builder.Initialize(BuilderBase::Collaborators{.grid = _isometricGrid,
                                                  .tiles = tiles,
                                                  .cameraOperator = _cameraOperator,
                                                  .islandInput = _islandInput,
                                                  .overlayManager = services.overlayManager});
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("KorExpansions");
    _expansions->SetTileContext(tiles);
    // A visited island's land draws no price from the player's sequence of land prices and counts in
    // none of the player's statistics.
    _expansions->Initialize(islandStorage.GetStorageDict(ExpansionsStorageKey), tiles.multipliers, layout,
                            readOnly ? nullptr : tiles.gameStats, *_isometricGrid,
                            readOnly ? nullptr : services.expansionCostManager);
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("IslandCameraOperator");
    if (tiles.timing != nullptr) {
        _cameraOperator->Initialize(_islandInput, bounds, _expansions, _isometricGrid, *tiles.timing);
    }
    // Scenery comes with the visited player's grid.
    if (!readOnly) {
        if (OutOfTime()) co_yield engine::NextFrame();
        Step("KorSceneryManager");
        auto& scenery = root.AddComponent<KorSceneryManager>();
        if (services.addBuilder) scenery.SetBuilder(&builder);  // the build mode places the game's own tiles
        scenery.Initialize(islandStorage.GetStorageDict(SceneryManagerStorageKey), *_isometricGrid, *_expansions,
                           services.scenery, tiles);
    }
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("RoadAgentSpawner");
    _roadAgentSpawner = &root.AddComponent<kor::RoadAgentSpawner>();
    if (tiles.timing != nullptr)
        _roadAgentSpawner->Initialize(*_isometricGrid, roadBuilder, *tiles.timing, services.overlayManager);
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("GridColorManager");
    auto& colours = root.AddComponent<GridColorManager>();
    colours.SetOverlay(&overlay);
    colours.Initialize(*_isometricGrid, *_expansions);
    if (services.overlayManager != nullptr) services.overlayManager->SetWorldCamera(_camera);
    // A block's price shows in the buy popup its sign opens, not over the island: asked for, the
    // price is fixed from the game-wide sequence of land costs, so the land the player opens first
    // takes the first of them.
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("IsometricIsland");
    _isometricIsland->Initialize(layout, *_isometricGrid, builder, roadBuilder, *_expansions, tiles.gameStats,
                                 kor::IsometricIsland::Collaborators{.islandInput = _islandInput,
                                                                     .cameraOperator = _cameraOperator,
                                                                     .islandState = tiles.islandState,
                                                                     .overlayManager = services.overlayManager,
                                                                     .gameState = tiles.gameState,
                                                                     .popupManager = tiles.popupManager,
                                                                     .webService = readOnly ? nullptr : services.webService,
                                                                     .notificationSources = readOnly ? nullptr : services.notificationSources,
                                                                     .saveUpload = readOnly ? nullptr : tiles.saveUpload,
                                                                     .utcNow = nullptr});
    // A visited island has no platform of the player's airship.
    if (OutOfTime()) co_yield engine::NextFrame();
    if (!readOnly) Step("AirshipPlatformManager");
    if (services.worldMap != nullptr && !readOnly) {
        AirshipPlatformManager::Collaborators airship{.grid = _isometricGrid,
                                                      .islandInput = _islandInput,
                                                      .cameraOperator = _cameraOperator,
                                                      .island = _isometricIsland,
                                                      .islandsManager = services.islandsManager,
                                                      .worldMap = services.worldMap,
                                                      .tiles = tiles,
                                                      .builder = services.addBuilder ? &builder : nullptr};
        root.AddComponent<AirshipPlatformManager>().Initialize(
            islandStorage.GetStorageDict(AirshipPlatformManagerStorageKey), layout, airship, services.airshipPlatforms);
    }
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("WeatherManager");
    _weatherManager = &root.AddComponent<kor::WeatherManager>();
    // The layout's own weather, or the game's default kinds.
    for (const WeatherState::Definition& kind : layout.WeatherKinds().empty() ? services.weatherKinds : layout.WeatherKinds())
        _weatherManager->AddState(kind);
    if (tiles.timing != nullptr) {
        _weatherManager->Initialize(islandStorage.GetStorageDict(WeatherManagerStorageKey), *tiles.timing);
        // Its look over the island, seen by the island's camera.
        if (services.sprites != nullptr) {
            _weatherView = &engine::GameObject::Create("Weather", GetTransform()).AddComponent<kor::WeatherView>();
            _weatherView->Initialize(*_weatherManager, *_camera, *services.sprites, bounds);
        }
    }
    if (OutOfTime()) co_yield engine::NextFrame();
    Step("ScreenView");
    _screenViewName = std::string(readOnly ? "island_visiting_" : "island_") + layout.IslandName();
    ScreenView::SetBottomScreenView(_screenViewName);
    engine::Log::Info("Showing " + std::string(readOnly ? "the visited " : "") + layout.IslandName() + " with " + std::to_string(_isometricGrid->Tiles().size()) +
                      " tiles");
}

}  // namespace kor
