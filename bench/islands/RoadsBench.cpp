// Roads and traffic on the largest island (72 x 64 cells, every block owned), its roads a lattice of
// straight roads every fourth row and column, drawn at 1280 x 720 with SDL's software renderer
// (headless):
// - placing one road cell on the grid with its neighbours' pictures brought up to date (target under
//   50 us);
// - a frame's updates with 500 cars stepped on the game clock (target under 0.5 ms);
// - a frame of the island at the playing zoom with those 500 cars, stepped and drawn (target 60
//   frames per second or more, "fps"), beside the same frame with the cars hidden.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "foundation/time/Timing.h"
#include "islands/agents/RoadAgent.h"
#include "islands/agents/RoadAgentsAssetCollection.h"
#include "islands/agents/TrafficTemplates.h"
#include "engine/render/Camera.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/Road.h"
#include "islands/roads/RoadBuilder.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

constexpr const char* Config = "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=all\n";
constexpr int Agents = 500;

bool OnLattice(int u, int v) { return u % 4 == 1 || v % 4 == 1; }

struct Session {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend{true};
    Properties properties{ConfigurationText{Config}, OrderedStringDictionary()};
    PropertiesTileConfiguration configuration{properties};
    SpriteLibrary sprites;
    std::optional<Timing> timing;
    StorageDictionary islandStorage;
    IslandBootstrapper* island = nullptr;
    std::vector<RoadAgent*> cars;
    bool started = false;

    Session() {
        started = engine::bench::StartHeadlessBackend(backend);
        timing.emplace(StorageDictionary());
        engine::GameObject::Create("Templates")
            .AddComponent<BuildingsAssetCollection>(BuildingsAssetCollection::PlainTileTemplates(configuration, sprites));
        AddTrafficTemplates(engine::GameObject::Create("Traffic").GetTransform(), sprites);
        std::optional<IslandSetup> layout = IslandLayoutReader::Load(IslandId::Island09);
        if (!layout) {
            started = false;
            return;
        }
        islandStorage.GetStorageDict("SceneryManager").Set("InitialSceneryIsPlaced", true);
        for (const IslandSetup::Expansion& block : layout->Expansions())
            islandStorage.GetStorageDict("Expansions").GetStorageDict(block.Index.ToString()).Set("Unlocked", true);
        IslandBootstrapper::Services services;
        services.tiles.configuration = &configuration;
        services.tiles.timing = &*timing;
        services.sprites = &sprites;
        island = &engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
        island->Initialize(*layout, islandStorage, services);
        IsometricGrid& grid = *island->Grid();
        for (std::int32_t v = 0; v < layout->Size().v; ++v)
            for (std::int32_t u = 0; u < layout->Size().u; ++u)
                if (OnLattice(u, v)) PlaceRoad(GridIndex(u, v));
        // The spawner's share, then cars of our own up to the count.
        const std::vector<RoadAgentTemplate>& templates = RoadAgentsAssetCollection::Instance()->Templates(RoadType::Road);
        for (int i = 0; i < Agents; ++i) {
            RoadAgent& car = templates[static_cast<std::size_t>(i) % templates.size()].Instantiate(grid.GetTransform());
            car.Initialize(grid, *timing, nullptr, RoadType::Road);
            cars.push_back(&car);
        }
        // The camera still, at the playing zoom (360 units from the centre to the top edge), over the
        // middle of the island.
        island->CameraOperator()->SetEnabled(false);
        const engine::Vector3 centre = grid.GetWorldPositionForGridPoint(
            GridPoint(static_cast<float>(layout->Size().u) / 2, static_cast<float>(layout->Size().v) / 2));
        island->Camera()->GetTransform().SetPosition({centre.x, centre.y, -10});
        island->Camera()->SetOrthographicSize(360);
        harness.Step();
    }

    // A road from its template, placed on the grid (the road builder updates the neighbours).
    Road* PlaceRoad(GridIndex index) {
        IsometricGrid& grid = *island->Grid();
        GridTile& tile = BuildingsAssetCollection::Instance()->GetAsset("Road")->Instantiate(grid.GetTransform());
        tile.Initialize(StorageDictionary(), &grid, {.configuration = &configuration},
                        properties.GetProperties<GridTileProperties>("Road"), std::nullopt);
        if (!grid.AddTileAt(tile, index, false)) {
            engine::Object::Destroy(tile.GetGameObject());
            return nullptr;
        }
        return dynamic_cast<Road*>(&tile);
    }
};

Session& TheSession() {
    static Session session;
    return session;
}

void BM_PlaceOneRoadCell(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    IsometricGrid& grid = *session.island->Grid();
    // A free cell between lattice lines, joining nothing; its neighbours are roads on two sides.
    const GridIndex cell(2, 2);
    int pictures = 0;
    for (auto _ : state) {
        Road* road = session.PlaceRoad(cell);
        state.PauseTiming();
        if (road != nullptr) pictures += road->SpriteIndex();
        if (road != nullptr) road->DestroyTile();
        session.harness.Step(1, 0.0f);
        state.ResumeTiming();
    }
    state.counters["neighbour_bits"] = static_cast<double>(pictures) / static_cast<double>(state.iterations());
    (void)grid;
}

void BM_Step500Agents(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    // One frame's updates: every car brought up to date on the game clock, moved and given its
    // picture (the island's other components take part, as in the game).
    const double startTime = session.timing->GameTime();
    const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
    for (auto _ : state) session.harness.Step();
    // Heap allocations per frame (the agents' paths and direction lists as they change cells).
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    std::size_t moving = 0;
    for (RoadAgent* car : session.cars) moving += car->IsRemoving() ? 0 : 1;
    state.counters["agents"] = static_cast<double>(moving);
    // The game clock's advance per frame, in milliseconds (16.7 at 60 frames per second).
    state.counters["game_ms_per_frame"] =
        (session.timing->GameTime() - startTime) * 1000.0 / static_cast<double>(state.iterations());
}

// The same frame with the cars hidden ("agents" 0) or shown (500): what the traffic adds.
void BM_DrawIslandWith500Agents(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    const bool shown = state.range(0) != 0;
    for (RoadAgent* car : session.cars) car->GetGameObject().SetActive(shown);
    double stepping = 0, drawing = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.harness.Step();
        const auto drawn = std::chrono::steady_clock::now();
        session.backend.Render();
        session.backend.Present();
        const auto end = std::chrono::steady_clock::now();
        stepping += std::chrono::duration<double, std::milli>(drawn - start).count();
        drawing += std::chrono::duration<double, std::milli>(end - drawn).count();
        ++frames;
    }
    const double frame = (stepping + drawing) / static_cast<double>(frames);
    state.counters["fps"] = 1000.0 / frame;
    state.counters["update_ms"] = stepping / static_cast<double>(frames);
    state.counters["draw_ms"] = drawing / static_cast<double>(frames);
    state.counters["drawn"] = session.backend.Pipeline().RenderersDrawn();
    state.counters["agents"] = shown ? static_cast<double>(session.cars.size()) : 0.0;
    state.SetLabel(session.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
    for (RoadAgent* car : session.cars) car->GetGameObject().SetActive(true);
}

}  // namespace

BENCHMARK(BM_PlaceOneRoadCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step500Agents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawIslandWith500Agents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
