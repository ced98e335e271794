/*
 * Drives the island's touch input through a simulated scene and checks which pointer and pinch
 * events come out, and with what values. Gesture tests report touches to PointerInput and then
 * step the harness; touches reported between two steps count as one frame, which is how two
 * fingers move together. A Recorder bound to the input's events keeps their order and copies of
 * the pinch data for the checks. Other tests skip the gestures and call the threshold, velocity,
 * mask and text functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "islands/input/DynamicDragThresholdEventSystem.h"
#include "islands/input/IslandInput.h"
#include "islands/input/MultiTouchInputModule.h"

namespace kor {
namespace {

using engine::PointerInput;
using engine::TouchPhase;
using engine::Vector2;

// Everything the island input raised, in order.
struct Recorder {
    // Names of all recorded events, while pinches grows only on begin, pinch and end, so an index
    // means different things in the two: after down, begin, pinch, up, end, the begin is events[1]
    // but pinches[0].
    std::vector<std::string> events;
    std::vector<PinchEventData> pinches;

    // Binds this object's address into the input's events, so the recorder must stay in place for
    // as long as the input can raise them.
    void Follow(IslandInput& input) {
        input.PointerDownEvent += Callback<void(engine::PointerEventData&)>::Bind(this, &Recorder::Down);
        input.PointerUpEvent += Callback<void(engine::PointerEventData&)>::Bind(this, &Recorder::Up);
        input.PointerClickEvent += Callback<void(engine::PointerEventData&)>::Bind(this, &Recorder::Click);
        input.BeginPinchEvent += Callback<void(PinchEventData&)>::Bind(this, &Recorder::Begin);
        input.PinchEvent += Callback<void(PinchEventData&)>::Bind(this, &Recorder::Pinch);
        input.EndPinchEvent += Callback<void(PinchEventData&)>::Bind(this, &Recorder::End);
    }
    void Down(engine::PointerEventData&) { events.push_back("down"); }
    void Up(engine::PointerEventData&) { events.push_back("up"); }
    void Click(engine::PointerEventData&) { events.push_back("click"); }
    void Begin(PinchEventData& e) { Record("begin", e); }
    void Pinch(PinchEventData& e) { Record("pinch", e); }
    void End(PinchEventData& e) { Record("end", e); }
    void Record(const char* name, PinchEventData& e) {
        events.emplace_back(name);
        pinches.push_back(e);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events) n += e == name ? 1 : 0;
        return n;
    }
};

// A camera over an island input surface that covers the screen, and the scene's event system.
class MultiTouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At this density the drag threshold is 5 pixels, the limit that the touch distances in
        // the tests stay under or exceed.
        engine::Screen::SetDpi(160);
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(360);
        raycaster = &cameraObject.AddComponent<engine::Physics2DRaycaster>();
        engine::GameObject& surface = engine::GameObject::Create("IslandInput");
        surface.AddComponent<engine::BoxCollider2D>().SetSize({100000, 100000});
        input = &surface.AddComponent<IslandInput>();
        // Disable requests made on the input change this raycaster's event mask, which is why the
        // fixture keeps a pointer to it.
        input->SetIslandRaycaster(raycaster);
        input->Initialize();
        recorder.Follow(*input);
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        eventSystem = &events.AddComponent<DynamicDragThresholdEventSystem>();
        module = &events.AddComponent<MultiTouchInputModule>();
        harness.Step();
    }

    void Touch(int finger, TouchPhase phase, Vector2 position) { PointerInput::ReportTouch(finger, phase, position); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::testing::Harness harness;
    engine::Physics2DRaycaster* raycaster = nullptr;
    IslandInput* input = nullptr;
    DynamicDragThresholdEventSystem* eventSystem = nullptr;
    MultiTouchInputModule* module = nullptr;
    Recorder recorder;
};

// The expected values fit dpi / 32 in whole pixels with a minimum of 5: 480 gives 15, 200 gives 6
// (from 6.25), and 100 gives 5 rather than 3. Zero, negative and NaN densities get the minimum
// too.
TEST(DragThresholdTest, FollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int pixels;
    };
    for (const Case c : {Case{480, 15}, Case{100, 5}, Case{160, 5}, Case{320, 10}, Case{200, 6}, Case{0, 5},
                         Case{-20, 5}, Case{NAN, 5}}) {
        EXPECT_EQ(DynamicDragThresholdEventSystem::ThresholdFor(c.dpi), c.pixels) << c.dpi;
    }
    engine::testing::Harness harness;
    engine::Screen::SetDpi(480);
    auto& system = engine::GameObject::Create("EventSystem").AddComponent<DynamicDragThresholdEventSystem>();
    EXPECT_EQ(system.PixelDragThreshold(), 15);
}

TEST_F(MultiTouchInputTest, AQuickTapIsDownUpAndClickWithoutAPinch) {
    Touch(0, TouchPhase::Began, {400, 300});
    harness.Step();
    Touch(0, TouchPhase::Moved, {403, 301});  // inside the 5-pixel threshold
    harness.Step();
    Touch(0, TouchPhase::Ended, {403, 301});
    harness.Step();
    // The finger strays about 3.2 pixels (3 across, 1 up), so no drag starts. Comparing the whole
    // list also catches a stray pinch event.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(MultiTouchInputTest, OneDraggingFingerPansAndADragNeverClicks) {
    Touch(0, TouchPhase::Began, {400, 300});
    harness.Step();
    // 20 pixels exceed the threshold, so this frame raises the begin; the first pinch event comes
    // with the next move.
    Touch(0, TouchPhase::Moved, {420, 300});
    harness.Step();
    Touch(0, TouchPhase::Moved, {440, 310});
    harness.Step();
    Touch(0, TouchPhase::Ended, {440, 310});
    harness.Step();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "begin", "pinch", "up", "end"}));
    ASSERT_EQ(recorder.pinches.size(), 3u);
    EXPECT_EQ(recorder.pinches[0].Pointers, 1);
    EXPECT_EQ(recorder.pinches[0].Center, (Vector2{420, 300}));
    // The step since the previous frame, (440, 310) minus (420, 300). Measured from the touch-down
    // point it would be (40, 10).
    EXPECT_EQ(recorder.pinches[1].Delta, (Vector2{20, 10}));
    EXPECT_FLOAT_EQ(recorder.pinches[1].ScaleDelta, 1);
    EXPECT_EQ(recorder.pinches[2].Pointers, 0);
    EXPECT_EQ(recorder.pinches[0].Target.Get(), &input->GetGameObject());
}

TEST_F(MultiTouchInputTest, TwoFingersPinchByTheRatioOfTheirDistances) {
    Touch(0, TouchPhase::Began, {500, 300});
    Touch(1, TouchPhase::Began, {700, 300});
    harness.Step();
    Touch(0, TouchPhase::Moved, {490, 300});
    Touch(1, TouchPhase::Moved, {710, 300});
    harness.Step();  // both start to drag: the pinch begins with both fingers
    Touch(0, TouchPhase::Moved, {450, 300});
    Touch(1, TouchPhase::Moved, {750, 300});
    harness.Step();
    ASSERT_GE(recorder.Count("pinch"), 1);
    const PinchEventData& last = recorder.pinches.back();
    EXPECT_EQ(last.Pointers, 2);
    EXPECT_EQ(last.Center, (Vector2{600, 300}));
    EXPECT_FLOAT_EQ(last.Distance, 300);
    // The scale compares with the previous frame, where the fingers at 490 and 710 were 220 apart.
    // The 200 pixels between them at touch-down play no part.
    EXPECT_FLOAT_EQ(last.ScaleDelta, 300.0f / 220.0f);
    // Nothing moved: no pinch event.
    const int pinches = recorder.Count("pinch");
    // Finger 1 is not reported in this frame and must count as unmoved as well.
    Touch(0, TouchPhase::Stationary, {450, 300});
    harness.Step();
    EXPECT_EQ(recorder.Count("pinch"), pinches);
}

TEST_F(MultiTouchInputTest, AThirdFingerChangesOnlyTheCount) {
    // The fingers land at x 300, 500 and 700. The next loop moves each by 20 pixels in y, so all
    // three drag while the first two stay 200 apart.
    for (int finger = 0; finger < 3; ++finger) Touch(finger, TouchPhase::Began, {300.0f + 200 * finger, 300});
    harness.Step();
    for (int finger = 0; finger < 3; ++finger) Touch(finger, TouchPhase::Moved, {300.0f + 200 * finger, 320});
    harness.Step();
    // The third finger wanders far off; the pinch follows the first two.
    Touch(2, TouchPhase::Moved, {1200, 700});
    harness.Step();
    Touch(0, TouchPhase::Moved, {280, 320});
    Touch(1, TouchPhase::Moved, {520, 320});
    Touch(2, TouchPhase::Moved, {100, 50});
    harness.Step();
    const PinchEventData& last = recorder.pinches.back();
    EXPECT_EQ(last.Pointers, 3);
    // The midpoint of x 280 and 520. Averaging all three fingers would give (300, 230).
    EXPECT_EQ(last.Center, (Vector2{400, 320}));
    EXPECT_FLOAT_EQ(last.Distance, 240);
    EXPECT_FLOAT_EQ(last.ScaleDelta, 240.0f / 200.0f);
    EXPECT_EQ(recorder.Count("begin"), 1);
}

TEST_F(MultiTouchInputTest, LiftingOneOfTwoKeepsThePinchAndTheLastEndsItWithItsVelocity) {
    Touch(0, TouchPhase::Began, {500, 300});
    Touch(1, TouchPhase::Began, {700, 300});
    harness.Step();
    Touch(0, TouchPhase::Moved, {520, 300});
    Touch(1, TouchPhase::Moved, {720, 300});
    harness.Step();
    Touch(1, TouchPhase::Ended, {720, 300});
    harness.Step();
    // Lifting one finger lowers the pointer count to 1 but must not end the pinch.
    EXPECT_EQ(recorder.Count("end"), 0);
    EXPECT_EQ(recorder.pinches.back().Pointers, 1);
    // Finger 0 moves 6 pixels a frame to the right (360 pixels per second).
    for (int i = 1; i <= 4; ++i) {
        // x runs through 526, 532, 538 and 544. Four moves outnumber the three measurements a
        // velocity spans, so the centre's change from two fingers to one can drop out before the
        // end is checked.
        Touch(0, TouchPhase::Moved, {520.0f + 6 * i, 300});
        harness.Step();
    }
    Touch(0, TouchPhase::Ended, {544, 300});
    harness.Step();
    ASSERT_EQ(recorder.Count("end"), 1);
    const PinchEventData& end = recorder.pinches.back();
    EXPECT_EQ(end.Pointers, 0);
    EXPECT_NEAR(end.Velocity.x, 360, 1);
    EXPECT_NEAR(end.Velocity.y, 0, 1e-3);
}

// Fingers that meet on one point give no measurable scale: the step pans with a scale of 1.
TEST_F(MultiTouchInputTest, APinchOfFingersOnOnePointHasAScaleOfOne) {
    Touch(0, TouchPhase::Began, {600, 300});
    Touch(1, TouchPhase::Began, {640, 300});
    harness.Step();
    // Both fingers land on (620, 300), so the next step has a previous distance of 0 to divide by.
    Touch(0, TouchPhase::Moved, {620, 300});
    Touch(1, TouchPhase::Moved, {620, 300});
    harness.Step();
    Touch(0, TouchPhase::Moved, {660, 300});
    Touch(1, TouchPhase::Moved, {580, 300});
    harness.Step();
    // A zoom that multiplies these steps together would be ruined by a single zero or infinite
    // one, so each recorded event is checked, the begin included.
    for (const PinchEventData& e : recorder.pinches) {
        EXPECT_TRUE(std::isfinite(e.ScaleDelta));
        EXPECT_GT(e.ScaleDelta, 0);
    }
    EXPECT_FLOAT_EQ(recorder.pinches.back().ScaleDelta, 1);
}

// The velocity is the newest position minus the oldest, divided by the time between them, over at
// most three measurements. A lone measurement gives zero.
TEST_F(MultiTouchInputTest, VelocityRingSpansTheLastThreeMeasurements) {
    module->AddVelocityMeasurement({0, 0}, 0);
    EXPECT_EQ(module->GetVelocity(), (Vector2{0, 0}));
    module->AddVelocityMeasurement({10, 0}, 1);
    module->AddVelocityMeasurement({30, 0}, 2);
    // (30 - 0) / (2 - 0) = 15.
    EXPECT_EQ(module->GetVelocity(), (Vector2{15, 0}));
    module->AddVelocityMeasurement({100, 0}, 3);  // drops the first
    // (100 - 10) / (3 - 1) = 45.
    EXPECT_EQ(module->GetVelocity(), (Vector2{45, 0}));
    module->AddVelocityMeasurement({200, 0}, 3);  // from (30, 0) at 2
    EXPECT_EQ(module->GetVelocity(), (Vector2{170, 0}));
    // Without the reset, (200, 0) at time 3 would still be the oldest measurement and x would come
    // out as (9 - 200) / (4 - 3) = -191.
    module->ResetVelocityMeasurements();
    module->AddVelocityMeasurement({5, 5}, 4);
    module->AddVelocityMeasurement({9, 9}, 4);  // no time between them
    EXPECT_EQ(module->GetVelocity(), (Vector2{0, 0}));
}

TEST_F(MultiTouchInputTest, TileInteractionReturnsWhenEveryRequesterHasPopped) {
    // The island input named the tiles' layer when it was set up.
    const int tiles = input->GridObjectsLayerId();
    ASSERT_EQ(tiles, engine::LayerMask::NameToLayer("GridObjects"));
    // Requests are told apart by address, not by value: both variables hold 0 but are separate
    // objects.
    const int builder = 0, roads = 0;
    input->PushDisableIslandInteractionRequest(&builder);
    input->PushDisableIslandInteractionRequest(&roads);
    EXPECT_FALSE(engine::LayerMask::Contains(raycaster->EventMask(), tiles));
    EXPECT_TRUE(engine::LayerMask::Contains(raycaster->EventMask(), 0));
    input->PopDisableIslandInteractionRequest(&builder);
    // The other request is still open, so this pop must not bring the tiles back.
    EXPECT_FALSE(engine::LayerMask::Contains(raycaster->EventMask(), tiles));
    input->PopDisableIslandInteractionRequest(&roads);
    EXPECT_EQ(raycaster->EventMask(), engine::LayerMask::Everything);
}

TEST(PinchEventDataTest, TextFormHasOneLinePerField) {
    PinchEventData data;
    data.Pointers = 2;
    data.Distance = 3;
    const std::string text = data.ToString();
    // The match stops right after the centre's label and so leaves the format of its value open. A
    // target that was not set prints as null.
    EXPECT_NE(text.find("<b>target</b>: null\n<b>pointers</b>: 2\n<b>center</b>: "), std::string::npos);
    // The scale was not set here; its default is 1, the factor that changes nothing.
    EXPECT_NE(text.find("<b>distance</b>: 3\n<b>scaleDelta</b>: 1"), std::string::npos);
}

}  // namespace
}  // namespace kor
