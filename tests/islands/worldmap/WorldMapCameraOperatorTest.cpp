// The world map's camera: the zoom (the camera's distance from the map) eased back into its soft range
// and clamped to its hard one, pinches that zoom and pan (fingers on one spot ignored), the wheel,
// flings above and below the speed that starts one, the drag distance after which a gesture is a drag,
// and the view held inside the bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Camera.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/time/Timing.h"
#include "foundation/utilities/FPSLimiter.h"
#include "islands/input/PinchEventData.h"
#include "islands/worldmap/WorldMapCameraOperator.h"

namespace kor {
namespace {

using Op = WorldMapCameraOperator;

// A perspective camera of 60 degrees on a 1280 x 720 screen over the map's box of 6000 x 3000 units,
// looking at the origin from 1400 units.
class WorldMapCameraOperatorTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        engine::Screen::SetResolution(1280, 720);
        timing = std::make_unique<Timing>(storage);
        engine::GameObject::Create("FPSLimiter").AddComponent<FPSLimiter>();
        engine::GameObject& cameraObject = engine::GameObject::Create("WorldMapCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -1400});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60);
        op = &engine::GameObject::Create("MapSurface").AddComponent<Op>();
        op->SetCameraToOperate(camera);
        op->SetCameraBounds({-3000, -1500, 6000, 3000});
        op->Initialize(*timing);
    }

    void BeginPinch(float distance, engine::Vector2 center = {640, 360}) {
        _pinch.Pointers = 2;
        _pinch.Center = center;
        _pinch.Distance = distance;
        op->OnBeginPinch(_pinch);
    }
    // One pinch event: the fingers' centre moves by delta and stand `distance` pixels apart.
    void Pinch(float distance, engine::Vector2 delta = {0, 0}) {
        _pinch.Delta = delta;
        _pinch.Center = _pinch.Center + delta;
        _pinch.Distance = distance;
        op->OnPinch(_pinch);
    }
    void EndPinch() { op->OnEndPinch(_pinch); }

    StorageDictionary storage;
    std::unique_ptr<Timing> timing;
    engine::Camera* camera = nullptr;
    Op* op = nullptr;

private:
    PinchEventData _pinch{nullptr};
};

TEST(WorldMapZoomOffsetTest, IsTheWayBackIntoTheSoftRange) {
    EXPECT_EQ(Op::CalculateZoomOffset(600), 200);
    EXPECT_EQ(Op::CalculateZoomOffset(800), 0);
    EXPECT_EQ(Op::CalculateZoomOffset(1400), 0);
    EXPECT_EQ(Op::CalculateZoomOffset(2000), 0);
    EXPECT_EQ(Op::CalculateZoomOffset(2300), -300);
}

struct EaseCase {
    const char* name;
    float start;
    float settled;  // where it is after 3 s
    bool down;      // it moves towards smaller zooms
};

class WorldMapZoomEaseTest : public WorldMapCameraOperatorTest, public ::testing::WithParamInterface<EaseCase> {};

// Left alone, the zoom eases frame by frame into [800, 2000], never past the hard limits, and a zoom
// inside the soft range stays where it is.
TEST_P(WorldMapZoomEaseTest, EasesIntoTheSoftRange) {
    const EaseCase& c = GetParam();
    op->SetZoom(c.start);
    float previous = op->Zoom();
    ASSERT_NEAR(previous, std::clamp(c.start, 0.0f, 1e9f), 1e-3);
    for (int frame = 0; frame < 180; ++frame) {
        Harness().Step();
        const float zoom = op->Zoom();
        ASSERT_GE(zoom, Op::MaxZoom) << frame;
        ASSERT_LE(zoom, Op::MinZoom) << frame;
        if (c.down) {
            ASSERT_LE(zoom, previous + 1e-3f) << frame;
        } else {
            ASSERT_GE(zoom, previous - 1e-3f) << frame;
        }
        previous = zoom;
    }
    EXPECT_NEAR(op->Zoom(), c.settled, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMapZoomEaseTest,
    ::testing::Values(EaseCase{"FarPastTheSoftRange", 2300, 2000, true},
                      // Beyond the hard limit: clamped to 2500 in the first frame, then eased.
                      EaseCase{"PastTheHardLimit", 3000, 2000, true}, EaseCase{"TooClose", 500, 800, false},
                      EaseCase{"CloseToTheSoftLimit", 780, 800, false}, EaseCase{"Inside", 1400, 1400, true}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST_F(WorldMapCameraOperatorTest, APinchPastTheClosestZoomStopsAtItAndEasesBackOnceLetGo) {
    BeginPinch(100);
    Pinch(150);  // 1400 * 100 / 150
    Pinch(350);  // 1400 / 3.5 = 400: past the hard limit
    Harness().Step();
    EXPECT_TRUE(op->Interacting());
    EXPECT_NEAR(op->Zoom(), Op::MaxZoom, 1e-3);
    // Held: no easing while the fingers are down.
    Harness().Step(10);
    EXPECT_NEAR(op->Zoom(), Op::MaxZoom, 1e-3);
    EndPinch();
    // The frame the fingers lift still restricts as it did while they were down.
    Harness().Step(2);
    EXPECT_FALSE(op->Interacting());
    EXPECT_GT(op->Zoom(), Op::MaxZoom);
    Harness().Step(180);
    EXPECT_NEAR(op->Zoom(), Op::SoftMaxZoom, 1.0f);
}

// Fingers on (almost) one spot say nothing about a zoom: such a step changes nothing and the next
// measurable one zooms from where the fingers were last measurable.
TEST_F(WorldMapCameraOperatorTest, APinchWithTheFingersOnOneSpotIsIgnored) {
    BeginPinch(0);
    Pinch(0.4f);
    EXPECT_FLOAT_EQ(op->Zoom(), 1400);
    Pinch(100);  // from 0.4: not measurable either
    EXPECT_FLOAT_EQ(op->Zoom(), 1400);
    Pinch(200);  // from 100: twice as far apart, half the distance
    EXPECT_NEAR(op->Zoom(), 700, 1e-2);
    Pinch(1e-7f);  // would zoom out a billion times
    EXPECT_NEAR(op->Zoom(), 700, 1e-2);
    Pinch(0);
    EXPECT_NEAR(op->Zoom(), 700, 1e-2);
    EXPECT_TRUE(std::isfinite(op->CameraPosition().x) && std::isfinite(op->CameraPosition().y));
}

TEST_F(WorldMapCameraOperatorTest, TheWheelZoomsInStepsOfATenth) {
    engine::PointerEventData wheel(nullptr);
    wheel.ScrollDelta = {0, 1};
    op->OnScroll(wheel);
    EXPECT_NEAR(op->Zoom(), 1260, 1e-2);
    wheel.ScrollDelta = {0, -2};
    op->OnScroll(wheel);
    EXPECT_NEAR(op->Zoom(), 1512, 1e-2);
    wheel.ScrollDelta = {0, 0};
    op->OnScroll(wheel);
    EXPECT_NEAR(op->Zoom(), 1512, 1e-2);
    op->DisableInput();
    wheel.ScrollDelta = {0, 1};
    op->OnScroll(wheel);
    EXPECT_NEAR(op->Zoom(), 1512, 1e-2);
}

struct DragCase {
    const char* name;
    float pixelsPerFrame;
    int frames;
    bool interacting;  // more than 20 pixels
    bool flings;       // the averaged speed reaches 30 units a second
};

class WorldMapDragTest : public WorldMapCameraOperatorTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(WorldMapDragTest, PansAndFlingsByItsLengthAndSpeed) {
    const DragCase& c = GetParam();
    BeginPinch(0);
    const engine::Vector2 start = op->CameraPosition();
    for (int i = 0; i < c.frames; ++i) {
        Harness().Step();
        Pinch(0, {c.pixelsPerFrame, 0});
    }
    Harness().Step();
    EXPECT_EQ(op->Interacting(), c.interacting);
    // The map follows the finger: the camera moves the other way.
    EXPECT_LT(op->CameraPosition().x, start.x);
    EndPinch();
    EXPECT_EQ(op->Mode() == CameraOperator::AnimationMode::Velocity, c.flings);
    Harness().Step();
    EXPECT_FALSE(op->Interacting());
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldMapDragTest,
                         ::testing::Values(
                             // 15 pixels: a tap, not a drag; slow enough not to fling.
                             DragCase{"FifteenPixelsSlowly", 0.05f, 300, false, false},
                             DragCase{"ThirtyPixelsSlowly", 0.1f, 300, true, false},
                             DragCase{"Fast", 10, 10, true, true}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(WorldMapCameraOperatorTest, TheViewStaysInsideTheBounds) {
    op->SetCameraPosition({100000, -100000});
    op->RestrictToBounds();
    const engine::Rect view = camera->VisibleWorldRect();
    EXPECT_NEAR(view.XMax(), 3000, 1);
    EXPECT_NEAR(view.YMin(), -1500, 1);
    // Farther away the view is larger; it is moved back inside as the zoom changes.
    op->SetZoom(2000);
    const engine::Rect wide = camera->VisibleWorldRect();
    EXPECT_LE(wide.XMax(), 3000 + 1);
    EXPECT_GE(wide.YMin(), -1500 - 1);
}

}  // namespace
}  // namespace kor
