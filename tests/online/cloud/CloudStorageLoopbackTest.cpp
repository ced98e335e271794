// The cloud storage against the backend server on loopback: the start-up pull and its decision
// (signed out, a malformed answer, no answer within 10 s of game time, a late answer), the push
// permission, pushes that fail on an error status and never land out of order, the forced pull and
// loading the cloud game back.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Settings.h"
#include "devserver/backend/BackendServer.h"
#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FaultyFileSystem.h"
#include "engine/testing/HangLimit.h"
#include "engine/testing/Harness.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/backend/HttpBackendClient.h"
#include "online/cloud/GameSceneCloudSaveResolver.h"
#include "online/cloud/WelcomeSceneCloudSaveResolver.h"
#include "presentation/popups/PopupManager.h"

namespace kor {
namespace {

using Solution = ConflictResolver::ConflictSolution;

constexpr const char* Key = "testkey00001";
constexpr const char* Secret = "testsecret0000000000000000000001";

class CloudStorageLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::BackendServerOptions options;
        options.apiKey = Key;
        options.apiSecret = Secret;
        _backend = std::make_unique<devserver::BackendServer>(options);
        ASSERT_GT(_backend->Start(0), 0);
        StorageController::Initialize((engine::Application::PersistentDataPath() / "Storage").string(), _fileSystem);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _settings->ToggleAuthenticationAllowed(true);
        _http = std::make_unique<engine::HttpClient>();
        _runner = std::make_unique<RoutineRunner>("CloudTestRunner");
    }
    void TearDown() override {
        _server.reset();
        _runner.reset();
        _http.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
        _backend->Stop();
    }
    // A start of the game on the installation; signed in unless `signIn` is false.
    void StartGame(const std::string& deviceId, bool signIn = true) {
        _server.reset();
        HttpBackendClientOptions client;
        client.Host = _backend->Url();
        client.PollWait = std::chrono::milliseconds(200);
        client.RetryDelay = std::chrono::milliseconds(50);
        GameSparksServer::Options options;
        options.Client = std::make_unique<HttpBackendClient>(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>(deviceId, Key, Secret);
        options.SignIn = signIn;
        options.HttpClient = _http.get();
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        _server->CloudStorage().ConflictResolutionCompleteEvent.Add(
            [this](Solution solution) { _announced.push_back(solution); });
        if (signIn) {
            ASSERT_TRUE(StepUntil([&] {
                return _server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>();
            }));
        }
    }
    // Frames without moving the clock until the condition holds; real time only ends a hang.
    bool StepUntil(const std::function<bool()>& condition) {
        const engine::testing::HangDeadline deadline;
        while (!condition()) {
            if (deadline.Passed()) return false;
            _harness.Step(1, 0.0f);
        }
        return true;
    }
    // Starts the start-up pull; `done` turns true when it has ended.
    std::shared_ptr<bool> StartSync() {
        auto done = std::make_shared<bool>(false);
        _runner->StartCoroutine([](CloudStorage& cloud, std::shared_ptr<bool> flag) -> engine::Routine {
            co_yield cloud.SyncWithServer();
            *flag = true;
        }(Cloud(), done));
        return done;
    }
    CloudStorage& Cloud() { return _server->CloudStorage(); }
    std::string PlayerId() { return _server->Authenticator().CurrentAuthentication().PlayerId(); }
    // A save: stamps, then pushes with the level, as the model does after a written file.
    void SaveAndPush(std::int64_t level = 3) {
        Cloud().Serialize();
        Cloud().TryPush(level);
    }
    // Pulls and waits for the announced decision.
    Solution PullAndDecide() {
        const std::size_t before = _announced.size();
        Cloud().Pull();
        EXPECT_TRUE(StepUntil([&] { return _announced.size() > before; }));
        return _announced.empty() ? Solution::None : _announced.back();
    }

    engine::testing::Harness _harness;
    engine::FaultyFileSystem _fileSystem;
    std::unique_ptr<devserver::BackendServer> _backend;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<engine::HttpClient> _http;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<GameSparksServer> _server;
    std::vector<Solution> _announced;
};

TEST_F(CloudStorageLoopbackTest, SignedOutTheStartUpPullEndsAtOnceAndSavesAreNotSigned) {
    StartGame("install-a", /*signIn=*/false);
    StorageController::CloudStorageRoot().Set(CloudStorage::SignedUserIdKey, std::string("U-old"));
    const std::shared_ptr<bool> done = StartSync();
    EXPECT_TRUE(*done);
    EXPECT_EQ(Cloud().LastResolutionResult(), Solution::None);

    // Two saves: a new state each time, the same save, and no signing user.
    Cloud().Serialize();
    const std::string firstState = StorageController::CloudStorageRoot().Get(CloudStorage::SaveStateGuidKey, "");
    Cloud().Serialize();
    const StorageDictionary& root = StorageController::CloudStorageRoot();
    EXPECT_NE(root.Get(CloudStorage::SaveStateGuidKey, ""), firstState);
    EXPECT_EQ(root.Get(CloudStorage::SaveGuidKey, "").size(), 36u);
    EXPECT_FALSE(root.Contains(CloudStorage::SignedUserIdKey));
}

TEST_F(CloudStorageLoopbackTest, AFirstPullKeepsTheLocalGameAndPushesLandOnTheServer) {
    StartGame("install-a");
    Cloud().Serialize();  // signs the save with the player
    const std::shared_ptr<bool> done = StartSync();
    ASSERT_TRUE(StepUntil([&] { return *done; }));
    ASSERT_EQ(_announced, std::vector<Solution>{Solution::PickLocal});
    EXPECT_FALSE(Cloud().IsAllowedToPush()) << "closed until a resolver resolves";

    Cloud().ConflictResolved();
    SaveAndPush(7);
    ASSERT_TRUE(StepUntil([&] { return !Cloud().IsPushing(); }));
    const auto stored = _backend->CloudSaveOf(PlayerId());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->saveStateGuid, Cloud().LocalGameState().LocalSaveStateGuid);
    EXPECT_EQ(stored->playerLevel, 7);
    EXPECT_EQ(stored->deviceId, "install-a");
    EXPECT_EQ(*_backend->CloudSaveText(PlayerId()), StorageController::StorageToString(StorageController::CloudStorageRoot()));

    // Pulled again on the same device: this device pushed the newest state, the local game goes on.
    EXPECT_EQ(PullAndDecide(), Solution::PickLocal);
    ASSERT_TRUE(Cloud().LastCloudGameState().has_value());
    EXPECT_EQ(Cloud().LastCloudGameState()->PlayerLevel, 7);
    EXPECT_EQ(Cloud().LastCloudGameState()->GameVersion.ToString(), "1.0.1");
    EXPECT_EQ(Cloud().LastCloudGameState()->UTCSaveTime, Cloud().UTCSaveTime());
}

TEST_F(CloudStorageLoopbackTest, AMalformedAnswerDecidesNothing) {
    StartGame("install-a");
    _backend->InjectMalformed("CloudStoragePullMetadata", 1);
    const std::shared_ptr<bool> done = StartSync();
    ASSERT_TRUE(StepUntil([&] { return *done; }));
    EXPECT_TRUE(_announced.empty());
    EXPECT_FALSE(Cloud().LastCloudGameState().has_value());
    EXPECT_EQ(Cloud().LastResolutionResult(), Solution::None);
    EXPECT_TRUE(_harness.Log().Contains("Validation error in ConvertPullReponse"));
}

TEST_F(CloudStorageLoopbackTest, NoAnswerWithinTenSecondsOfGameTimeEndsTheWaitAndALateAnswerStillDecides) {
    StartGame("install-a");
    Cloud().Serialize();
    _backend->HoldReplies("CloudStoragePullMetadata");
    const std::shared_ptr<bool> done = StartSync();
    _harness.Step(9, 1.0f);
    EXPECT_FALSE(*done) << "still within 10 s";
    _harness.Step(2, 1.0f);
    EXPECT_TRUE(*done);
    EXPECT_TRUE(_announced.empty());

    _backend->ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return !_announced.empty(); }));
    EXPECT_EQ(_announced.back(), Solution::PickLocal);
    EXPECT_EQ(Cloud().LastResolutionResult(), Solution::PickLocal);
}

TEST_F(CloudStorageLoopbackTest, PushPermission) {
    StartGame("install-a");
    Cloud().Serialize();
    EXPECT_FALSE(Cloud().IsAllowedToPush()) << "closed at creation";
    Cloud().ConflictResolved();
    EXPECT_TRUE(Cloud().IsAllowedToPush());

    // A blocker pushed twice must be popped twice.
    int blocker = 0;
    Cloud().PushPushBlockingObject(&blocker);
    Cloud().PushPushBlockingObject(&blocker);
    Cloud().PopPushBlockingObject(&blocker);
    EXPECT_FALSE(Cloud().IsAllowedToPush());
    Cloud().PopPushBlockingObject(&blocker);
    EXPECT_TRUE(Cloud().IsAllowedToPush());

    // Another user than the one that signed the save.
    StorageController::CloudStorageRoot().Set(CloudStorage::SignedUserIdKey, std::string("U-someone-else"));
    StartGame("install-a");
    Cloud().ConflictResolved();
    EXPECT_FALSE(Cloud().IsAllowedToPush());
    Cloud().Serialize();  // signed by the current player now
    EXPECT_TRUE(Cloud().IsAllowedToPush());

    // A storage warning (a full disk) holds pushes for the rest of the run.
    _fileSystem.FailAt(engine::FileStep::Write, ENOSPC);
    EXPECT_FALSE(StorageController::Save());
    EXPECT_FALSE(Cloud().IsAllowedToPush());
    SaveAndPush();
    EXPECT_FALSE(Cloud().IsPushing());
}

TEST_F(CloudStorageLoopbackTest, AnUploadAnsweredWithAnErrorStatusIsAFailedPush) {
    StartGame("install-a");
    Cloud().Serialize();
    Cloud().ConflictResolved();
    _backend->InjectErrors(devserver::BackendServer::UploadInjectionKey, {}, 1);
    SaveAndPush();
    ASSERT_TRUE(StepUntil([&] { return !Cloud().IsPushing(); }));
    EXPECT_FALSE(_backend->CloudSaveOf(PlayerId()).has_value());
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Error, "while doing PushCloudStorage. Error keys: status"));

    // The next save tries again.
    SaveAndPush();
    ASSERT_TRUE(StepUntil([&] { return !Cloud().IsPushing(); }));
    EXPECT_EQ(_backend->StoredUploads(), 1);
}

TEST_F(CloudStorageLoopbackTest, PushesNeverOverlapAndTheNewestSaveLandsLast) {
    StartGame("install-a");
    Cloud().Serialize();
    Cloud().ConflictResolved();
    SaveAndPush(1);
    SaveAndPush(2);
    EXPECT_TRUE(Cloud().HasWaitingPush());
    SaveAndPush(3);
    const std::string newest = Cloud().LocalGameState().LocalSaveStateGuid;
    ASSERT_TRUE(StepUntil([&] { return !Cloud().IsPushing() && !Cloud().HasWaitingPush(); }));
    // The first and the newest: the middle one was overtaken while it waited.
    EXPECT_EQ(_backend->StoredUploads(), 2);
    EXPECT_EQ(_backend->CloudSaveOf(PlayerId())->saveStateGuid, newest);
    EXPECT_EQ(_backend->CloudSaveOf(PlayerId())->playerLevel, 3);
}

TEST_F(CloudStorageLoopbackTest, AnotherDevicesGameAsksAndTheCloudGameLoadsBack) {
    StartGame("install-a");
    Cloud().Serialize();
    Cloud().ConflictResolved();
    StorageController::GameRoot().Set("Marker", std::string("from the cloud"));
    SaveAndPush();
    ASSERT_TRUE(StepUntil([&] { return !Cloud().IsPushing(); }));
    const std::string pushedSave = Cloud().LocalGameState().LocalSaveGuid;

    // The same player on another device with a game of its own, signed by it: it asks.
    ASSERT_TRUE(_backend->LinkDevice("install-b", PlayerId()));
    StorageController::ReplaceGameRootFromString("");
    StartGame("install-b");
    Cloud().Serialize();
    EXPECT_NE(Cloud().LocalGameState().LocalSaveGuid, pushedSave);
    EXPECT_EQ(PullAndDecide(), Solution::AskPlayer);

    bool loaded = false;
    Cloud().LoadLastCloudSaveGame([&] { loaded = true; }, [] { ADD_FAILURE() << "the download failed"; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    EXPECT_EQ(StorageController::GameRoot().Get("Marker", ""), "from the cloud");
    EXPECT_EQ(Cloud().LocalGameState().LocalSaveGuid, pushedSave);
    // The logs name actions and keys, never the download address or the save.
    const std::string address = Cloud().LastCloudGameState()->DownloadUrl;
    EXPECT_FALSE(_harness.Log().Contains(address.substr(address.rfind('/') + 1)));
    EXPECT_FALSE(_harness.Log().Contains("from the cloud"));
}

TEST_F(CloudStorageLoopbackTest, AForcedPullAnnouncesTheCloudGameEvenWhenTheAnswerIsMalformed) {
    StartGame("install-a");
    _backend->InjectMalformed("CloudStoragePullMetadata", 1);
    bool succeeded = false;
    Cloud().ForcePull([&] { succeeded = true; }, [](const GameSparksException&) { ADD_FAILURE(); });
    ASSERT_TRUE(StepUntil([&] { return succeeded; }));
    EXPECT_EQ(_announced, std::vector<Solution>{Solution::PickCloud});
    EXPECT_EQ(Cloud().LastResolutionResult(), Solution::None) << "not decided";
    EXPECT_FALSE(Cloud().LastCloudGameState().has_value());
    bool failed = false;
    Cloud().LoadLastCloudSaveGame([] { ADD_FAILURE(); }, [&] { failed = true; });
    EXPECT_TRUE(failed);

    // An error reply goes to the caller.
    _backend->InjectErrors("CloudStoragePullMetadata", {{"error", "UNAVAILABLE"}}, 1);
    std::optional<std::string> error;
    Cloud().ForcePull([] { ADD_FAILURE(); }, [&](const GameSparksException& e) { error = e.ToString(); });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
    EXPECT_NE(error->find("Cloud Pull"), std::string::npos);
    EXPECT_EQ(_announced.size(), 1u);
}

// After a device link the forced pull announces the cloud game: the welcome scene starts a new game
// from it, the game scene reloads with one; both open pushes and ask nothing.
TEST_F(CloudStorageLoopbackTest, AForcedPullLoadsTheCloudGameInEitherScene) {
    for (const bool gameScene : {false, true}) {
        StorageController::ReplaceGameRootFromString("");
        const std::string device = gameScene ? "install-c" : "install-a";
        StartGame(device);
        Cloud().Serialize();
        Cloud().ConflictResolved();
        StorageController::GameRoot().Set("Marker", device);
        SaveAndPush();
        ASSERT_TRUE(StepUntil([&] { return !Cloud().IsPushing(); }));
        const std::string owner = PlayerId();

        const std::string other = device + "-second";
        ASSERT_TRUE(_backend->LinkDevice(other, owner));
        StorageController::ReplaceGameRootFromString("");
        StartGame(other);
        int started = 0;
        int reloads = 0;
        PopupManager popups;
        auto& object = engine::GameObject::Create("Resolver");
        if (gameScene) {
            object.AddComponent<GameSceneCloudSaveResolver>().Initialize(Cloud(), {&popups, nullptr, [&] { ++reloads; }});
        } else {
            object.AddComponent<WelcomeSceneCloudSaveResolver>().Initialize(Cloud(), [&] { ++started; });
        }
        int blocker = 0;
        Cloud().PushPushBlockingObject(&blocker);  // as the link confirmation does
        bool pulled = false;
        Cloud().ForcePull([&] { pulled = true; }, [](const GameSparksException&) { ADD_FAILURE(); });
        ASSERT_TRUE(StepUntil([&] { return pulled && (started + reloads) > 0; })) << device;
        EXPECT_EQ(StorageController::GameRoot().Get("Marker", ""), device);
        EXPECT_EQ(started, gameScene ? 0 : 1);
        EXPECT_EQ(reloads, gameScene ? 1 : 0);
        EXPECT_TRUE(popups.OpenedPopupRequests().empty());
        EXPECT_TRUE(Cloud().PushesOpen());
        EXPECT_FALSE(Cloud().IsAllowedToPush()) << "the link's blocker still holds";
        Cloud().PopPushBlockingObject(&blocker);
        engine::GameObject::Destroy(object);
        _harness.Step(1, 0.0f);
    }
}

}  // namespace
}  // namespace kor
