// The headless game core the game-level benchmarks stand on: a harness running the frames, the SDL
// backend started without a window (HeadlessBackend.h), a storage of nothing on disk, the
// configuration (a benchmark's own text, or the shipped one), the pictures, the multipliers, the
// popups with their more-cash-or-gold requester, the game's routine runner, and the game state,
// statistics and clocks on the game root's storage. A benchmark's fixture derives from it and adds
// what it measures on top (an island, the world map, the shop with its warehouse).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/testing/Harness.h"
#include "foundation/config/Multipliers.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/popups/PopupManager.h"
#include "registry/Properties.h"
#include "store/MoreCashGoldPopupRequester.h"
#include "HeadlessBackend.h"

namespace kor::bench {

struct BenchGame {
    // The harness comes first and goes last: making it resets the engine, and its end shuts the
    // engine down with every object still in the scene.
    engine::testing::Harness harness;
    // Declared right after the harness, so that it shuts down (in its destructor) after every game
    // part below and before the engine.
    engine::Sdl2Backend backend{true};
    // False when the backend did not start, and the benchmark is skipped; a fixture clears it too
    // when a part of its own is missing. The game's parts are made either way, as they need no
    // backend.
    bool started = false;
    std::unique_ptr<Properties> properties;
    SpriteLibrary sprites;
    Multipliers multipliers;
    PopupManager popups;
    MoreCashGoldPopupRequester requester{popups};
    std::unique_ptr<RoutineRunner> runner;
    std::unique_ptr<GameState> gameState;
    std::unique_ptr<GameStats> gameStats;
    std::unique_ptr<Timing> timing;

    // configuration: the text of the benchmark's own configuration; absent, the shipped one.
    explicit BenchGame(std::optional<std::string> configuration = std::nullopt) {
        started = engine::bench::StartHeadlessBackend(backend);
        StorageController::Initialize(std::nullopt);
        properties = configuration
                         ? std::make_unique<Properties>(ConfigurationText{*configuration}, OrderedStringDictionary())
                         : std::make_unique<Properties>(OrderedStringDictionary());
        runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        const StorageDictionary& game = StorageController::GameRoot();
        gameState = std::make_unique<GameState>(game.GetStorageDict("GameState"), multipliers, requester, *runner,
                                                properties->GameStateProperties());
        gameStats = std::make_unique<GameStats>(game.GetStorageDict("GameStats"), *gameState);
        timing = std::make_unique<Timing>(game.GetStorageDict("Timing"));
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // A fixture's own parts (its destructor and members) are gone before this runs: they point at
    // the core, never the other way round. A fixture whose objects in the scene point at its own
    // members destroys them and steps a frame in its destructor, as an object goes only at the end
    // of a frame.
    //
    // Then the core goes in the reverse of its making. First a frame, so that the objects the
    // benchmark destroyed leave while the game's parts they point at still live. Then the clocks, the
    // statistics (which follow the game state's events), the game state (which runs a routine on the
    // runner) and the runner. Then the storage, once nothing holds a dictionary of it. The members
    // left (popups, pictures, configuration) go after it, the backend after them and the harness last.
    ~BenchGame() {
        harness.Step();
        timing.reset();
        gameStats.reset();
        gameState.reset();
        runner.reset();
        StorageController::Shutdown();
    }
};

}  // namespace kor::bench
