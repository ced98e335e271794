// Test support for the game state and what builds on it: a level table and start balances made from
// configuration text, and a fixture that plays application runs on the frame-stepping harness (with
// its manual clock and the trusted clock of the clock tests) over an in-memory save tree, with the
// game's routine runner, popup queue (which the game state reaches through the store's requester of
// the more-cash-or-gold popup, as in the game) and server multipliers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/state/GameState.h"
#include "economy/properties/GameStateProperties.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "presentation/popups/PopupManager.h"
#include "analytics/Analytics.h"
#include "store/MoreCashGoldPopupRequester.h"

namespace kor::testing {

inline Decimal D(const char* text) { return Decimal::Parse(text); }

// The level table and start balances of a configuration text (with the server's overrides), built as
// the registry builds them: every object of a type in the order of its base keys.
class GameStateConfig {
public:
    explicit GameStateConfig(std::string_view text, std::string_view overrides = "")
        : _dict(ConfigurationText{text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(overrides))) {
        std::vector<const kor::LevelProperties*> levels;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", LevelProperties::TypeName)) {
            _levels.push_back(std::make_unique<kor::LevelProperties>(_dict, key));
            levels.push_back(_levels.back().get());
        }
        std::vector<const kor::StartBalanceProperties*> balances;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", StartBalanceProperties::TypeName)) {
            _balances.push_back(std::make_unique<kor::StartBalanceProperties>(_dict, key));
            balances.push_back(_balances.back().get());
        }
        _properties = std::make_unique<GameStateProperties>(levels, balances);
    }

    // "level1.type=level\nlevel1.xpNeeded=0\n..." for the thresholds, with optional rewards.
    static std::string Levels(const std::vector<std::pair<int, std::string>>& thresholdsAndRewards) {
        std::string text;
        for (std::size_t i = 0; i < thresholdsAndRewards.size(); ++i) {
            const std::string key = "level" + std::to_string(i + 1);
            text += key + ".type=level\n" + key + ".xpNeeded=" + std::to_string(thresholdsAndRewards[i].first) + "\n";
            if (!thresholdsAndRewards[i].second.empty())
                text += key + ".reward=" + thresholdsAndRewards[i].second + "\n";
        }
        return text;
    }

    const GameStateProperties& Properties() const { return *_properties; }
    // The configuration the properties read, for building further objects from it.
    const CombinedPropertiesDictionary& Dictionary() const { return _dict; }

private:
    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<kor::LevelProperties>> _levels;
    std::vector<std::unique_ptr<kor::StartBalanceProperties>> _balances;
    std::unique_ptr<GameStateProperties> _properties;
};

// Levels at 0, 100, 250, 500 and 1000 experience; a new game starts with 1000 cash and 10 gold.
inline constexpr std::string_view DefaultGameConfig =
    "level1.type=level\nlevel1.xpNeeded=0\n"
    "level2.type=level\nlevel2.xpNeeded=100\nlevel2.reward=Cash,20\n"
    "level3.type=level\nlevel3.xpNeeded=250\nlevel3.reward=Cash,30,Gold,1\n"
    "level4.type=level\nlevel4.xpNeeded=500\nlevel4.reward=Cash,40,XP,10\n"
    "level5.type=level\nlevel5.xpNeeded=1000\nlevel5.reward=Cash,50\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n";

// One or more application runs of a game over one save tree kept in memory.
class GameStateTest : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        Analytics::ClearRecordedEvents();
        _runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        UseConfig(DefaultGameConfig);
    }

    void TearDown() override {
        _gameState.reset();
        _runner.reset();
        ClockTest::TearDown();
    }

    // The configuration of the next game state built.
    void UseConfig(std::string_view text) { _config = std::make_unique<GameStateConfig>(text); }

    // The requester the next game state asks for more cash or gold: the store's popup requester over
    // Popups() unless a test gives its own (not owned; it must outlive the game state).
    void UseRequester(IMoreCashGoldRequester& requester) { _activeRequester = &requester; }

    // Builds the game state on the game root's "GameState" dictionary, as the game does at every start.
    GameState& StartGameState() {
        _gameState.reset();
        _gameState = std::make_unique<GameState>(GameStateStorage(), _multipliers, *_activeRequester, *_runner,
                                                 _config->Properties());
        return *_gameState;
    }
    // Saves and ends this run's game state and builds the next one on the same save tree.
    GameState& RestartGameState() {
        _gameState->Serialize();
        return StartGameState();
    }

    // Ends this application run (saving the game state) and starts the next one on the same save tree
    // with a new routine runner and game state; the device clock then reads `deviceUtcNow`.
    GameState& RestartApplication(DateTime deviceUtcNow) {
        if (_gameState) _gameState->Serialize();
        _gameState.reset();
        _runner.reset();
        Restart(deviceUtcNow);
        _runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        return StartGameState();
    }

    static StorageDictionary GameStateStorage() { return StorageController::GameRoot().GetStorageDict("GameState"); }
    static StorageDictionary IslandStateStorage(std::string_view island) {
        return StorageController::GameRoot().GetStorageDict(island).GetStorageDict("IslandState");
    }

    GameState& State() { return *_gameState; }
    Multipliers& GameMultipliers() { return _multipliers; }
    PopupManager& Popups() { return _popups; }
    RoutineRunner& Runner() { return *_runner; }

    // Every event of the analytics sink with that name.
    static std::vector<Analytics::RecordedEvent> AnalyticsEvents(std::string_view name) {
        std::vector<Analytics::RecordedEvent> found;
        for (const auto& event : Analytics::RecordedEvents())
            if (event.EventName == name) found.push_back(event);
        return found;
    }

private:
    Multipliers _multipliers;
    PopupManager _popups;
    MoreCashGoldPopupRequester _requester{_popups};
    IMoreCashGoldRequester* _activeRequester = &_requester;
    std::unique_ptr<GameStateConfig> _config;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<GameState> _gameState;
};

}  // namespace kor::testing
