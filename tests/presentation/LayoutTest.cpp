// The canvas scaler on phones and tablets of several sizes and densities, touch targets of a
// fingertip's size, and rectangles kept inside the screen's safe area.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/widgets/DPTarget.h"
#include "presentation/widgets/KorCanvasScaler.h"
#include "presentation/widgets/SafeAreaRect.h"

namespace kor {
namespace {

// Checks how screen size, density and safe area turn into canvas factors, element sizes and
// anchors. The fixture builds one root canvas, and each test adds the component it needs to that
// canvas or to a child. Tests set the screen directly or through the harness's backend, then step
// the harness before reading results that depend on a frame. The harness is a member, so it exists
// before the constructor body creates objects; root and canvas are plain pointers that the fixture
// never deletes.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        root = &engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = &root->AddComponent<engine::Canvas>();
    }

    engine::testing::Harness harness;
    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

// The table runs in the mode the scaler starts with. The same scaler is then switched through the
// other modes, so its settings carry over from one block to the next.
TEST_F(LayoutTest, TheScalerFollowsScreenSizeAndDampensLargeScreens) {
    struct Case {
        const char* what;
        int width, height;
        float dpi;
        float factor;
    };
    // Doubling both sides of the 1280 x 720 reference at 96 DPI gives 1.3845 instead of 2: that is
    // the damping.
    const Case cases[] = {
        {"reference screen, phone density", 1280, 720, 160, 0.95475f},
        {"twice the reference at 96 DPI", 2560, 1440, 96, 1.3845f},
        {"no DPI reported counts as 96", 2560, 1440, 0, 1.3845f},
        {"small dense phone", 1280, 720, 400, 1.0f},
        {"huge low-density screen", 1280, 7200, 10, 0.25f},
    };
    auto& scaler = root->AddComponent<KorCanvasScaler>();
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        harness.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f) << c.what;
        EXPECT_NEAR(scaler.CanvasScaleFactor(), c.factor, 1e-4f) << c.what;
    }

    // The other modes.
    engine::Screen::SetResolution(2560, 1440);
    engine::Screen::SetDpi(192);
    // Both sides are twice the reference (2560 / 1280 and 1440 / 720), so this mode gives a plain
    // 2, undamped and whatever the DPI.
    scaler.SetUIScaleMode(KorCanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetMatchWidthOrHeight(0);
    harness.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    scaler.SetUIScaleMode(KorCanvasScaler::ScaleMode::ConstantPhysicalSize);
    // Multiplies the density ratio: 192 / 96 = 2, times 1.5 is 3.
    scaler.SetScaleFactor(1.5f);
    harness.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 3);
    // The 1.5 set above still holds and is now the whole factor; the DPI no longer counts.
    scaler.SetUIScaleMode(KorCanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetReferencePixelsPerUnit(50);
    harness.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(canvas->ReferencePixelsPerUnit(), 50);

    // Disabled: back to 1 and 100.
    scaler.SetEnabled(false);
    harness.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_FLOAT_EQ(canvas->ReferencePixelsPerUnit(), 100);
}

TEST_F(LayoutTest, ANestedCanvasIsNeverScaled) {
    engine::GameObject& nested = engine::GameObject::Create("Nested", root->GetTransform());
    nested.AddComponent<engine::RectTransform>();
    auto& inner = nested.AddComponent<engine::Canvas>();
    nested.AddComponent<KorCanvasScaler>();
    engine::Screen::SetResolution(2560, 1440);
    harness.Step();
    EXPECT_FLOAT_EQ(inner.ScaleFactor(), 1);
}

// Per axis, the result is the larger of the element's own size and the fingertip size, the latter
// first cut down to the maximum.
TEST_F(LayoutTest, TouchTargetsGetAFingertipsSizeWithinTheirBounds) {
    auto& scaler = root->AddComponent<KorCanvasScaler>();
    scaler.SetUIScaleMode(KorCanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2);
    engine::Screen::SetDpi(320);
    harness.Step();
    // The expected sizes depend on this factor, so a wrong one stops the test here instead of
    // failing case after case.
    ASSERT_FLOAT_EQ(scaler.CanvasScaleFactor(), 2);

    struct Case {
        const char* what;
        engine::Vector2 own;
        engine::Vector2 max;
        engine::Vector2 size;
    };
    // 0.3 inch x 320 DPI is 96 pixels, and 96 / 2 is 48 units. In the last case the width is first
    // capped to 40, then the element's own 90 wins, so an element may stay above its maximum.
    const Case cases[] = {
        {"0.3 inch at 320 DPI and factor 2 is 48 units", {20, 20}, {80, 80}, {48, 48}},
        {"a larger element keeps its size", {60, 30}, {80, 80}, {60, 48}},
        {"capped at the maximum", {10, 10}, {40, 80}, {40, 48}},
        {"a lower bound above the upper one", {90, 10}, {40, 80}, {90, 48}},
    };
    for (const Case& c : cases) {
        engine::GameObject& object = engine::GameObject::Create("Target", root->GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(c.own);
        auto& target = object.AddComponent<DPTarget>();
        // The element's own size and the maximum must both be set before Initialize, which applies
        // the final size at once; no frame runs before the check.
        target.SetMaxSize(c.max);
        target.Initialize(scaler);
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, c.size.x) << c.what;
        EXPECT_FLOAT_EQ(rect.SizeDelta().y, c.size.y) << c.what;
    }
}

TEST_F(LayoutTest, TheSafeAreaSetsTheAnchors) {
    engine::GameObject& object = engine::GameObject::Create("Safe", root->GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.2f, 0.2f});
    rect.SetAnchorMax({0.3f, 0.3f});
    // With false the component does not enable itself on start, so the test decides when the area
    // is read.
    auto& safe = object.AddComponent<SafeAreaRect>(false);
    // Disable on a rectangle that was never enabled changes nothing.
    safe.Disable();
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0.2f);

    // A landscape phone with a notch: the backend reports the area.
    harness.Backend().QueueResize(2400, 1080);
    // Given as x, y, width and height: the right edge is 80 + 2240 = 2320, hence the 2320 / 2400
    // below.
    harness.Backend().QueueSafeArea({80, 0, 2240, 1080});
    harness.Step();
    safe.Enable();
    EXPECT_NEAR(rect.AnchorMin().x, 80.0f / 2400, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().x, 2320.0f / 2400, 1e-6f);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 1);
    // Read once: a later change is not followed until Disable and Enable.
    harness.Backend().QueueSafeArea({0, 100, 2400, 980});
    harness.Step();
    // The component is already enabled, so this call reads nothing and the notch's 80 stays.
    safe.Enable();
    EXPECT_NEAR(rect.AnchorMin().x, 80.0f / 2400, 1e-6f);
    safe.Disable();
    // Disable stretches the rectangle over its parent; it does not bring back the 0.2 and 0.3 from
    // the start.
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 1);
    safe.Enable();
    EXPECT_NEAR(rect.AnchorMin().y, 100.0f / 1080, 1e-6f);

    // Activated on start with the full screen safe: the whole parent.
    harness.Backend().QueueSafeArea({});
    harness.Step();
    engine::GameObject& other = engine::GameObject::Create("Full", root->GetTransform());
    auto& otherRect = other.AddComponent<engine::RectTransform>();
    auto& otherSafe = other.AddComponent<SafeAreaRect>();
    harness.Step();
    EXPECT_TRUE(otherSafe.Enabled());
    EXPECT_FLOAT_EQ(otherRect.AnchorMin().x, 0);
    EXPECT_FLOAT_EQ(otherRect.AnchorMax().x, 1);
}

}  // namespace
}  // namespace kor
