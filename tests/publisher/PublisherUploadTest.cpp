// The coalesced save upload against the local publisher server: an upload that never answers does
// not hold the saves back and times out on the game's clock; failed uploads are retried with back-off
// and reported once per streak; the mark "not on the server" survives a restart and brings the local
// progress up; two held uploads released in the other order leave the newer save on the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "PublisherTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/HangLimit.h"

namespace {

using engine::LogType;
using kor::MyGameSever;
using kor::StorageController;
using kor::devserver::PublisherFault;
using kor::devserver::PublisherServer;

class PublisherUploadTest : public kor::testing::PublisherServerTest {
protected:
    void SetUp() override {
        PublisherServerTest::SetUp();
        _folder = std::filesystem::path(::testing::TempDir()) / ("kor5-publisher-upload-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        OpenStorage();
        ASSERT_TRUE(LogIn("channel-upload"));
    }
    void TearDown() override {
        PublisherServerTest::TearDown();
        std::filesystem::remove_all(_folder);
    }
    void OpenStorage() {
        StorageController::Initialize(_folder.string());
        StorageController::SerializedEvent().Add([this] { ++_saves; });
    }

    // A player action: the state changes and asks for the save upload; the frame ends.
    void Action(int counter, float dt = 0.0f) {
        StorageController::GameRoot().Set("Counter", counter);
        MyGameSever::Instance().ShangChuanCunDang();
        _harness.Step(1, dt);
    }
    // The counter of the save the server holds for the logged-in user (0 without one).
    int ServerCounter() {
        const std::optional<std::string> save = _server.SaveOf(MyGameSever::Instance().UserID);
        if (!save) return 0;
        AddSecret(*save);
        return StorageController::StringToStorage(*save)
            .GetStorageDict(std::string(StorageController::GameRootKey))
            .Get("Counter", 0);
    }
    std::size_t ReportedFailures() {
        std::size_t count = 0;
        for (const auto& entry : _harness.Log().Entries()) {
            if (entry.type == LogType::Error && entry.text.find("地址和报错信息:") != std::string::npos) ++count;
        }
        return count;
    }
    bool WaitForHeld(std::size_t count) {
        const engine::testing::HangDeadline deadline;
        while (_server.HeldRequests().size() < count) {
            if (deadline.Passed()) return false;
            _harness.Step(1, 0.0f);
        }
        return true;
    }

    std::filesystem::path _folder;
    int _saves = 0;
};

TEST_F(PublisherUploadTest, AnUploadThatNeverAnswersHoldsNoSaveBackTimesOutAndTheNewestStateArrivesLater) {
    MyGameSever& client = MyGameSever::Instance();
    _server.Inject(PublisherServer::UploadPath, PublisherFault::Hold);
    Action(1);
    ASSERT_TRUE(WaitForHeld(1));
    // Twenty actions over 20 s of game time while the upload hangs: every one is saved at once.
    for (int counter = 2; counter <= 21; ++counter) Action(counter, 1.0f);
    EXPECT_EQ(_saves, 21);
    EXPECT_TRUE(client.IsUploadInFlight());
    EXPECT_TRUE(client.IsUploadPending());
    EXPECT_EQ(client.SaveNotOnServerUser(), client.UserID);

    // The time limit (30 s on the game's clock) ends it as failed; the follow-up goes out at once
    // with the newest state, and hangs too.
    _harness.Step(1, 11.0f);
    EXPECT_EQ(client.FailedUploadStreak(), 1);
    ASSERT_TRUE(WaitForHeld(2));
    _harness.Step(1, 31.0f);
    EXPECT_EQ(client.FailedUploadStreak(), 2);
    EXPECT_EQ(ReportedFailures(), 1u) << "one error report for the streak";
    EXPECT_TRUE(_harness.Log().Contains(LogType::Warning, "no answer within the time limit"));
    EXPECT_GT(client.RetryAt(), engine::Time::RealtimeSinceStartup());

    // The server answers again; the retry after the back-off sends the newest state.
    _server.ClearFaults();
    _server.ReleaseAll();
    _harness.Step(1, 11.0f);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(ServerCounter(), 21);
    EXPECT_EQ(client.FailedUploadStreak(), 0);
    EXPECT_FALSE(client.IsSaveNotOnServer());
    EXPECT_EQ(_saves, 21) << "the retry sends the saved state, it writes nothing";
}

TEST_F(PublisherUploadTest, AFailedUploadKeepsTheMarkThroughARestartAndTheLocalProgressReachesTheServer) {
    MyGameSever& client = MyGameSever::Instance();
    const std::string userId = client.UserID;
    _server.Inject(PublisherServer::UploadPath, PublisherFault::Http500);
    Action(1);
    ASSERT_TRUE(StepUntilAnswered());
    Action(2);  // the next action sends it again, and fails again
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(_server.Requests(PublisherServer::UploadPath).size(), 2u);
    EXPECT_EQ(client.FailedUploadStreak(), 2);
    EXPECT_EQ(ReportedFailures(), 1u);
    EXPECT_EQ(ServerCounter(), 0);

    // A restart: the save on disk holds the progress and the mark; the same account logs in again.
    StorageController::Shutdown();
    OpenStorage();
    PointClientAt(_server.Url());
    _server.ClearFaults();
    ASSERT_TRUE(LogIn("channel-upload"));
    ASSERT_EQ(client.UserID, userId);
    EXPECT_EQ(client.SaveNotOnServerUser(), userId);
    EXPECT_EQ(StorageController::GameRoot().Get("Counter", 0), 2);

    // Back in the game, the marked save goes up.
    client.OnReturnToGame();
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(ServerCounter(), 2);
    EXPECT_FALSE(client.IsSaveNotOnServer());
    // The cleared mark is on disk with the state the server took.
    StorageController::Shutdown();
    OpenStorage();
    EXPECT_FALSE(client.IsSaveNotOnServer());
    EXPECT_EQ(StorageController::GameRoot().Get("Counter", 0), 2);
}

TEST_F(PublisherUploadTest, TwoHeldUploadsReleasedInTheOtherOrderLeaveTheNewerSave) {
    MyGameSever& client = MyGameSever::Instance();
    _server.Inject(PublisherServer::UploadPath, PublisherFault::Hold);
    Action(1);
    ASSERT_TRUE(WaitForHeld(1));
    _harness.Step(1, 31.0f);  // the first times out on the game's clock
    EXPECT_FALSE(client.IsUploadInFlight());
    Action(2);  // the next action sends the newer state at once
    ASSERT_TRUE(WaitForHeld(2));
    const std::vector<int> held = _server.HeldRequests();
    ASSERT_EQ(held.size(), 2u);

    ASSERT_TRUE(_server.Release(held[1]));
    ASSERT_TRUE(StepUntilAnswered());
    ASSERT_TRUE(_server.Release(held[0]));
    _server.ClearFaults();
    _harness.Step(10, 0.0f);
    EXPECT_EQ(ServerCounter(), 2);
    EXPECT_FALSE(client.IsSaveNotOnServer());
}

}  // namespace
