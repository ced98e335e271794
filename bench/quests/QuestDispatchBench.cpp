// One statistic change handed to 40 live quests: through the quest factory's map of counters keyed
// by statistic, the change reaches only the quests of its key. Target: under 50 microseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/state/BenchGameState.h"
#include "economy/statistics/GameStats.h"
#include "foundation/storage/StorageController.h"
#include "quests/OngoingQuestProperties.h"
#include "quests/Quest.h"
#include "quests/QuestFactory.h"

namespace {

// Twenty of the catalogue's statistics; two ladders on each make the 40 quests.
const char* const QuestTypes[] = {
    "buildResidentialBuildings", "buildCommercialBuildings", "buildCommunityBuildings", "buildDecorationBuildings",
    "buildRoads", "buildGrassBuildings", "buildBeachBuildings", "buildWaterBuildings", "buildSandBuildings",
    "buildRockBuildings", "buildMudBuildings", "buildSnowBuildings", "buildingConstruct", "buildingConstructGold",
    "buildingUpgrade", "levelTenUpgrades", "buyExpansions", "collect", "speedup", "spendGold"};

std::string Configuration(bool allOnRoads) {
    std::string text = "level1.type=level\nlevel1.xpNeeded=0\nstart.type=startBalance\nstart.identifier=Default\n"
                       "start.startBalance=Cash,1000\n";
    for (int i = 0; i < 40; ++i) {
        const std::string key = "q" + std::to_string(i);
        const std::string type = allOnRoads ? "buildRoads" : QuestTypes[i % 20];
        // Targets far away: every change moves the counters and no quest changes state.
        text += key + ".type=ongoingQuest\n" + key + ".identifier=" + key + "\n" + key + ".questType=" + type + "\n" +
                key + ".predefinedTargets=[1000000000]\n" + key + ".predefinedRewards=[Cash,1]\n";
    }
    return text;
}

// A game state with its statistics and 40 ongoing quests.
class BenchGame {
public:
    explicit BenchGame(bool allOnRoads) : _game(Configuration(allOnRoads), 1) {
        _stats = std::make_unique<kor::GameStats>(kor::StorageController::GameRoot().GetStorageDict("GameStats"),
                                                  _game.State());
        _factory = std::make_unique<kor::QuestFactory>(_game.State(), *_stats);
        for (int i = 0; i < 40; ++i) {
            _questProperties.push_back(
                std::make_unique<kor::OngoingQuestProperties>(_game.Dictionary(), "q" + std::to_string(i)));
            _quests.push_back(std::make_unique<kor::Quest>(kor::StorageDictionary(), *_questProperties.back(), *_factory,
                                                           _game.State(), kor::QuestProgressOriginType::Zero));
        }
    }
    ~BenchGame() {
        // The quests follow the factory and the statistics; each goes before what it follows.
        _quests.clear();
        _factory.reset();
        _stats.reset();
    }

    kor::GameStats& Stats() { return *_stats; }
    // Two quests on the roads in both set-ups.
    std::int64_t Progress() const { return _quests[4]->Progress() + _quests[24]->Progress(); }

private:
    kor::bench::BenchGameState _game;
    std::unique_ptr<kor::GameStats> _stats;
    std::unique_ptr<kor::QuestFactory> _factory;
    std::vector<std::unique_ptr<kor::OngoingQuestProperties>> _questProperties;
    std::vector<std::unique_ptr<kor::Quest>> _quests;
};

void Dispatch(benchmark::State& state, bool allOnRoads) {
    BenchGame game(allOnRoads);
    std::int32_t roads = 0;
    for (auto _ : state) {
        game.Stats().SetNumberOfRoadsBuilt(++roads);
        benchmark::DoNotOptimize(game.Progress());
    }
    if (game.Progress() != 2 * static_cast<std::int64_t>(roads)) state.SkipWithError("the roads quests did not count");
}

// Two of the 40 quests follow the changed statistic.
void BM_StatisticChangeAmongFortyQuests(benchmark::State& state) { Dispatch(state, false); }
// All 40 follow it.
void BM_StatisticChangeToFortyQuests(benchmark::State& state) { Dispatch(state, true); }

BENCHMARK(BM_StatisticChangeAmongFortyQuests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatisticChangeToFortyQuests)->Unit(benchmark::kMicrosecond);

}  // namespace
