// The two pulls of the maker's web service as the local web service receives them: the welcome's
// plain pull with an empty form, then the game scene's extended pulls with the statistics form, 900 s
// (scaled, on the harness's clock) after a success and 60 s after a failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/web/WebServiceServer.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/ServerSyncer.h"

namespace kor {
namespace {

using devserver::WebServiceFault;

class WebServicePullsTest : public testing::ModelTest {
protected:
    void SetUp() override {
        testing::ModelTest::SetUp();
        ASSERT_GT(_web.Start(), 0);
        PointServersAt(Server().Url(), _web.Url());
        engine::SceneManager::Register("SplashBrightmoor", [](engine::Scene) {});
        _model = std::make_unique<Model>(Http());
        _services = &engine::GameObject::Create("services");
    }
    void TearDown() override {
        _web.Shutdown();
        engine::Object::Destroy(_services);
        Harness().Step(1, 0.0f);
        _model.reset();
        _web.Stop();
        testing::ModelTest::TearDown();
    }

    std::size_t Pulls() const { return _web.Forms("userprops.php").size(); }
    std::size_t LastFormSize() const { return _web.Forms("userprops.php").back().fields.size(); }

    devserver::WebServiceServer _web;
    std::unique_ptr<Model> _model;
    engine::GameObject* _services = nullptr;
};

TEST_F(WebServicePullsTest, ThePlainPullAtTheWelcomeThenTheExtendedOnesOnTheGameScenesSchedule) {
    _web.SetUserProperties("userId=42\n");
    kor::WebService& service = _model->GameServer().WebService();
    auto plain = service.SyncWithServer(5);
    ASSERT_TRUE(plain.Start());
    ASSERT_TRUE(PumpUntil([&] { return !plain.Step(engine::RoutinePhase::AfterUpdate); }));
    ASSERT_EQ(Pulls(), 1u);
    EXPECT_EQ(LastFormSize(), 0u);
    ASSERT_TRUE(service.LastSyncSuccess());

    Game& game = _model->StartGame();
    std::vector<bool> results;
    _model->GameServer().ServerSyncEvent.Add([&results](bool success) { results.push_back(success); });
    _services->AddComponent<ServerSyncer>().Initialize(_model->GameServer(), game);

    // After the welcome's success the first extended pull waits 900 s.
    Harness().RunFor(899.5, 0.25f);
    EXPECT_EQ(Pulls(), 1u);
    _web.Inject("userprops.php", WebServiceFault::Http500, 1);
    Harness().RunFor(0.75, 0.25f);
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 1; }));
    ASSERT_EQ(Pulls(), 2u);
    EXPECT_EQ(LastFormSize(), 57u) << "the statistics form (signed out: without the two backend fields)";
    EXPECT_FALSE(results[0]);

    // A failure: the next one a minute later.
    Harness().RunFor(59.5, 0.25f);
    EXPECT_EQ(Pulls(), 2u);
    Harness().RunFor(0.75, 0.25f);
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(Pulls(), 3u);
    EXPECT_EQ(LastFormSize(), 57u);
    EXPECT_TRUE(results[1]);
    EXPECT_EQ(service.UserId(), 42);
}

}  // namespace
}  // namespace kor
