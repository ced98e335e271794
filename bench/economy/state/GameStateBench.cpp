// One earn and one spend of a three-currency price through the game state, with five listeners on
// its events (as the heads-up display, the statistics, the quests and the flying currencies follow
// it). Target: under 20 microseconds each.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/state/GameState.h"
#include "economy/properties/GameStateProperties.h"
#include "engine/testing/Harness.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"

namespace {

constexpr std::string_view Configuration =
    "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
    "start.type=startBalance\nstart.identifier=Default\n"
    "start.startBalance=Cash,1000000000000000,Gold,1000000000000000,Token,1000000000000000\n";

// Every price here is covered: a spend that falls short ends its run with an error (below) instead of
// asking the player for more cash or gold.
class NoTopUp final : public kor::IMoreCashGoldRequester {
public:
    void RequestMoreCashGold(const kor::Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
};

// A game state in a fresh engine and save tree, with five listeners on each of its balance events.
class BenchGame {
public:
    BenchGame()
        : _dict(kor::ConfigurationText{Configuration},
                kor::PropertiesDictionary(kor::Parser::ParsePropertyFileFormat(""))) {
        kor::StorageController::Initialize(std::nullopt);
        _levels.push_back(std::make_unique<kor::LevelProperties>(_dict, "level1"));
        _levels.push_back(std::make_unique<kor::LevelProperties>(_dict, "level2"));
        _start = std::make_unique<kor::StartBalanceProperties>(_dict, "start");
        _properties = std::make_unique<kor::GameStateProperties>(
            std::vector<const kor::LevelProperties*>{_levels[0].get(), _levels[1].get()},
            std::vector<const kor::StartBalanceProperties*>{_start.get()});
        _runner = std::make_unique<kor::RoutineRunner>("GameRoutineRunner");
        _state = std::make_unique<kor::GameState>(kor::StorageController::GameRoot().GetStorageDict("GameState"),
                                                  _multipliers, _requester, *_runner, *_properties);
        for (int i = 0; i < 5; ++i) {
            _state->ValueChangedEvent +=
                [this](std::string_view, const kor::StateValue&, const kor::StateValue&) { ++_calls; };
            _state->BalanceChangedEvent += [this](const kor::Currencies&, const kor::Currencies& balance,
                                                  const kor::FlyingCurrenciesData&) { _calls += balance.KeyCount(); };
            _state->CurrenciesEarnedEvent += [this](const kor::Currencies&, kor::CurrenciesEarnedReason) { ++_calls; };
            _state->CurrenciesSpentEvent += [this](const kor::Currencies&, kor::CurrenciesSpentReason) { ++_calls; };
        }
    }
    ~BenchGame() {
        _state.reset();
        _runner.reset();
        kor::StorageController::Shutdown();
    }

    kor::GameState& State() { return *_state; }
    long Calls() const { return _calls; }

private:
    engine::testing::Harness _harness;
    kor::CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<kor::LevelProperties>> _levels;
    std::unique_ptr<kor::StartBalanceProperties> _start;
    std::unique_ptr<kor::GameStateProperties> _properties;
    kor::Multipliers _multipliers;
    NoTopUp _requester;
    std::unique_ptr<kor::RoutineRunner> _runner;
    std::unique_ptr<kor::GameState> _state;
    long _calls = 0;
};

const kor::Currencies& Price() {
    static const kor::Currencies price = kor::Currencies::Parse("Cash,250,Gold,3,Token,1");
    return price;
}

void BM_GameStateEarn(benchmark::State& state) {
    BenchGame game;
    const kor::FlyingCurrenciesData flying(nullptr, 1);
    for (auto _ : state) game.State().EarnCurrencies(Price(), kor::CurrenciesEarnedReason::BuildingCollect, flying);
    benchmark::DoNotOptimize(game.Calls());
}
BENCHMARK(BM_GameStateEarn);

void BM_GameStateSpend(benchmark::State& state) {
    BenchGame game;
    // A gift as well, so that the spend splits the price over the earned and the gifted part.
    game.State().GiveCurrencies(kor::Currencies::Parse("Gold,1000000000"), kor::CurrenciesEarnedReason::IAP);
    for (auto _ : state) {
        if (!game.State().SpendCurrencies(Price(), kor::CurrenciesSpentReason::CashBuilding)) {
            state.SkipWithError("the balance ran out");
            break;
        }
    }
    benchmark::DoNotOptimize(game.Calls());
}
BENCHMARK(BM_GameStateSpend);

}  // namespace
