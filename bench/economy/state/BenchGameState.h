// A real game state on a configuration text, in a fresh engine and save tree, for the benchmarks that
// measure something a balance, the statistics or the quests take part in. The text names its levels
// "level1", "level2", ... and its start balance "start"; every price a benchmark pays is covered, so
// the top-up is never asked for. The trusted clock is kept offline (its server is a closed port).
// Whatever a benchmark builds on the state is its own member declared after this one, so that it is
// gone before the state and the save tree.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor::bench {

// Never asked: a benchmark whose balance falls short reports that itself.
class NoTopUp final : public IMoreCashGoldRequester {
public:
    void RequestMoreCashGold(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
    void RequestMoreCashGoldOffer(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
};

class BenchGameState {
public:
    // `levels`: how many "levelN" entries the text holds, from "level1".
    BenchGameState(std::string text, int levels)
        : _text((PrepareEngine(), std::move(text))),
          _dict(ConfigurationText{_text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))) {
        StorageController::Initialize(std::nullopt);
        std::vector<const LevelProperties*> levelPointers;
        for (int i = 1; i <= levels; ++i) {
            _levels.push_back(std::make_unique<LevelProperties>(_dict, "level" + std::to_string(i)));
            levelPointers.push_back(_levels.back().get());
        }
        _start = std::make_unique<StartBalanceProperties>(_dict, "start");
        _properties = std::make_unique<GameStateProperties>(std::move(levelPointers),
                                                            std::vector<const StartBalanceProperties*>{_start.get()});
        _runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        _state = std::make_unique<GameState>(StorageController::GameRoot().GetStorageDict("GameState"), _multipliers,
                                             _topUp, *_runner, *_properties);
    }
    ~BenchGameState() {
        _state.reset();
        _runner.reset();
        AntiCheatDateTime::ResetForTesting();
        StorageController::Shutdown();
        engine::Settings::Reload();
    }
    BenchGameState(const BenchGameState&) = delete;
    BenchGameState& operator=(const BenchGameState&) = delete;

    GameState& State() { return *_state; }
    Multipliers& GameMultipliers() { return _multipliers; }
    const CombinedPropertiesDictionary& Dictionary() const { return _dict; }

private:
    // Before the save tree and the state exist: a fresh engine (the harness, a member) and the trusted
    // clock's server on a closed port, so no benchmark waits on the network.
    static void PrepareEngine() {
        engine::Settings::LoadFromText(std::string(AntiCheatDateTime::HostSettingKey) + "=http://127.0.0.1:1\n");
    }

    engine::testing::Harness _harness;
    std::string _text;
    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<LevelProperties>> _levels;
    std::unique_ptr<StartBalanceProperties> _start;
    std::unique_ptr<GameStateProperties> _properties;
    Multipliers _multipliers;
    NoTopUp _topUp;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<GameState> _state;
};

}  // namespace kor::bench
