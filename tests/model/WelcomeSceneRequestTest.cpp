// The welcome request's loading routine on the harness's manual clock: its progress steps, the web
// service's time limit and the wait for a server-confirmed time.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/WelcomeSceneRequest.h"

namespace kor {
namespace {

// An empty component that gives the loading routine something to run on. Its own type also lets a
// test find it again through FindObjectOfType.
class Host final : public engine::Component {};

class WelcomeSceneRequestTest : public testing::ModelTest {
protected:
    void SetUp() override {
        testing::ModelTest::SetUp();
        _request = std::make_unique<WelcomeSceneRequest>(Http());
    }
    // The coroutine is stopped before the request is freed, because the routine belongs to that
    // request and must not be resumed after it is gone. The host is null in a test that never
    // called Start.
    void TearDown() override {
        if (_host != nullptr) _host->StopAllCoroutines();
        _request.reset();
        testing::ModelTest::TearDown();
    }

    // Kept out of SetUp so that a test can first decide how the web service and the server answer.
    // StartCoroutine runs the routine up to its first wait before it returns, which is why a
    // completed count of 1 can be read straight afterwards.
    void Start() {
        _host = &engine::GameObject::Create("host").AddComponent<Host>();
        _host->StartCoroutine(_request->LoadDuringSceneSwitch());
    }
    // Expected progress after the given number of processes, for example 5 gives 5 / 6, about
    // 0.833. The divisor has to match TotalProcesses.
    static float Sixths(int count) { return static_cast<float>(count) / 6.0f; }

    WelcomeSceneRequest& Request() { return *_request; }

private:
    std::unique_ptr<WelcomeSceneRequest> _request;
    // Not owned here: the component belongs to the game object made in Start.
    Host* _host = nullptr;
};

TEST_F(WelcomeSceneRequestTest, DescribesTheSwitchToTheWelcomeScene) {
    EXPECT_EQ(Request().SceneName(), "Welcome");
    EXPECT_EQ(Request().LoaderSceneName(), "SplashBrightmoor");
    EXPECT_FLOAT_EQ(Request().LoadingWeight(), 0.4f);
    EXPECT_EQ(WelcomeSceneRequest::TotalProcesses, 6);
    EXPECT_EQ(Request().Progress, 0.0f);
    EXPECT_EQ(Request().Model(), nullptr);
}

TEST_F(WelcomeSceneRequestTest, StepsThroughItsProcessesAndWaitsForTheServerTime) {
    // The 404 ends the web service step quickly as a failure, while the held server leaves the
    // time unconfirmed. Together they park the routine at five of six processes.
    WebService().Answer(404, "");
    Server().Hold();
    // Every step, also those that follow one another within a frame.
    std::vector<std::pair<int, float>> steps;
    // Progress is read inside the handler, so the recorded pairs also prove that it is already up
    // to date when the event is raised. Polling between frames would miss the steps that share a
    // frame.
    Request().CompletedProcessesChangedEvent += [&](int count) { steps.emplace_back(count, Request().Progress); };
    Start();
    // The messaging facade is ready at once; the model exists while the web service is asked.
    EXPECT_EQ(Request().CompletedProcesses(), 1);
    EXPECT_FLOAT_EQ(Request().Progress, Sixths(1));
    ASSERT_NE(Request().Model(), nullptr);
    EXPECT_TRUE(Request().OwnsModel());
    EXPECT_EQ(Request().Model()->Game(), nullptr);

    ASSERT_TRUE(PumpUntil([&] { return Request().CompletedProcesses() == 5; }));
    EXPECT_FLOAT_EQ(Request().Progress, Sixths(5));
    EXPECT_FALSE(Request().Model()->GameServer().LastSyncSuccess());  // the failure only ended the wait
    EXPECT_FALSE(Request().HasCompleted);

    Server().Release();
    ASSERT_TRUE(PumpUntil([&] { return Request().HasCompleted; }));
    EXPECT_TRUE(Request().ServerTimeConfirmed());
    EXPECT_EQ(Request().CompletedProcesses(), 6);
    EXPECT_FLOAT_EQ(Request().Progress, 1.0f);
    // The routine has removed its handler from the static clock event by the time it completes.
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampUpdateEvent().Count(), 0u);
    // Seven entries for six processes, because the event is also raised for the starting count of
    // zero.
    const std::vector<std::pair<int, float>> documented{{0, 0.0f},      {1, 1.0f / 6}, {2, 2.0f / 6}, {3, 3.0f / 6},
                                                        {4, 4.0f / 6}, {5, 5.0f / 6}, {6, 1.0f}};
    // Has to be an assertion that ends the test, since the loop below indexes both lists with the
    // same counter.
    ASSERT_EQ(steps.size(), documented.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].first, documented[i].first) << i;
        EXPECT_FLOAT_EQ(steps[i].second, documented[i].second) << i;
    }
}

// The publisher's ad plugin reaches the server services of the model the request builds, as the
// payment orders do.
class AdPlugin final : public IRewardedVideoPlugin {
public:
    void LoadAd(Callback<void(bool)>) override {}
};

TEST_F(WelcomeSceneRequestTest, TheModelItBuildsCarriesThePublishersAdPlugin) {
    AdPlugin plugin;
    WelcomeSceneRequest request(Http(), nullptr, &plugin);
    EXPECT_EQ(request.RewardedVideoPlugin(), &plugin);
    auto& host = engine::GameObject::Create("plugin-host").AddComponent<Host>();
    host.StartCoroutine(request.LoadDuringSceneSwitch());
    ASSERT_NE(request.Model(), nullptr);
    EXPECT_EQ(request.Model()->GameServer().RewardedVideoPlugin(), &plugin);
    EXPECT_EQ(request.Model()->GameServer().PaymentOrders(), nullptr);
    host.StopAllCoroutines();
}

TEST_F(WelcomeSceneRequestTest, GivesTheWebServiceFiveSecondsAtMost) {
    WebService().Hold();
    Start();
    // The request must have reached the held web service before the clock is moved, so that the
    // time limit is measured against a request that is really pending.
    ASSERT_TRUE(WebService().WaitForRequests(1));
    Harness().RunFor(4.9, 0.1f);
    EXPECT_EQ(Request().CompletedProcesses(), 1);
    // Brings the total from 4.9 to 5.1 seconds, just past the limit. The server is not held in
    // this test, so its time may already be confirmed and the count may be 6; hence at least 5.
    Harness().RunFor(0.2, 0.1f);
    EXPECT_GE(Request().CompletedProcesses(), 5);
    EXPECT_FALSE(Request().Model()->GameServer().WebService().LastSyncSuccess());
    WebService().Release();
}

TEST_F(WelcomeSceneRequestTest, WaitsTwoSecondsAtMostForAServerConfirmedTime) {
    WebService().Answer(404, "");
    Server().Hold();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return Request().CompletedProcesses() == 5; }));
    // The two seconds count from the moment the fifth process completed. The clock then goes to
    // 1.9, to 1.95 with the short frame below, and to 2.05 with the last run.
    Harness().RunFor(1.9, 0.1f);
    EXPECT_FALSE(Request().HasCompleted);
    // A confirmation that does not come from the server does not end the wait.
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    EXPECT_NE(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Server);
    // One frame in which the routine could react to the focus change, short enough to stay under
    // the limit.
    Harness().Step(1, 0.05f);
    EXPECT_FALSE(Request().HasCompleted);
    Harness().RunFor(0.1, 0.1f);
    EXPECT_TRUE(Request().HasCompleted);
    // Running out of time still completes the request with full progress; only this flag tells it
    // apart from a confirmed one.
    EXPECT_FALSE(Request().ServerTimeConfirmed());
    EXPECT_FLOAT_EQ(Request().Progress, 1.0f);
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampUpdateEvent().Count(), 0u);
    Server().Release();
}

TEST_F(WelcomeSceneRequestTest, DoesNotWaitWhenTheServerTimeIsAlreadyConfirmed) {
    WebService().Answer(200, "");
    // The clock confirms itself with the game server as soon as it is first used.
    AntiCheatDateTime::UtcNow();
    ASSERT_TRUE(WaitForServerRequestToEnd());
    ASSERT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Server);

    Start();
    // At least 5 rather than exactly 5, because the last process completes in the same frame and a
    // pump would never see the count resting at 5.
    ASSERT_TRUE(PumpUntil([&] { return Request().CompletedProcesses() >= 5; }));
    // Completed in the very step in which the web service's answer was handled.
    EXPECT_TRUE(Request().HasCompleted);
    // False although the clock is confirmed: the flag stands for a confirmation that arrived
    // during the wait, and here there was no wait.
    EXPECT_FALSE(Request().ServerTimeConfirmed());
    EXPECT_TRUE(Request().Model()->GameServer().LastSyncSuccess());
}

TEST_F(WelcomeSceneRequestTest, ADroppedRoutineLeavesNoHandlerOnTheClock) {
    WebService().Answer(404, "");
    Server().Hold();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return Request().CompletedProcesses() == 5; }));
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampUpdateEvent().Count(), 1u);
    engine::Object::FindObjectOfType<Host>()->StopAllCoroutines();
    // A frame of zero length, so the handler's removal cannot be the work of the two-second limit.
    Harness().Step(1, 0.0f);
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampUpdateEvent().Count(), 0u);
    Server().Release();
}

}  // namespace
}  // namespace kor
