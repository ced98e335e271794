// The airship's cinematic on an island: the first arrival (its camera looks closely at the platform
// between bars while the airship descends, then draws back to the island's view, which may move
// meanwhile; the island's taps and camera held until the island's camera takes over), showing the world map in the middle of it, and
// the landing at the open island (the descent alone, the propeller winding down after it).
#include <gtest/gtest.h>

#include <memory>

#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/input/IslandInput.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/IslandsManagerForWorldMap.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "islands/worldmap/platform/AirshipCinematic.h"
#include "islands/worldmap/platform/CinematicBars.h"
#include "presentation/tweening/AnimatedSprite.h"
#include "presentation/tweening/Tweener.h"

namespace kor {
namespace {

constexpr IslandId I1 = IslandId::Island01;
constexpr IslandId I2 = IslandId::Island02;
const engine::Vector3 PlatformAt{300, 200, 0};
const engine::Vector3 IslandCameraAt{-400, -300, -10};
constexpr float IslandZoom = 900;

class AirshipCinematicTest : public testing::GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        engine::Screen::SetResolution(1280, 720);
        SetGameTime(1000);
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _manager = std::make_unique<IslandsManager>(StorageController::GameRoot().GetStorageDict("IslandsManager"),
                                                    Stats(), nullptr);
        _manager->UnlockIsland(I2);
        _forWorldMap = std::make_unique<IslandsManagerForWorldMap>(*_manager);
        _connections = std::make_unique<testing::ConnectionsConfig>(
            testing::ConnectionsConfig::Connection("c21", 1, 0, 30) +
            testing::ConnectionsConfig::Connection("c12", 0, 1, 30));
        _worldMap = std::make_unique<WorldMap>(StorageController::GameRoot().GetStorageDict("WorldMap"), *_timing,
                                               Runner(), GameMultipliers(), State(), *_forWorldMap,
                                               _connections->Graph());
        for (int i = 0; i < 2; ++i) {
            _frames[i] = engine::Sprite::Create(&_texture, engine::Rect{0, 0, 16, 16});
            _sprites.Airship[i] = _sprites.Lights[i] = _frames[i].get();
        }
        _sprites.Bar = _frames[0].get();
    }
    void TearDown() override {
        if (_root != nullptr) engine::Object::Destroy(*_root);
        Harness().Step();
        _worldMap.reset();
        _forWorldMap.reset();
        _manager.reset();
        GameStatsTest::TearDown();
    }

    static void SetGameTime(double seconds) { testing::SetStoredGameTime(seconds); }

    // The island `id` is open (the airship lands there when it hovers over it), with its camera,
    // input and the platform's cinematic.
    AirshipCinematic& OpenIsland(IslandId id) {
        _manager->OpenIsland(id);
        _worldMap->ToggleWorldMap(false);
        _root = &engine::GameObject::Create("Island");
        island = &_root->AddComponent<IsometricIsland>();
        input = &_root->AddComponent<IslandInput>();
        engine::GameObject& cameraObject = engine::GameObject::Create("IslandCamera", _root->GetTransform());
        cameraObject.GetTransform().SetPosition(IslandCameraAt);
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(IslandZoom);
        cameraOperator = &cameraObject.AddComponent<IslandCameraOperator>();
        cameraOperator->SetCameraToOperate(camera);
        cameraOperator->SetCameraBounds({{0, 0, 0}, {4000, 4000, 0}});
        engine::GameObject& platform = engine::GameObject::Create("Platform", _root->GetTransform());
        platform.GetTransform().SetPosition(PlatformAt);
        AirshipCinematic& cinematic = AirshipCinematic::Build(platform.GetTransform(), _sprites, nullptr);
        cinematic.Initialize(*_manager, *_worldMap);
        return cinematic;
    }
    void Seconds(double seconds) { Harness().RunFor(seconds); }
    static engine::Vector2 At(const engine::Camera& c) {
        const engine::Vector3 p = c.GetTransform().Position();
        return {p.x, p.y};
    }

    WorldMap& Map() { return *_worldMap; }
    IslandsManager& Manager() { return *_manager; }

    IsometricIsland* island = nullptr;
    IslandInput* input = nullptr;
    engine::Camera* camera = nullptr;
    IslandCameraOperator* cameraOperator = nullptr;

private:
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<IslandsManager> _manager;
    std::unique_ptr<IslandsManagerForWorldMap> _forWorldMap;
    std::unique_ptr<testing::ConnectionsConfig> _connections;
    std::unique_ptr<WorldMap> _worldMap;
    engine::Texture2D _texture{16, 16};
    std::unique_ptr<engine::Sprite> _frames[2];
    AirshipCinematic::Sprites _sprites;
    engine::GameObject* _root = nullptr;
};

TEST_F(AirshipCinematicTest, TheFirstArrivalLooksAtThePlatformAndDrawsBackToTheIslandsView) {
    AirshipCinematic& cinematic = OpenIsland(I1);
    ASSERT_TRUE(cinematic.AirshipShown());  // landed here when the island opened
    EXPECT_FALSE(cinematic.CinematicCamera()->Enabled());
    cinematic.StartCinematic(island, input, cameraOperator);
    EXPECT_TRUE(cinematic.IsPlaying());
    EXPECT_TRUE(island->CinematicPlaying());
    EXPECT_TRUE(input->IslandInteractionDisabled());
    EXPECT_FALSE(cameraOperator->InputEnabled());
    EXPECT_TRUE(cinematic.CinematicCamera()->Enabled());
    EXPECT_TRUE(cinematic.LightsAnimatedSprite()->IsPlaying());
    EXPECT_TRUE(cinematic.PropellerAnimatedSprite()->IsPlaying());
    // It starts close above the platform, the airship high above, no bars.
    const engine::Vector2 close{PlatformAt.x, PlatformAt.y + AirshipCinematic::CameraStartHeight};
    EXPECT_TRUE(cinematic.CinematicCamera()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(At(*cinematic.CinematicCamera()), close);
    EXPECT_EQ(cinematic.CinematicCamera()->OrthographicSize(), AirshipCinematic::CameraStartZoom);
    EXPECT_EQ(cinematic.Altitude(), AirshipCinematic::DescentHeight);
    EXPECT_EQ(cinematic.Bars()->Coverage(), 0.0f);
    // Three frames pass before the timelines play.
    Harness().Step(3);
    EXPECT_FALSE(cinematic.CameraTweener()->IsPlaying());
    Harness().Step(2);
    EXPECT_TRUE(cinematic.CameraTweener()->IsPlaying());

    Seconds(1);
    // The island's camera moves by itself beneath (as its glide in does): the draw back ends there.
    const engine::Vector3 moved{IslandCameraAt.x + 100, IslandCameraAt.y, IslandCameraAt.z};
    camera->GetTransform().SetPosition(moved);
    Seconds(1);
    EXPECT_EQ(cinematic.Bars()->Coverage(), 1.0f);
    const engine::Vector2 half = At(*cinematic.CinematicCamera());
    EXPECT_LT(half.x, PlatformAt.x);
    EXPECT_GT(half.x, moved.x);
    EXPECT_GT(cinematic.Altitude(), 0.0f);
    EXPECT_LT(cinematic.Altitude(), AirshipCinematic::DescentHeight);
    EXPECT_TRUE(input->IslandInteractionDisabled());

    Seconds(AirshipCinematic::DescentDelay + AirshipCinematic::DescentDuration - 2 + 0.1);
    EXPECT_FALSE(cinematic.IsPlaying());
    EXPECT_EQ(cinematic.Altitude(), 0.0f);
    EXPECT_EQ(cinematic.Bars()->Coverage(), 0.0f);
    EXPECT_FALSE(cinematic.CinematicCamera()->Enabled());
    EXPECT_FALSE(cinematic.CinematicCamera()->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(island->CinematicPlaying());
    EXPECT_FALSE(input->IslandInteractionDisabled());
    EXPECT_TRUE(cameraOperator->InputEnabled());
    // The view is handed back without a jump: both cameras look at the same place.
    EXPECT_EQ(At(*camera), (engine::Vector2{moved.x, moved.y}));
    EXPECT_EQ(At(*cinematic.CinematicCamera()), At(*camera));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), IslandZoom);
    EXPECT_TRUE(cinematic.AirshipShown());  // moored
    EXPECT_FALSE(cinematic.LightsAnimatedSprite()->IsPlaying());
    // The propeller winds down, then stops.
    EXPECT_TRUE(cinematic.PropellerTweener()->IsPlaying());
    EXPECT_TRUE(cinematic.PropellerAnimatedSprite()->IsPlaying());
    Seconds(AirshipCinematic::PropellerWindDownDuration + 0.1);
    EXPECT_FALSE(cinematic.PropellerAnimatedSprite()->IsPlaying());
    EXPECT_FLOAT_EQ(cinematic.PropellerAnimatedSprite()->FPS(), 0.0f);
}

TEST_F(AirshipCinematicTest, ShowingTheWorldMapEndsItAtOnceAndGivesTheIslandBack) {
    AirshipCinematic& cinematic = OpenIsland(I1);
    cinematic.StartCinematic(island, input, cameraOperator);
    Seconds(1.5);
    ASSERT_TRUE(cinematic.IsPlaying());
    Map().ToggleWorldMap(true);
    EXPECT_FALSE(cinematic.IsPlaying());
    EXPECT_EQ(cinematic.Altitude(), 0.0f);
    EXPECT_EQ(cinematic.Bars()->Coverage(), 0.0f);
    EXPECT_FALSE(cinematic.CinematicCamera()->Enabled());
    EXPECT_FALSE(island->CinematicPlaying());
    EXPECT_FALSE(input->IslandInteractionDisabled());
    EXPECT_TRUE(cameraOperator->InputEnabled());
    // The stop puts the cinematic's camera at its end, the island's view, which the island keeps.
    EXPECT_EQ(At(*cinematic.CinematicCamera()), At(*camera));
    EXPECT_EQ(At(*camera), (engine::Vector2{IslandCameraAt.x, IslandCameraAt.y}));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), IslandZoom);
    // Nothing of it comes back later.
    Seconds(5);
    EXPECT_FALSE(cinematic.CinematicCamera()->Enabled());
    EXPECT_FALSE(input->IslandInteractionDisabled());
}

TEST_F(AirshipCinematicTest, LandingAtTheOpenIslandDescendsWithoutTakingTheIsland) {
    // The airship lands on the second island, sets off back to the first and arrives while it is open.
    Manager().OpenIsland(I1);
    Manager().OpenIsland(I2);
    Map().Airship().StartTravelling(I2, 30, Currency::CashCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend, {});
    Seconds(31);
    ASSERT_EQ(Map().Airship().CurrentIslandId(), I2);
    Map().Airship().StartTravelling(I1, 30, Currency::CashCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend, {});
    AirshipCinematic& cinematic = OpenIsland(I1);
    EXPECT_FALSE(cinematic.AirshipShown());  // on its way
    Seconds(31);
    ASSERT_EQ(Map().Airship().CurrentState(), AirshipState::State::Landed);
    EXPECT_TRUE(cinematic.AirshipShown());
    EXPECT_TRUE(cinematic.IsPlaying());
    EXPECT_FALSE(cinematic.CinematicCamera()->Enabled());
    EXPECT_FALSE(input->IslandInteractionDisabled());
    EXPECT_GT(cinematic.Altitude(), 0.0f);
    Seconds(AirshipCinematic::DescentDelay + AirshipCinematic::DescentDuration + 0.1);
    EXPECT_FALSE(cinematic.IsPlaying());
    EXPECT_EQ(cinematic.Altitude(), 0.0f);
    EXPECT_EQ(At(*camera), (engine::Vector2{IslandCameraAt.x, IslandCameraAt.y}));
    EXPECT_TRUE(cinematic.PropellerTweener()->IsPlaying());
}

}  // namespace
}  // namespace kor
