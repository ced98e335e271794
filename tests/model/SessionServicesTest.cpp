// The session services on the harness's manual clock: the background restart and its veto, the
// autosave rhythm and the saves on leaving, and the server synchronisation chain.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "model/AutoSaver.h"
#include "foundation/loading/Loader.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "foundation/loading/SceneLoader.h"
#include "model/ServerSyncer.h"
#include "model/SessionRestarter.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "model/WelcomeSceneRequest.h"

namespace kor {
namespace {

// Stand for the publisher's payment orders and ad plugin, which only pass through the model here.
class NoPaymentOrders final : public IPaymentOrders {
public:
    void SetIAPStoreAction(GrantAction, FailureAction, KnownProductCheck) override {}
    void onPay(const std::string&) override {}
    void PayBack() override {}
};
class NoVideoPlugin final : public IRewardedVideoPlugin {
public:
    void LoadAd(Callback<void(bool)>) override {}
};

class SessionServicesTest : public testing::ModelTest {
protected:
    void SetUp() override {
        testing::ModelTest::SetUp();
        // The loader scene of the welcome request, empty: only the request that reaches it matters here.
        engine::SceneManager::Register("SplashBrightmoor", [](engine::Scene) {});
        _model = std::make_unique<Model>(Http(), &_paymentOrders, &_videoPlugin);
        _services = &engine::GameObject::Create("services");
        StorageController::SerializeEvent().Add([this] { ++_saves; });
    }
    void TearDown() override {
        // The scene's components go before the model they refer to, as in a scene.
        engine::Object::Destroy(_services);
        Harness().Step(1, 0.0f);
        _model.reset();
        testing::ModelTest::TearDown();
    }

    Model& TheModel() { return *_model; }
    engine::GameObject& Services() { return *_services; }
    int Saves() const { return _saves; }

    NoPaymentOrders _paymentOrders;
    NoVideoPlugin _videoPlugin;

private:
    std::unique_ptr<Model> _model;
    // Not owned: the engine holds the object, and TearDown asks for its destruction.
    engine::GameObject* _services = nullptr;
    int _saves = 0;
};

// ---- The background restart ------------------------------------------------------------------

class SessionRestarterTest : public SessionServicesTest {
protected:
    void SetUp() override {
        SessionServicesTest::SetUp();
        _game = &TheModel().StartGame();
        _restarter = &Services().AddComponent<SessionRestarter>();
        _loader = &Services().AddComponent<SceneLoader>();
        _restarter->Initialize(TheModel(), *_loader);
        // Only returns that do not end in a restart are recorded, so an empty list after a resume
        // means a restart or no preceding pause.
        _restarter->ReturnedFromBackgroundEvent.Add([this](double seconds) { _returns.push_back(seconds); });
        // Times that floats hold exactly, and a clock whose server request has ended.
        ASSERT_TRUE(WaitForServerRequestToEnd());
        Harness().Step(4, 0.25f);
    }

    // Pauses, lets `seconds` pass in one frame, resumes; what the resume answered.
    bool StayInBackground(float seconds) {
        // The pause itself answers false; only the resume can answer true, which means a restart
        // was asked for.
        EXPECT_FALSE(_restarter->ApplicationPause(true));
        Harness().Step(1, seconds);
        return _restarter->ApplicationPause(false);
    }
    // The cast gives null both when there is no request and when the last one is for another
    // scene, so either counts as no restart.
    bool RestartRequested() const { return dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest()) != nullptr; }

    Game* _game = nullptr;
    SessionRestarter* _restarter = nullptr;
    SceneLoader* _loader = nullptr;
    std::vector<double> _returns;
};

TEST_F(SessionRestarterTest, WaitsFourHoursOutsideADevelopmentBuildAndAMinuteInOne) {
    EXPECT_EQ(SessionRestarter::SessionIdleSeconds(), 14400.0);
    // The flag is process-wide, so it is put back below. The check between uses EXPECT, which does
    // not leave the test early on failure.
    engine::Application::SetDevelopmentBuild(true);
    EXPECT_EQ(SessionRestarter::SessionIdleSeconds(), 60.0);
    engine::Application::SetDevelopmentBuild(false);
}

TEST_F(SessionRestarterTest, AResumeWithoutAPauseChangesNothing) {
    EXPECT_FALSE(_restarter->ApplicationPause(false));
    EXPECT_TRUE(_returns.empty());
    EXPECT_FALSE(TheModel().IsReleased());
}

TEST_F(SessionRestarterTest, ExactlyFourHoursInTheBackgroundDoNotRestart) {
    // The limit itself is still allowed: 14400 seconds away is not more than 14400, so the resume
    // only reports the time.
    EXPECT_FALSE(StayInBackground(14400.0f));
    ASSERT_EQ(_returns.size(), 1u);
    EXPECT_EQ(_returns[0], 14400.0);
    EXPECT_FALSE(TheModel().IsReleased());
    EXPECT_FALSE(RestartRequested());
}

TEST_F(SessionRestarterTest, HalfASecondMoreReleasesTheModelAndAsksForTheWelcomeScene) {
    EXPECT_TRUE(StayInBackground(14400.5f));
    EXPECT_TRUE(_returns.empty());
    EXPECT_TRUE(TheModel().IsReleased());
    EXPECT_TRUE(RestartRequested());
    // The new session pays and plays videos through the same publisher services.
    const auto* request = dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest());
    EXPECT_EQ(request->PaymentOrders(), &_paymentOrders);
    EXPECT_EQ(request->RewardedVideoPlugin(), &_videoPlugin);
    // The game scene then releases the model once more, which must be harmless.
    TheModel().Release();
    EXPECT_TRUE(_game->IsReleased());
}

TEST_F(SessionRestarterTest, ACriticalProcessVetoesTheRestartUntilTheNextLongPause) {
    int purchase = 0;
    // The process is known by its address, so the same pointer must be passed to unregister it.
    _game->CriticalProcesses().RegisterCriticalProcess(&purchase);
    // Five hours is past the limit, yet the veto turns this into an ordinary return with its event
    // and a model left running.
    EXPECT_FALSE(StayInBackground(18000.0f));
    ASSERT_EQ(_returns.size(), 1u);
    EXPECT_EQ(_returns[0], 18000.0);
    EXPECT_FALSE(TheModel().IsReleased());
    // The veto lies in the restart itself, so asking for one directly is refused too.
    EXPECT_FALSE(_restarter->RestartSession());

    _game->CriticalProcesses().UnregisterCriticalProcess(&purchase);
    Harness().Step(1, 0.25f);
    // The earlier resume used up its pause, so lifting the veto does not bring on a late restart;
    // a new long pause is needed.
    EXPECT_FALSE(_restarter->ApplicationPause(false));
    EXPECT_FALSE(RestartRequested());

    EXPECT_TRUE(StayInBackground(14400.5f));
    EXPECT_TRUE(TheModel().IsReleased());
    EXPECT_TRUE(RestartRequested());
}

TEST_F(SessionRestarterTest, WithoutAGameNothingVetoes) {
    // This leaves the model with a null game, so there are no critical processes to ask and the
    // restart has to cope with that.
    TheModel().StopGame();
    EXPECT_TRUE(StayInBackground(14400.5f));
    EXPECT_TRUE(RestartRequested());
}

// ---- The autosaver ---------------------------------------------------------------------------

class AutoSaverTest : public SessionServicesTest {
protected:
    void SetUp() override {
        SessionServicesTest::SetUp();
        // Left uninitialised, so that a test can choose the interval before the routine starts.
        _saver = &Services().AddComponent<AutoSaver>();
    }
    AutoSaver* _saver = nullptr;
};

TEST_F(AutoSaverTest, SavesEverySixtyRealSeconds) {
    _saver->Initialize();
    // The run stops one quarter-second frame short of the 60-second mark, and the next half second
    // crosses it to 60.25.
    Harness().RunFor(59.75, 0.25f);
    EXPECT_EQ(Saves(), 0);
    Harness().RunFor(0.5, 0.25f);
    EXPECT_EQ(Saves(), 1);
    Harness().RunFor(60.0, 0.25f);
    EXPECT_EQ(Saves(), 2);
    // Real seconds: a slowed game clock changes nothing.
    engine::Time::SetTimeScale(0.1f);
    // Measured in game time at a tenth of the speed, these 60 seconds would count as only 6 and no
    // third save would come.
    Harness().RunFor(60.0, 0.25f);
    EXPECT_EQ(Saves(), 3);
}

TEST_F(AutoSaverTest, InitialisingAgainKeepsOneRoutine) {
    _saver->Initialize();
    Harness().RunFor(30.0, 0.25f);
    _saver->Initialize();
    // Had the first routine survived, it would save 30 seconds into this run. The new one is due
    // 60 seconds after the second call, so 59.75 shows nothing.
    Harness().RunFor(59.75, 0.25f);
    EXPECT_EQ(Saves(), 0);
    Harness().RunFor(0.5, 0.25f);
    EXPECT_EQ(Saves(), 1);
}

TEST_F(AutoSaverTest, APauseSavesAtOnceAndTheIntervalRestartsFromTheResume) {
    _saver->SetSaveInterval(AutoSaver::DefaultSaveInterval);
    _saver->Initialize();
    Harness().RunFor(30.0, 0.25f);
    _saver->ApplicationPause(true);
    // No frame has run since the pause, so the save happened within the call.
    EXPECT_EQ(Saves(), 1);
    EXPECT_FALSE(_saver->IsSaving());
    Harness().RunFor(120.0, 0.25f);
    EXPECT_EQ(Saves(), 1);
    _saver->ApplicationPause(false);
    // The resume comes at 150 seconds, so the next save is due at 210: none at 209.75, one at
    // 210.25. The time spent paused does not count.
    Harness().RunFor(59.75, 0.25f);
    EXPECT_EQ(Saves(), 1);
    Harness().RunFor(0.5, 0.25f);
    EXPECT_EQ(Saves(), 2);
}

TEST_F(AutoSaverTest, QuittingSavesAtOnceAndStopsTheRoutine) {
    _saver->Initialize();
    _saver->ApplicationQuit();
    EXPECT_EQ(Saves(), 1);
    // Two whole intervals pass, enough for a surviving routine to show itself with further saves.
    Harness().RunFor(120.0, 0.25f);
    EXPECT_EQ(Saves(), 1);
}

TEST_F(AutoSaverTest, ThePeriodicSaveIsWrittenByTheWorkerAndAnnouncedInALaterFrame) {
    kor::testing::TempFolder folder;
    // With a folder set, saves go to disk through the worker, which is what this test needs to
    // observe.
    StorageController::Initialize(folder / "Storage");
    int announced = 0;
    StorageController::SerializedEvent().Add([&] { ++announced; });
    _saver->Initialize();
    Harness().RunFor(60.25, 0.25f);
    ASSERT_EQ(Saves(), 1);
    // The saver's own frames deliver the announcement once the worker has the file on disk.
    ASSERT_TRUE(PumpUntil([&] { return announced == 1; }));
    EXPECT_FALSE(StorageController::SavesPending());

    // Quitting right after a periodic save waits for the worker and leaves the latest state on disk.
    Harness().RunFor(60.0, 0.25f);
    ASSERT_EQ(Saves(), 2);
    // Changed after the second periodic save, so only the save made on quitting can put this value
    // on disk.
    StorageController::GameRoot().Set("LastWords", 42);
    _saver->ApplicationQuit();
    // Two periodic saves and the one on quitting make three. No frame runs after the quit, so the
    // call itself must have delivered what was outstanding.
    EXPECT_EQ(announced, 3);
    EXPECT_FALSE(StorageController::SavesPending());
    // A separate storage object reads the files again, so the check does not rest on what the
    // controller holds in memory.
    Storage reread(StorageController::Engine().Folder());
    StorageDictionary cloud(reread.GetDictionary(StorageController::CloudStorageRootKey));
    EXPECT_EQ(cloud.GetStorageDict(StorageController::GameRootKey).Get("LastWords", 0), 42);
    StorageController::Initialize(std::nullopt);  // nothing more goes into the folder about to go
}

TEST_F(AutoSaverTest, ASceneMayChooseAnotherInterval) {
    _saver->SetSaveInterval(10.0f);
    _saver->Initialize();
    Harness().RunFor(30.25, 0.25f);
    // With 10 seconds between saves, they fall at 10, 20 and 30, and the run ends at 30.25.
    EXPECT_EQ(Saves(), 3);
}

// ---- The server synchronisation chain ---------------------------------------------------------

class ServerSyncerTest : public SessionServicesTest {
protected:
    void SetUp() override {
        SessionServicesTest::SetUp();
        _game = &TheModel().StartGame();
        TheModel().GameServer().ServerSyncEvent.Add([this](bool success) { _results.push_back(success); });
        _syncer = &Services().AddComponent<ServerSyncer>();
    }

    // Runs scaled seconds in frames of a quarter second (below the frame clock's longest step).
    void RunFor(double seconds) { Harness().RunFor(seconds, 0.25f); }
    // The answer comes over a loopback connection, not from the manual clock, so results are
    // waited for instead of being expected after a fixed number of frames.
    bool WaitForResults(std::size_t count) { return PumpUntil([&] { return _results.size() >= count; }); }

    Game* _game = nullptr;
    ServerSyncer* _syncer = nullptr;
    std::vector<bool> _results;
};

TEST_F(ServerSyncerTest, SyncsAMinuteAfterAFailureAndFifteenMinutesAfterASuccess) {
    WebService().Answer(200, "xpMultiplier=1.5\n");
    ASSERT_FALSE(TheModel().GameServer().LastSyncSuccess());  // nothing pulled yet: the first wait is short
    _syncer->Initialize(TheModel().GameServer(), *_game);

    RunFor(59.75);
    EXPECT_EQ(WebService().Requests(), 0);
    RunFor(0.5);
    ASSERT_TRUE(WaitForResults(1));
    EXPECT_EQ(WebService().Requests(), 1);
    EXPECT_TRUE(_results[0]);

    // Half a second short of the 900 that follow a success, so still only the first request has
    // been made.
    RunFor(899.5);
    EXPECT_EQ(WebService().Requests(), 1);
    WebService().Answer(503, "");
    // This reaches 900.25 seconds. The failing answer was set beforehand, so this second pull
    // fails and the next wait drops back to a minute.
    RunFor(0.75);
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_FALSE(_results[1]);
    EXPECT_EQ(WebService().Requests(), 2);

    RunFor(59.5);
    EXPECT_EQ(WebService().Requests(), 2);
    // Together with the 59.5 seconds before, this makes 60.25, just past the short wait.
    RunFor(0.75);
    ASSERT_TRUE(WaitForResults(3));
    EXPECT_EQ(WebService().Requests(), 3);
    // One chain: each end schedules exactly one next synchronisation.
    RunFor(30.0);
    EXPECT_EQ(WebService().Requests(), 3);
}

TEST_F(ServerSyncerTest, WaitsFifteenMinutesFirstWhenTheLastSyncSucceeded) {
    // An empty text with status 200 still counts as a successful pull.
    WebService().Answer(200, "");
    auto pull = TheModel().GameServer().WebService().SyncWithServer(5);
    ASSERT_TRUE(pull.Start());
    ASSERT_TRUE(PumpUntil([&] { return !pull.Step(engine::RoutinePhase::AfterUpdate); }));
    ASSERT_TRUE(TheModel().GameServer().LastSyncSuccess());
    _syncer->Initialize(TheModel().GameServer(), *_game);
    RunFor(899.5);
    // The one request is the pull made by hand above; the chain's own first request would be the
    // second.
    EXPECT_EQ(WebService().Requests(), 1);
    RunFor(0.75);
    EXPECT_TRUE(WebService().WaitForRequests(2));
}

TEST_F(ServerSyncerTest, TheChainEndsWithTheComponent) {
    WebService().Answer(200, "");
    _syncer->Initialize(TheModel().GameServer(), *_game);
    // One handler is the fixture's, which records results, and the other is the syncer's.
    EXPECT_EQ(TheModel().GameServer().ServerSyncEvent.Count(), 2u);
    engine::Object::Destroy(*_syncer);
    Harness().Step();
    EXPECT_EQ(TheModel().GameServer().ServerSyncEvent.Count(), 1u);
    // Twice the short wait, so a chain that outlived its component would have sent a request by
    // now.
    RunFor(120.0);
    EXPECT_EQ(WebService().Requests(), 0);
}

}  // namespace
}  // namespace kor
