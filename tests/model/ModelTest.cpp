// The model: what it builds, when it serialises, and starting, stopping and releasing games.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "currency/Currencies.h"
#include "engine/core/Object.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "foundation/routines/RoutineRunnerComponent.h"
#include "foundation/storage/StorageController.h"

namespace kor {
namespace {

// Runs a Model through starting, stopping and releasing games and pulling from the loopback web
// service, then checks the outcome from outside it. The evidence is process-wide state: how many
// handlers the two storage events hold, which routine runners exist by name, and what the storage
// roots contain. Each test makes its model with NewModel, and the fixture owns it. Pulls are
// stepped by hand rather than left to a runner, and tests that look for objects gone after a stop
// or release first let a frame pass.
class ModelTest : public testing::ModelTest {
protected:
    // The model holds the raw HTTP client pointer it was built with, and the base teardown
    // destroys that client, so the model has to go first.
    void TearDown() override {
        _model.reset();
        testing::ModelTest::TearDown();
    }
    // On a second call the new model is constructed before the assignment destroys the old one. A
    // test that must not have two alive at once resets _model itself first.
    Model& NewModel() {
        _model = std::make_unique<Model>(Http());
        return *_model;
    }
    static std::size_t RunnersNamed(const std::string& name) {
        std::size_t count = 0;
        // A runner already marked for destruction is not counted, even if the engine still lists
        // it.
        for (auto* runner : engine::Object::FindObjectsOfType<RoutineRunnerComponent>())
            count += runner->Name() == name && !runner->IsDestroyRequested() ? 1 : 0;
        return count;
    }
    // How many hold the game root's sub-dictionary `key` (the root itself is one).
    static long Holders(const std::string& key) {
        // The dictionary fetched here is itself a holder while the expression runs, so one is
        // taken off. With the root and one manager holding it, the count is 3 and the result 2.
        return StorageController::GameRoot().GetStorageDict(key).InternalDictionary().use_count() - 1;
    }
    static StorageDictionary Root(std::string_view key, std::string_view child) {
        // Any key other than Game and Device falls through to the forever root, so a misspelt key
        // reads the wrong root without complaint.
        if (key == "Game") return StorageController::GameRoot().GetStorageDict(child);
        if (key == "Device") return StorageController::DeviceRoot().GetStorageDict(child);
        return StorageController::ForeverRoot().GetStorageDict(child);
    }

    std::unique_ptr<Model> _model;
};

TEST_F(ModelTest, BuildsTheDeviceAndTheServerServicesButSerialisesNothingBeforeAGame) {
    Model& model = NewModel();
    EXPECT_EQ(model.Game(), nullptr);
    // No handlers means a save has nobody to ask for the model's state; they are attached only
    // while a game runs.
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 0u);
    EXPECT_EQ(StorageController::SerializedEvent().Count(), 0u);
    EXPECT_EQ(RunnersNamed("ServerRoutineRunner"), 1u);

    // The toggle is what a later save would write, so the missing key below shows that the save
    // did not reach the device.
    model.Device().Settings().ToggleMusic(false);
    StorageController::Save();
    EXPECT_FALSE(Root("Device", "Settings").Contains("MusicEnabled"));
    EXPECT_FALSE(Root("Forever", "WebService").Contains("Multipliers"));
}

TEST_F(ModelTest, WhileAGameRunsASaveWritesTheServerServicesTheDeviceAndTheGame) {
    Model& model = NewModel();
    Game& game = model.StartGame();
    EXPECT_EQ(model.Game(), &game);
    model.Device().Settings().ToggleMusic(false);
    StorageController::Save();
    // The fallback is true, the opposite of what was set, so a missing key fails the check instead
    // of passing by accident.
    EXPECT_FALSE(Root("Device", "Settings").Get<bool>("MusicEnabled", true));
    EXPECT_TRUE(Root("Forever", "WebService").Contains("Multipliers"));
    EXPECT_EQ(Currencies(Root("Game", "GameState").GetStorageDict("EarnedBalance")), game.GameState().EarnedBalance());
}

TEST_F(ModelTest, ASecondStartGameReleasesTheFirstGameAndKeepsOneHandlerPair) {
    Model& model = NewModel();
    Game& first = model.StartGame();
    Harness().Step();
    EXPECT_EQ(RunnersNamed("GameRoutineRunner"), 1u);
    EXPECT_TRUE(first.BuildingsManager().ViewedBuildingHistory().empty());
    // Who holds each manager's sub-dictionary: the game root and the one game's manager.
    std::map<std::string, long> holders;
    // Steps that are not built or have no storage key own no sub-dictionary, so there is nothing
    // to count for them.
    for (const auto& step : GameComposition::ConstructionOrder)
        if (step.Built && !step.StorageKey.empty())
            holders[std::string(step.StorageKey)] = Holders(std::string(step.StorageKey));
    // The next game reads the game root anew (the first may well leave its memory to the second).
    StorageController::GameRoot().GetStorageDict("BuildingsManager").Set("ViewedBuildingHistoryList",
                                                                         std::vector<std::string>{"house"});

    Game& second = model.StartGame();
    EXPECT_EQ(second.BuildingsManager().ViewedBuildingHistory(), std::vector<std::string>{"house"});
    // A manager left over from the first game would still hold its dictionary: a recorded count of
    // 2 would now read 3.
    for (const auto& [key, count] : holders) EXPECT_EQ(Holders(key), count) << key;
    // Were the first game's handlers not detached, there would be two of each and a save would run
    // them both.
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 1u);
    EXPECT_EQ(StorageController::SerializedEvent().Count(), 1u);
    Harness().Step();
    // The first game's runner went with it.
    EXPECT_EQ(RunnersNamed("GameRoutineRunner"), 1u);
    EXPECT_FALSE(second.IsReleased());
}

TEST_F(ModelTest, StopGameDetachesAndDropsTheGameAndDoesNothingWithoutOne) {
    Model& model = NewModel();
    // Stopping with no game running must leave the model as it was.
    model.StopGame();
    EXPECT_EQ(model.Game(), nullptr);
    model.StartGame();
    model.StopGame();
    EXPECT_EQ(model.Game(), nullptr);
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 0u);
    EXPECT_EQ(StorageController::SerializedEvent().Count(), 0u);
    Harness().Step();
    EXPECT_EQ(RunnersNamed("GameRoutineRunner"), 0u);
}

TEST_F(ModelTest, ReleaseWithoutAGameReleasesTheServerServicesAndTheDevice) {
    Model& model = NewModel();
    model.Release();
    // The object lookup below does not test for a pending destruction itself, so a frame passes
    // first to let requested ones finish.
    Harness().Step();
    EXPECT_TRUE(model.IsReleased());
    EXPECT_EQ(RunnersNamed("ServerRoutineRunner"), 0u);
    EXPECT_EQ(engine::GameObject::Find("DeviceLowMemoryListener"), nullptr);
    EXPECT_EQ(model.Game(), nullptr);
}

TEST_F(ModelTest, ReleaseKeepsTheGameReadableAndASecondReleaseIsHarmless) {
    Model& model = NewModel();
    Game& game = model.StartGame();
    model.Release();
    // Unlike StopGame, which leaves a null game, Release keeps the same object, so references
    // taken earlier can still be read.
    EXPECT_EQ(model.Game(), &game);
    EXPECT_TRUE(game.IsReleased());
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 0u);
    EXPECT_EQ(StorageController::SerializedEvent().Count(), 0u);

    model.Release();  // the background restart releases twice
    Harness().Step();
    EXPECT_EQ(RunnersNamed("GameRoutineRunner"), 0u);
    EXPECT_EQ(RunnersNamed("ServerRoutineRunner"), 0u);

    // After release a save writes nothing of the model.
    model.Device().Settings().ToggleMusic(false);
    StorageController::Save();
    EXPECT_FALSE(Root("Device", "Settings").Contains("MusicEnabled"));
    _model.reset();
}

TEST_F(ModelTest, TheWheelsTokenSwitchIsOffUntilAnAnswerThenFollowsItsKey) {
    // The third case separates two kinds of absence: before an answer the switch is off, but an
    // answer that lacks the key turns it on.
    struct Case {
        const char* answer;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"wheel_of_fortune_token_reward_enabled=false\n", false},
        {"wheel_of_fortune_token_reward_enabled=true\n", true},
        {"userId=7\n", true},  // no key: allowed
    };
    for (const Case& c : cases) {
        // The stored copy of the last run is not read back: every run starts switched off.
        Model& model = NewModel();
        EXPECT_FALSE(model.GameServer().WebService().WheelOfFortuneTokenRewardEnabled()) << c.answer;
        WebService().Answer(200, c.answer);
        auto routine = model.GameServer().WebService().SyncWithServer(5);
        ASSERT_TRUE(routine.Start());
        // Step returns false once the routine has ended, so this drives the pull by hand until it
        // finishes.
        ASSERT_TRUE(PumpUntil([&] { return !routine.Step(engine::RoutinePhase::AfterUpdate); }));
        ASSERT_TRUE(model.GameServer().LastSyncSuccess()) << c.answer;
        EXPECT_EQ(model.GameServer().WebService().WheelOfFortuneTokenRewardEnabled(), c.expected) << c.answer;
        // No game runs here, so a storage save would not reach the web service; its state is
        // written directly.
        model.GameServer().WebService().Serialize();
        // The fallback is the opposite of the expected value, so only a value really stored can
        // pass.
        EXPECT_EQ(Root("Forever", "WebService").Get<bool>("WheelOfFortuneTokenRewardEnabled", !c.expected), c.expected);
        // A failed pull keeps what the last answer said.
        WebService().Answer(500, "");
        auto failed = model.GameServer().WebService().SyncWithServer(5);
        ASSERT_TRUE(failed.Start());
        ASSERT_TRUE(PumpUntil([&] { return !failed.Step(engine::RoutinePhase::AfterUpdate); }));
        EXPECT_FALSE(model.GameServer().LastSyncSuccess());
        EXPECT_EQ(model.GameServer().WebService().WheelOfFortuneTokenRewardEnabled(), c.expected) << c.answer;
        // Dropped before the next round, because NewModel would otherwise build the next model
        // while this one still lives.
        _model.reset();
    }
}

TEST_F(ModelTest, EachGameIsBuiltOnTheGameRootWithTheDevicesFirstVersion) {
    Model& model = NewModel();
    Game& game = model.StartGame();
    EXPECT_EQ(game.FirstVersion(), model.Device().FirstVersion());
    for (const auto& step : GameComposition::ConstructionOrder) {
        if (step.Built && !step.StorageKey.empty()) {
            // Building the game must have left a dictionary in the game root for each built step
            // that names a key.
            EXPECT_TRUE(StorageController::GameRoot().Contains(step.StorageKey)) << step.StorageKey;
        }
    }
}

TEST_F(ModelTest, TheServerServicesMergeOverridesWithTheWebServicesFirst) {
    // Only keys starting with "property." become overrides, and they lose that prefix. The third
    // line sets a multiplier instead, so three lines give two overrides.
    WebService().Answer(200, "property.level2.xpNeeded=150\nproperty.level3.xpNeeded=400\nxpMultiplier=2\n");
    Model& model = NewModel();
    auto routine = model.GameServer().WebService().SyncWithServer(5);
    ASSERT_TRUE(routine.Start());
    ASSERT_TRUE(PumpUntil([&] { return !routine.Step(engine::RoutinePhase::AfterUpdate); }));
    EXPECT_TRUE(model.GameServer().LastSyncSuccess());
    const OrderedStringDictionary overrides = model.GameServer().OverriddenGameProperties();
    // A null result stops the test here, before the next line dereferences it.
    ASSERT_NE(overrides.Find("level2.xpNeeded"), nullptr);
    EXPECT_EQ(*overrides.Find("level2.xpNeeded"), "150");
    EXPECT_EQ(overrides.Count(), 2u);
    EXPECT_EQ(model.GameServer().WebService().Multipliers().GetMultiplier(MultiplierType::XP), Decimal(2));

    // A game built now uses the overrides; the pulled state is kept by the next save.
    model.StartGame();
    StorageController::Save();
    EXPECT_EQ(StorageController::ForeverRoot()
                  .GetStorageDict("WebService")
                  .GetDictionary<std::string>("OverriddenGameProperties")
                  .at("level3.xpNeeded"),
              "400");
}

TEST_F(ModelTest, AFailedPullLeavesTheOverridesAndReportsFailure) {
    WebService().Answer(500, "oops");
    Model& model = NewModel();
    auto routine = model.GameServer().WebService().SyncWithServer(5);
    ASSERT_TRUE(routine.Start());
    ASSERT_TRUE(PumpUntil([&] { return !routine.Step(engine::RoutinePhase::AfterUpdate); }));
    EXPECT_FALSE(model.GameServer().LastSyncSuccess());
    EXPECT_FALSE(model.GameServer().WebService().LastPullResponseError().empty());
    // Nothing was pulled before, so the overrides stay empty; the error text is kept apart in
    // LastPullResponseError.
    EXPECT_TRUE(model.GameServer().OverriddenGameProperties().Empty());
}

}  // namespace
}  // namespace kor
