// One statistic change handed to 40 live quests: through the quest factory's map of counters keyed
// by statistic, the change reaches only the quests of its key. Target: under 50 microseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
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

class NoTopUp final : public kor::IMoreCashGoldRequester {
public:
    void RequestMoreCashGold(const kor::Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
    void RequestMoreCashGoldOffer(const kor::Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
};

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

// A game state with its statistics and 40 ongoing quests, in a fresh engine and save tree, with the
// trusted clock kept offline.
class BenchGame {
public:
    explicit BenchGame(bool allOnRoads)
        : _text(Configuration(allOnRoads)),
          _dict(kor::ConfigurationText{_text}, kor::PropertiesDictionary(kor::Parser::ParsePropertyFileFormat(""))) {
        engine::Settings::LoadFromText(std::string(kor::AntiCheatDateTime::HostSettingKey) + "=http://127.0.0.1:1\n");
        kor::StorageController::Initialize(std::nullopt);
        _level = std::make_unique<kor::LevelProperties>(_dict, "level1");
        _start = std::make_unique<kor::StartBalanceProperties>(_dict, "start");
        _properties = std::make_unique<kor::GameStateProperties>(std::vector<const kor::LevelProperties*>{_level.get()},
                                                                 std::vector<const kor::StartBalanceProperties*>{_start.get()});
        _runner = std::make_unique<kor::RoutineRunner>("GameRoutineRunner");
        _state = std::make_unique<kor::GameState>(kor::StorageController::GameRoot().GetStorageDict("GameState"),
                                                  _multipliers, _requester, *_runner, *_properties);
        _stats = std::make_unique<kor::GameStats>(kor::StorageController::GameRoot().GetStorageDict("GameStats"), *_state);
        _factory = std::make_unique<kor::QuestFactory>(*_state, *_stats);
        for (int i = 0; i < 40; ++i) {
            _questProperties.push_back(std::make_unique<kor::OngoingQuestProperties>(_dict, "q" + std::to_string(i)));
            _quests.push_back(std::make_unique<kor::Quest>(kor::StorageDictionary(), *_questProperties.back(), *_factory,
                                                           *_state, kor::QuestProgressOriginType::Zero));
        }
    }
    ~BenchGame() {
        _quests.clear();
        _factory.reset();
        _stats.reset();
        _state.reset();
        _runner.reset();
        kor::AntiCheatDateTime::ResetForTesting();
        kor::StorageController::Shutdown();
        engine::Settings::Reload();
    }

    kor::GameStats& Stats() { return *_stats; }
    // Two quests on the roads in both set-ups.
    std::int64_t Progress() const { return _quests[4]->Progress() + _quests[24]->Progress(); }

private:
    engine::testing::Harness _harness;
    std::string _text;
    kor::CombinedPropertiesDictionary _dict;
    std::unique_ptr<kor::LevelProperties> _level;
    std::unique_ptr<kor::StartBalanceProperties> _start;
    std::unique_ptr<kor::GameStateProperties> _properties;
    kor::Multipliers _multipliers;
    NoTopUp _requester;
    std::unique_ptr<kor::RoutineRunner> _runner;
    std::unique_ptr<kor::GameState> _state;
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
