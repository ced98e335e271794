// One earn and one spend of a three-currency price through the game state, with five listeners on
// its events (as the heads-up display, the statistics, the quests and the flying currencies follow
// it). Target: under 20 microseconds each.
#include <benchmark/benchmark.h>

#include <string>

#include "economy/state/BenchGameState.h"

namespace {

constexpr std::string_view Configuration =
    "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
    "start.type=startBalance\nstart.identifier=Default\n"
    "start.startBalance=Cash,1000000000000000,Gold,1000000000000000,Token,1000000000000000\n";

// A game state with five listeners on each of its balance events. Every price here is covered: a
// spend that falls short ends its run with an error (below).
class BenchGame {
public:
    BenchGame() : _game(std::string(Configuration), 2) {
        kor::GameState& gameState = _game.State();
        for (int i = 0; i < 5; ++i) {
            gameState.ValueChangedEvent +=
                [this](std::string_view, const kor::StateValue&, const kor::StateValue&) { ++_calls; };
            gameState.BalanceChangedEvent += [this](const kor::Currencies&, const kor::Currencies& balance,
                                                    const kor::FlyingCurrenciesData&) { _calls += balance.KeyCount(); };
            gameState.CurrenciesEarnedEvent += [this](const kor::Currencies&, kor::CurrenciesEarnedReason) { ++_calls; };
            gameState.CurrenciesSpentEvent += [this](const kor::Currencies&, kor::CurrenciesSpentReason) { ++_calls; };
        }
    }

    kor::GameState& State() { return _game.State(); }
    long Calls() const { return _calls; }

private:
    kor::bench::BenchGameState _game;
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
