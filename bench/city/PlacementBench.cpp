// The placement of a new building through its command on the city model of an island that holds 100
// and 2,000 buildings already (the same 100 x 100 grid): paid, written into the model and its save
// (one entry), counted in the statistics and announced. Target: the same within 20 % for both, and
// under 0.5 ms. And the queries the preview asks on one drag step, of the placement and of a move
// (the moved building lifted off its cells, as the build mode holds it): under 50 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "city/commands/MoveBuilding.h"
#include "city/commands/PlaceNewBuilding.h"
#include "city/grid/CityGrid.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/state/BenchGameState.h"
#include "economy/statistics/GameStats.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"

namespace {

constexpr std::string_view Configuration =
    "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000000000000000,Gold,1000000000\n"
    "house.type=residential\nhouse.blocksX=2\nhouse.blocksY=2\nhouse.surface=Grass\nhouse.constructionCost=Cash,500\n"
    "house.constructionDurationSeconds=60\nhouse.demolishDurationSeconds=30\nhouse.movable=true\n"
    "house.destructible=true\nhouse.people=[10]\nhouse.stringReference=building_cottage\n";

constexpr kor::GridSize IslandSize{100, 100};

// A game (state, statistics, clocks) in a fresh engine and save tree, and the model of an island of
// `buildings` houses over its grid dictionary.
class BenchIsland {
public:
    explicit BenchIsland(int buildings) : _game(std::string(Configuration), 2) {
        const kor::StorageDictionary root = kor::StorageController::GameRoot();
        _stats = std::make_unique<kor::GameStats>(root.GetStorageDict("GameStats"), _game.State());
        _timing = std::make_unique<kor::Timing>(root.GetStorageDict("Timing"));
        _house = std::make_unique<kor::ResidentialBuildingProperties>(_game.Dictionary(), "house");
        _grid = std::make_unique<kor::CityGrid>(
            root.GetStorageDict("Island01").GetStorageDict("IsometricGrid"), IslandSize,
            std::vector<kor::SurfaceType>(static_cast<std::size_t>(IslandSize.u * IslandSize.v), kor::SurfaceType::Grass),
            false);
        for (std::int32_t u = 0; u < IslandSize.u; ++u)
            for (std::int32_t v = 0; v < IslandSize.v; ++v) _grid->SetUnlocked(kor::GridIndex(u, v), true);
        _grid->SetIdentifierSource([this] { return "tile-" + std::to_string(++_identifiers); });
        // Rows of houses from the grid's far corner; the cells around (1, 1) stay free.
        for (int i = 0; i < buildings; ++i) {
            const kor::GridIndex at(IslandSize.u - 1 - 2 * (i % 49), IslandSize.v - 1 - 2 * (i / 49));
            if (!Placement(at).Execute().Allowed()) throw std::logic_error("the bench island does not hold its houses");
        }
    }
    ~BenchIsland() {
        _grid.reset();
        _stats.reset();
    }

    kor::PlaceNewBuilding Placement(kor::GridIndex at) {
        kor::PlaceNewBuilding::Request request;
        request.properties = _house.get();
        request.anchor = at;
        request.cost = kor::Currency::CashCurrency(kor::Decimal(500));
        request.cashBuilding = true;
        return kor::PlaceNewBuilding(*_grid, {.gameState = &_game.State(),
                                              .gameStats = _stats.get(),
                                              .cranes = nullptr,
                                              .timing = _timing.get(),
                                              .multipliers = &_game.GameMultipliers(),
                                              .requestSave = [this] { ++_saves; }},
                                     request);
    }
    kor::MoveBuilding Move(const std::string& identifier, kor::GridIndex to) {
        kor::CommandServices services;
        services.gameState = &_game.State();
        services.gameStats = _stats.get();
        return kor::MoveBuilding(*_grid, std::move(services), {identifier, to, false});
    }
    kor::CityGrid& Grid() { return *_grid; }

private:
    kor::bench::BenchGameState _game;
    std::unique_ptr<kor::GameStats> _stats;
    std::unique_ptr<kor::Timing> _timing;
    std::unique_ptr<kor::ResidentialBuildingProperties> _house;
    std::unique_ptr<kor::CityGrid> _grid;
    int _identifiers = 0;
    int _saves = 0;
};

void BM_PlaceBuilding(benchmark::State& state) {
    BenchIsland island(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kor::PlaceNewBuilding placement = island.Placement({1, 1});
        const kor::CommandAnswer answer = placement.Execute();
        benchmark::DoNotOptimize(answer);
        // The next placement finds the same island (taking the building off is not measured).
        state.PauseTiming();
        if (!answer.Allowed() || placement.Placed() == nullptr) state.SkipWithError("the placement was refused");
        else island.Grid().Remove(*placement.Placed());
        state.ResumeTiming();
    }
}

void BM_QueryOnADragStep(benchmark::State& state) {
    BenchIsland island(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // The preview steps between two cells, as a drag does.
        const kor::CommandAnswer answer = island.Placement({1 + (step++ & 1), 1}).Query();
        benchmark::DoNotOptimize(answer);
    }
}

void BM_MoveQueryOnADragStep(benchmark::State& state) {
    BenchIsland island(static_cast<int>(state.range(0)));
    // The first house, lifted as the build mode lifts a building it moves.
    const kor::TileRecord* house = island.Grid().Find("tile-1");
    if (house == nullptr) {
        state.SkipWithError("the bench island has no first house");
        return;
    }
    island.Grid().Lift(*house);
    int step = 0;
    for (auto _ : state) {
        const kor::CommandAnswer answer = island.Move("tile-1", {1 + (step++ & 1), 1}).Query();
        benchmark::DoNotOptimize(answer);
    }
}

}  // namespace

BENCHMARK(BM_PlaceBuilding)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryOnADragStep)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveQueryOnADragStep)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
