#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/events/PointerEventData.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/utilities/FPSLimiter.h"
#include "foundation/time/Timing.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/input/PinchEventData.h"

namespace kor {
namespace {

using engine::Vector2;

// An island camera over a box of 4800 x 2600 world units around the origin, on a 1280 x 720 screen
// of 100 dpi (14.7 inches: its zoom limit is then 400); no blocks, so it starts at the middle of the box.
class IslandCameraOperatorTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        engine::Screen::SetResolution(1280, 720);
        engine::Screen::SetDpi(100);
        timing = std::make_unique<Timing>(storage);
        engine::GameObject::Create("FPSLimiter").AddComponent<FPSLimiter>();
        engine::GameObject& cameraObject = engine::GameObject::Create("IslandCamera");
        cameraObject.GetTransform().SetPosition({100, 50, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(360);
        op = &cameraObject.AddComponent<IslandCameraOperator>();
        op->SetCameraToOperate(camera);
    }

    void Initialize(IslandSetup::Bounds bounds = {{0, 0, 0}, {2400, 1300, 0}}) {
        op->Initialize(nullptr, bounds, nullptr, nullptr, *timing);
    }

    // One step of a pinch on the middle of the screen that aims at `aimed` from the current zoom.
    void PinchTo(float aimed) {
        PinchEventData step;
        step.Center = {640, 360};
        step.Pointers = 2;
        step.ScaleDelta = _aimed / aimed;
        _aimed = aimed;
        op->OnPinch(step);
    }

    void BeginPinch() {
        PinchEventData begin;
        begin.Pointers = 1;
        op->OnBeginPinch(begin);
        _aimed = op->Zoom();
    }

    StorageDictionary storage;
    std::unique_ptr<Timing> timing;
    engine::Camera* camera = nullptr;
    IslandCameraOperator* op = nullptr;

private:
    float _aimed = 0;
};

TEST(IslandCameraZoomLimitTest, FollowsThePhysicalSizeOfTheScreen) {
    struct Case {
        int width, height;
        float dpi, maxZoom;
    };
    for (const Case c : {Case{1920, 1080, 480, 250}, Case{1920, 1080, 160, 400}, Case{1280, 720, 0, 400},
                         Case{1024, 600, 300, 250}, Case{1280, 800, 200, 320.67f}}) {
        EXPECT_NEAR(IslandCameraOperator::MaxZoomForScreen(c.width, c.height, c.dpi), c.maxZoom, 0.01f) << c.dpi;
    }
}

TEST_F(IslandCameraOperatorTest, StartsAtTheMiddleOfTheBoundsAndGlidesInFromTheFarthestZoom) {
    Initialize();
    EXPECT_FLOAT_EQ(op->MaxZoom(), 400);
    EXPECT_FLOAT_EQ(op->CenterZoom(), 700);
    EXPECT_EQ(op->CameraPosition(), (Vector2{0, 0}));
    EXPECT_EQ(op->Mode(), CameraOperator::AnimationMode::Zoom);
    Harness().Step();
    EXPECT_NEAR(op->Zoom(), 1000, 5);  // just started
    Harness().RunFor(1.3);
    EXPECT_FLOAT_EQ(op->Zoom(), 700);
    EXPECT_EQ(op->Mode(), CameraOperator::AnimationMode::None);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, -10);
}

TEST_F(IslandCameraOperatorTest, PinchingPastALimitStretchesByADampedAmountAndSpringsBack) {
    Initialize();
    Harness().RunFor(1.3);
    op->SetMaxZoom(250);
    // Too close: aiming at 150 is 100 past the limit, range 750.
    BeginPinch();
    PinchTo(150);
    EXPECT_NEAR(op->Zoom(), 188.8f, 0.1f);
    op->OnEndPinch(*std::make_unique<PinchEventData>());
    Harness().RunFor(5);
    EXPECT_NEAR(op->Zoom(), 250, 0.5f);
    // Too far: aiming at 1100 is 100 past the limit, range 375 (the box is large enough for it).
    op->SetCameraBounds({{0, 0, 0}, {5000, 3000, 0}});
    BeginPinch();
    PinchTo(1100);
    EXPECT_NEAR(op->Zoom(), 1056.6f, 0.1f);
    op->OnEndPinch(*std::make_unique<PinchEventData>());
    Harness().RunFor(5);
    EXPECT_NEAR(op->Zoom(), 1000, 0.5f);
}

TEST_F(IslandCameraOperatorTest, APinchKeepsThePointUnderTheFingersAndFollowsThem) {
    Initialize();
    Harness().RunFor(1.3);  // zoom 700 at (0, 0): the view is 2488.9 x 1400
    BeginPinch();
    PinchEventData step;
    step.Pointers = 2;
    step.Center = {960, 360};  // three quarters across
    step.ScaleDelta = 1.25f;
    op->OnPinch(step);
    // The pinch point (622.2, 0) stays put: the camera moves a fifth of the way towards it... times 1 - 1.25.
    EXPECT_NEAR(op->CameraPosition().x, 0 + (0 - 622.22f) * (1 - 1.25f), 0.1f);
    EXPECT_NEAR(op->Zoom(), 560, 0.01f);
    step.ScaleDelta = 1;
    step.Delta = {128, 0};  // a tenth of the screen to the right: the view goes a tenth of its width left
    const float x = op->CameraPosition().x;
    op->OnPinch(step);
    EXPECT_NEAR(op->CameraPosition().x, x - 2 * 560 * (1280.0f / 720) / 10, 0.1f);
}

TEST_F(IslandCameraOperatorTest, AScaleThatCannotBeMeasuredNeverReachesTheCamera) {
    Initialize();
    Harness().RunFor(1.3);
    BeginPinch();
    for (const float scale : {INFINITY, NAN, 0.0f, -2.0f}) {
        PinchEventData step;
        step.Pointers = 2;
        step.Center = {640, 360};
        step.ScaleDelta = scale;
        op->OnPinch(step);
        EXPECT_FLOAT_EQ(op->Zoom(), 700) << scale;
        EXPECT_TRUE(std::isfinite(op->CameraPosition().x) && std::isfinite(op->CameraPosition().y));
    }
}

TEST_F(IslandCameraOperatorTest, AFlingGlidesOnlyFromThirtyPixelsASecond) {
    Initialize();
    Harness().RunFor(1.3);
    PinchEventData end;
    end.Velocity = {29, 0};
    BeginPinch();
    op->OnEndPinch(end);
    EXPECT_EQ(op->Mode(), CameraOperator::AnimationMode::None);
    BeginPinch();
    end.Velocity = {30, 0};
    op->OnEndPinch(end);
    EXPECT_EQ(op->Mode(), CameraOperator::AnimationMode::Velocity);
    const float x = op->CameraPosition().x;
    Harness().Step();
    EXPECT_FLOAT_EQ(op->AnimationVelocity().x, 30 * 0.95f);
    EXPECT_LT(op->CameraPosition().x, x);  // the view moves against the finger
    int frames = 1;
    while (op->Mode() == CameraOperator::AnimationMode::Velocity && frames < 100) {
        Harness().Step();
        ++frames;
    }
    // 30 x 0.95^n drops below 5 at n = 35.
    EXPECT_EQ(frames, 35);
}

TEST_F(IslandCameraOperatorTest, ABoxNarrowerThanTheViewForcesTheZoomDown) {
    Initialize({{0, 0, 0}, {800, 1300, 0}});
    Harness().RunFor(1.3);
    // 1600 wide at an aspect of 16:9 allows a height of 900: zoom 450.
    EXPECT_NEAR(op->Zoom(), 450, 0.01f);
    op->SetPosition({5000, 5000});
    EXPECT_NEAR(op->CameraPosition().x, 0, 0.01f);
    EXPECT_NEAR(op->CameraPosition().y, 1300 - 450, 0.01f);
}

TEST_F(IslandCameraOperatorTest, APointerDownStopsAScrollWhereItIs) {
    Initialize();
    Harness().RunFor(1.3);
    op->ScrollTo(Vector2{1000, 0}, 1.0f);
    Harness().RunFor(0.5);
    const Vector2 halfway = op->CameraPosition();
    EXPECT_GT(halfway.x, 100);
    EXPECT_LT(halfway.x, 900);
    engine::PointerEventData down(nullptr);
    op->OnPointerDown(down);
    Harness().RunFor(1);
    EXPECT_EQ(op->CameraPosition(), halfway);
}

TEST_F(IslandCameraOperatorTest, InputReturnsOnlyWhenEveryRequesterHasPopped) {
    Initialize();
    const int tutorial = 0, stranger = 0;
    op->PopDisableInputRequest(&stranger);
    EXPECT_TRUE(op->InputEnabled());
    op->PushDisableInputRequest(&tutorial);
    op->PopDisableInputRequest(&stranger);
    EXPECT_FALSE(op->InputEnabled());
    op->PopDisableInputRequest(&tutorial);
    EXPECT_TRUE(op->InputEnabled());
}

TEST_F(IslandCameraOperatorTest, TheWheelZoomsWithinTheLimits) {
    Initialize();
    Harness().RunFor(1.3);
    engine::PointerEventData wheel(nullptr);
    wheel.Position = {640, 360};
    wheel.ScrollDelta = {0, 1};
    op->OnScroll(wheel);
    EXPECT_NEAR(op->Zoom(), 630, 0.01f);
    wheel.ScrollDelta = {0, 30};
    op->OnScroll(wheel);
    EXPECT_FLOAT_EQ(op->Zoom(), 400);
    wheel.ScrollDelta = {0, -30};
    for (int i = 0; i < 5; ++i) op->OnScroll(wheel);
    EXPECT_FLOAT_EQ(op->Zoom(), 1000);
}

}  // namespace
}  // namespace kor
