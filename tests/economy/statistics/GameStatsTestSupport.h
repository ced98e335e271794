// Test support for the statistics: game starts on the frame-stepping harness with the trusted clock
// offline (it follows the harness's device clock, which each restart sets), a game state and the
// statistics built on the game root, as the game builds them at every start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "economy/statistics/GameStats.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"

namespace kor::testing {

class GameStatsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        PointGameServerAt(ClosedPortUrl());
    }

    void TearDown() override {
        _stats.reset();
        GameStateTest::TearDown();
    }

    // A game start at the harness's current device time (2024-01-01 00:00 UTC in a new test).
    GameStats& StartGame() {
        _stats.reset();
        StartGameState();
        _stats = std::make_unique<GameStats>(StatsStorage(), State());
        return *_stats;
    }

    // Ends this run and starts the game again when the device clock (and so the trusted clock) reads
    // deviceUtcNow.
    GameStats& StartGameAt(DateTime deviceUtcNow) {
        _stats.reset();
        RestartApplication(deviceUtcNow);
        _stats = std::make_unique<GameStats>(StatsStorage(), State());
        return *_stats;
    }

    // Saves and ends this run's game state with its statistics (they listen to the game state, so they
    // never outlive it) and builds the next ones on the same save tree.
    GameState& RestartGameState() {
        _stats.reset();
        GameState& state = GameStateTest::RestartGameState();
        _stats = std::make_unique<GameStats>(StatsStorage(), state);
        return state;
    }

    GameStats& Stats() { return *_stats; }
    // The statistics end (the game was released) while the scene may live on.
    void EndStatistics() { _stats.reset(); }
    static StorageDictionary StatsStorage() { return StorageController::GameRoot().GetStorageDict("GameStats"); }

    static std::size_t CountEvents(std::string_view name) { return AnalyticsEvents(name).size(); }

    // The analytics events recorded since the last clear, by name, in order.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& event : Analytics::RecordedEvents()) names.push_back(event.EventName);
        return names;
    }

private:
    // The statistics listen to the game state, so a new state comes only through the restarts above,
    // which end the statistics first.
    using GameStateTest::RestartApplication;
    using GameStateTest::StartGameState;

    std::unique_ptr<GameStats> _stats;
};

}  // namespace kor::testing
