// A full city in one frame: 500 working buildings on the largest island (commercial buildings with
// their profit waiting under a badge, houses, decorations and landmarks boosting their neighbours),
// restored from their tile records by the island bootstrapper with the game's collaborators. Each
// frame steps every building's routines (profit loops, staff and people steps on the game clock),
// places and animates every badge, and draws the island with the badges at 1280 x 720 with SDL's
// software renderer (headless). Two views: the whole city at once (every building and badge drawn,
// the worst case) and the game's default zoom over the city's middle. Target: 60 frames per second
// or more ("fps"; "update_ms" and "draw_ms" split a frame). And the city of 0 to a full island's
// buildings while the view pans and zooms across it (BM_CityPannedAndZoomed, below).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchCity.h"
#include "buildings/BuildingTemplates.h"
#include "city/profit/FullProfitCollectBehaviour.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/popups/PopupManager.h"
#include "store/MoreCashGoldPopupRequester.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

// The building kinds under the names of the game's pictures.
constexpr const char* Config =
    "level1.type=level\nlevel1.xpNeeded=0\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n"
    "commercialBakery.type=commercial\ncommercialBakery.blocksX=2\ncommercialBakery.blocksY=2\n"
    "commercialBakery.surface=all\ncommercialBakery.constructionCost=Cash,800\ncommercialBakery.profitCash=[60]\n"
    "commercialBakery.profitXP=2\ncommercialBakery.profitDurationSeconds=300\ncommercialBakery.jobs=[8]\n"
    "commercialBakery.upgradeCash=[2000]\n"
    "residentialCottage.type=residential\nresidentialCottage.blocksX=2\nresidentialCottage.blocksY=2\n"
    "residentialCottage.surface=all\nresidentialCottage.constructionCost=Cash,500\nresidentialCottage.people=[12]\n"
    "decorationFountain.type=decoration\ndecorationFountain.blocksX=1\ndecorationFountain.blocksY=1\n"
    "decorationFountain.surface=all\ndecorationFountain.constructionCost=Cash,50\ndecorationFountain.happiness=[10]\n"
    "landmarkClockTower.type=landmark\nlandmarkClockTower.blocksX=2\nlandmarkClockTower.blocksY=2\n"
    "landmarkClockTower.surface=all\nlandmarkClockTower.constructionCost=Gold,10\n"
    "landmarkClockTower.boostPercentage=[10]\nlandmarkClockTower.boostTiles=[3]\nlandmarkClockTower.happiness=[30]\n";

constexpr int BuildingCount = 500;

struct City {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend{true};
    bool started = false;
    std::unique_ptr<Properties> properties;
    std::unique_ptr<PropertiesTileConfiguration> configuration;
    SpriteLibrary sprites;
    Multipliers multipliers;
    PopupManager popups;
    MoreCashGoldPopupRequester requester{popups};
    std::unique_ptr<RoutineRunner> runner;
    std::unique_ptr<GameState> gameState;
    std::unique_ptr<GameStats> gameStats;
    std::unique_ptr<Timing> timing;
    IslandBootstrapper* island = nullptr;
    int placed = 0;

    explicit City(bool wholeIsland) {
        started = engine::bench::StartHeadlessBackend(backend);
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
        auto templates = BuildingsAssetCollection::PlainTileTemplates(*configuration, sprites);
        for (std::optional<GridTileTemplate>& building : BuildingTemplates::Of(*configuration, sprites, &overlays))
            templates.push_back(std::move(building));
        engine::GameObject::Create("Templates").AddComponent<BuildingsAssetCollection>(std::move(templates));
        engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
            GridTileIconAssetCollection::DefaultTemplates(&sprites));

        std::optional<IslandSetup> layout = IslandLayoutReader::Load(IslandId::Island09);
        if (!layout) {
            started = false;
            return;
        }
        const StorageDictionary islandStorage = game.GetStorageDict("Island09");
        for (const IslandSetup::Expansion& block : layout->Expansions())
            islandStorage.GetStorageDict("Expansions").GetStorageDict(block.Index.ToString()).Set("Unlocked", true);
        islandStorage.GetStorageDict("SceneryManager").Set("InitialSceneryIsPlaced", true);
        StoreCity(*layout, islandStorage.GetStorageDict("IsometricGrid"));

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
        island = &engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
        island->Initialize(*layout, islandStorage, services);
        island->Camera()->SetOrthographicSize(wholeIsland ? layout->IslandBounds().Extents.y
                                                          : IslandCameraOperator::DefaultZoomSize);
        island->Camera()->GetTransform().SetPosition(
            {layout->IslandBounds().Center.x, layout->IslandBounds().Center.y, -10});
        // The player's camera would pull a zoom beyond its range back within it (and the whole island
        // is beyond it): the worst case is held still.
        if (wholeIsland && island->CameraOperator() != nullptr) island->CameraOperator()->SetEnabled(false);
        placed = static_cast<int>(island->Grid()->Tiles().size());
        harness.Step();
    }

    ~City() {
        if (island != nullptr) engine::Object::Destroy(island->GetGameObject());
        harness.Step();
        gameStats.reset();
        gameState.reset();
        runner.reset();
        StorageController::Shutdown();
    }

    // Records of working buildings on every land cell pair, row by row, until there are 500: in
    // every group of 20, 12 bakeries with a full profit waiting, 6 cottages, a fountain and a clock
    // tower.
    static void StoreCity(const IslandSetup& layout, const StorageDictionary& grid) {
        int count = 0;
        for (std::int32_t v = 1; v < layout.Size().v && count < BuildingCount; v += 2) {
            for (std::int32_t u = 1; u < layout.Size().u && count < BuildingCount; u += 2) {
                bool land = true;
                for (std::int32_t dv = 0; dv < 2; ++dv)
                    for (std::int32_t du = 0; du < 2; ++du) land = land && layout(u - du, v - dv) != SurfaceType::Water &&
                                                                layout(u - du, v - dv) != SurfaceType::None;
                if (!land) continue;
                const int slot = count % 20;
                const char* key = slot < 12 ? "commercialBakery" : slot < 18 ? "residentialCottage"
                                                                            : slot == 18 ? "decorationFountain"
                                                                                         : "landmarkClockTower";
                StorageDictionary tile;
                tile.Set("State", std::int32_t{3});
                tile.Set("HasRoad", true);
                if (slot < 12) {
                    tile.Set("employees", std::int32_t{8});
                    tile.Set("maxEmployees", std::int32_t{8});
                    const Currencies profit = Currencies::Parse("Cash,60,XP,2");
                    tile.Set("profit", profit);
                    tile.Set("ProfitCollectBehaviour",
                             FullProfitCollectBehaviour(profit, CurrenciesEarnedReason::BuildingCollect, true, 0).Serialize());
                    tile.Set("ProfitBehaviourType", std::int32_t{0});
                } else if (slot < 18) {
                    tile.Set("people", std::int32_t{12});
                    tile.Set("maxPeople", std::int32_t{12});
                }
                StorageDictionary entry;
                const GridIndex index(u, v);
                entry.Set("Index", index.Serialize());
                entry.Set("Mirrored", false);
                entry.Set("PrefabName", std::string(key));
                entry.Set("GridTile", tile);
                grid.Set(index.ToString(), entry);
                ++count;
            }
        }
    }
};

void BM_CityOf500BuildingsSteppedAndDrawn(benchmark::State& state) {
    City city(state.range(0) == 0);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    double stepping = 0, drawing = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        city.harness.Step();
        const auto stepped = std::chrono::steady_clock::now();
        city.backend.Render();
        city.backend.Present();
        const auto end = std::chrono::steady_clock::now();
        stepping += std::chrono::duration<double, std::milli>(stepped - start).count();
        drawing += std::chrono::duration<double, std::milli>(end - stepped).count();
        ++frames;
    }
    const double frameMs = (stepping + drawing) / frames;
    state.counters["buildings"] = city.placed;
    state.counters["fps"] = 1000.0 / frameMs;
    state.counters["update_ms"] = stepping / frames;
    state.counters["draw_ms"] = drawing / frames;
    state.counters["drawn"] = city.backend.Pipeline().RenderersDrawn();
    state.SetLabel(std::string(state.range(0) == 0 ? "whole island, " : "default zoom, ") +
                   (city.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer"));
}

}  // namespace

BENCHMARK(BM_CityOf500BuildingsSteppedAndDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

namespace {

// The city of 0, 100 and 400 buildings and the full island (its buildings and 120 fountains) while
// the view pans and zooms across the island for 600 frames: the camera's centre sweeps the island's
// bounds in a figure of eight and its zoom swings between the game's closest view and the widest
// the player may take (MinZoom), each frame stepped and drawn. "median_ms" and "p99_ms" are of the
// 600 frames.
void BM_CityPannedAndZoomed(benchmark::State& state) {
    const bool full = state.range(0) < 0;
    kor::bench::BenchCity city(full ? kor::bench::FullIslandBuildings : static_cast<int>(state.range(0)),
                               full ? kor::bench::FullIslandFountains : 0);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    auto& island = engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
    island.Initialize(*city.layout, city.islandStorage, city.services);
    // The sweep is the player's: the operator's own glide and bounds would fight it.
    if (island.CameraOperator() != nullptr) island.CameraOperator()->SetEnabled(false);
    city.harness.Step();
    const IslandSetup::Bounds& bounds = city.layout->IslandBounds();
    constexpr int Frames = 600;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < Frames; ++i) {
            const double t = 2 * 3.14159265358979 * i / Frames;
            island.Camera()->GetTransform().SetPosition(
                {bounds.Center.x + 0.8f * bounds.Extents.x * static_cast<float>(std::sin(t)),
                 bounds.Center.y + 0.8f * bounds.Extents.y * static_cast<float>(std::sin(2 * t)), -10});
            const float swing = 0.5f - 0.5f * static_cast<float>(std::cos(3 * t));
            island.Camera()->SetOrthographicSize(IslandCameraOperator::DefaultZoomSize +
                                                 swing * (IslandCameraOperator::MinZoom - IslandCameraOperator::DefaultZoomSize));
            const auto start = std::chrono::steady_clock::now();
            city.harness.Step();
            city.backend.Render();
            city.backend.Present();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["buildings"] = city.storedBuildings;
    state.counters["fountains"] = city.storedFountains;
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.SetLabel(city.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
    engine::Object::Destroy(island.GetGameObject());
}

}  // namespace

BENCHMARK(BM_CityPannedAndZoomed)->Arg(0)->Arg(100)->Arg(400)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
