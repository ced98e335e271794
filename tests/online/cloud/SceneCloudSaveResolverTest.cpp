// What each scene's resolver does with each decision: the welcome scene keeps or loads a game and
// leaves the rest pending; the game scene asks in the conflict popup (also for another user's game),
// explains a newer version, reloads after a loaded cloud game, and shows the error popup when the
// cloud game cannot be loaded; the tutorial pointer waits while a popup asks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/Settings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/cloud/CloudStorageConflictPopupRequest.h"
#include "online/cloud/GameSceneCloudSaveResolver.h"
#include "online/cloud/WelcomeSceneCloudSaveResolver.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {
namespace {

using Solution = ConflictResolver::ConflictSolution;

class SceneCloudSaveResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(
            (engine::Application::PersistentDataPath() / "Storage").string());
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _server = std::make_unique<GameSparksServer>(*_settings);
        StorageController::SerializedEvent().Add([this] { ++_saves; });
    }
    void TearDown() override {
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }
    CloudStorage& Cloud() { return _server->CloudStorage(); }
    // Closes pushes as a pull does (a long stay in the background pulls; without a backend that
    // pull only fails).
    void ClosePushes() {
        Cloud().ReturnedFromBackground(CloudStorage::PullAfterSecondsInBackground + 1);
        ASSERT_FALSE(Cloud().PushesOpen());
    }
    std::string OpenPopupName(PopupManager& popups) const {
        if (popups.OpenedPopupRequests().empty()) return "none";
        const PopupRequestPtr& top = popups.OpenedPopupRequests().back();
        if (std::dynamic_pointer_cast<CloudStorageConflictPopupRequest>(top)) return "conflict";
        if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(top)) return generic->AnalyticsScreenName();
        return "other";
    }

    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    int _saves = 0;
};

TEST_F(SceneCloudSaveResolverTest, WelcomeSceneTable) {
    const struct {
        Solution decision;
        bool pushesOpen;
        int saves;
    } rows[] = {{Solution::None, true, 1},           {Solution::PickLocal, true, 1},
                {Solution::AskPlayer, false, 0},     {Solution::SwitchedUser, false, 0},
                {Solution::InvalidGameVersion, false, 0}};
    for (const auto& row : rows) {
        // Each row on a storage and a backend of its own.
        TearDown();
        SetUp();
        int started = 0;
        auto& resolver = engine::GameObject::Create("Welcome").AddComponent<WelcomeSceneCloudSaveResolver>();
        resolver.Initialize(Cloud(), [&] { ++started; });
        ClosePushes();
        _saves = 0;  // the initialisation applied None
        resolver.OnConflictResolutionComplete(row.decision);
        EXPECT_EQ(Cloud().PushesOpen(), row.pushesOpen) << ConflictResolver::ToString(row.decision);
        EXPECT_EQ(_saves, row.saves) << ConflictResolver::ToString(row.decision);
        EXPECT_EQ(started, 0);
    }
}

TEST_F(SceneCloudSaveResolverTest, InitialisingAppliesTheLastDecisionAtOnce) {
    auto& resolver = engine::GameObject::Create("Welcome").AddComponent<WelcomeSceneCloudSaveResolver>();
    EXPECT_FALSE(Cloud().PushesOpen());
    resolver.Initialize(Cloud(), {});
    // No pull happened: pushes open and the game is saved at once.
    EXPECT_TRUE(Cloud().PushesOpen());
    EXPECT_EQ(_saves, 1);
}

TEST_F(SceneCloudSaveResolverTest, GameSceneTable) {
    const struct {
        Solution decision;
        const char* popup;
        bool blocked;
    } rows[] = {{Solution::AskPlayer, "conflict", true},
                {Solution::SwitchedUser, "conflict", true},
                {Solution::InvalidGameVersion, "cloudstorage_conflict_game_version", true},
                // No cloud game was pulled: it cannot be loaded.
                {Solution::PickCloud, "cloudstorage_conflict_error", false},
                {Solution::PickLocal, "none", false}};
    for (const auto& row : rows) {
        // Each row on a storage and a backend of its own.
        TearDown();
        SetUp();
        PopupManager popups;
        auto& pointer = engine::GameObject::Create("Pointer").AddComponent<TutorialPointer>();
        int reloads = 0;
        auto& resolver = engine::GameObject::Create("Game").AddComponent<GameSceneCloudSaveResolver>();
        resolver.Initialize(Cloud(), {&popups, &pointer, [&] { ++reloads; }});
        EXPECT_TRUE(Cloud().PushesOpen()) << "None applied at the start";
        ClosePushes();
        resolver.OnConflictResolutionComplete(row.decision);
        const std::string name = ConflictResolver::ToString(row.decision).data();
        EXPECT_EQ(OpenPopupName(popups), row.popup) << name;
        EXPECT_EQ(pointer.IsBlocked(), row.blocked) << name;
        EXPECT_EQ(reloads, 0) << name;
        // Only keeping the local game opens pushes; a choice, a version conflict or a failed load
        // leave them closed.
        EXPECT_EQ(Cloud().PushesOpen(), row.decision == Solution::PickLocal) << name;
        if (row.blocked) {
            resolver.OnPopupClosed();
            EXPECT_FALSE(pointer.IsBlocked()) << name;
        }
    }
}

}  // namespace
}  // namespace kor
