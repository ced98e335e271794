// The interface model without a window: rect transform layout under a scaled canvas, image fills,
// canvas groups, the slider (by code and by pointer) and labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Compares x and y only; the z of the world position is ignored.
void ExpectNear(Vector3 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Gives each test a canvas with a raycaster on a 1280 x 720 screen. Tests hang elements under it,
// then read either the model's own values or the vertices that a pipeline build leaves in a draw
// list.
class UiModelTest : public ::testing::Test {
protected:
    UiModelTest() {
        GameObject& object = GameObject::Create("canvas");
        object.AddComponent<RectTransform>();
        canvas = &object.AddComponent<Canvas>();
        object.AddComponent<GraphicRaycaster>();
    }

    // Anchors are fractions of the parent's rectangle. The size is a size delta: with equal
    // anchors it is the element's size, with anchors apart it is added to the span between them,
    // so a negative value makes a margin.
    RectTransform& AddRect(GameObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                           Vector2 size) {
        RectTransform& rect = GameObject::Create("element", parent.GetTransform()).AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    engine::testing::Harness harness;
    Canvas* canvas = nullptr;
};

TEST_F(UiModelTest, RectTransformsFollowAnchorsPivotAndTheCanvasScale) {
    canvas->SetScaleFactor(2);  // 1280 x 720 pixels are 640 x 360 canvas units
    Canvas::ForceUpdateCanvases();
    GameObject& root = canvas->GetGameObject();
    // Top-right corner, 20 units in, 100 x 50.
    RectTransform& corner = AddRect(root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    Vector3 corners[4];
    // World corners are in screen pixels, starting at the bottom left with the top right at index
    // 2. In canvas units the top right is (620, 340), which the scale of 2 turns into (1240, 680).
    corner.GetWorldCorners(corners);
    ExpectNear(corners[2], {1280 - 40, 720 - 40});    // top-right
    ExpectNear(corners[0], {1280 - 240, 720 - 140});  // bottom-left
    // Stretched over the bottom half with 10 units of margin: its size follows the parent.
    RectTransform& stretched = AddRect(root, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // The anchors span 640 x 180 units, and the delta of -20 leaves 620 x 160.
    EXPECT_EQ(stretched.GetRect().Size(), Vector2(620, 160));
    // A child centred in the stretched one, moved with it when the screen changes.
    RectTransform& child =
        AddRect(stretched.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    ExpectNear(child.Position(), {640, 180});
    // At a scale of 2 the canvas is now 500 x 200 units. The anchors span 500 x 100, less 20 each
    // way, and the centre (250, 50) lands on pixel (500, 100).
    Screen::SetResolution(1000, 400);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(stretched.GetRect().Size(), Vector2(480, 80));
    ExpectNear(child.Position(), {500, 100});
    // The child is 10 units or 20 pixels wide, so it covers x 490 to 510: 505 is inside, 515 is
    // not.
    EXPECT_TRUE(child.ContainsWorldPoint({505, 105}));
    EXPECT_FALSE(child.ContainsWorldPoint({515, 100}));
}

// Tests the outline by sampling one point that must be shown and one that must be hidden, which
// leaves the number and order of the outline's points free for partial fills.
TEST_F(UiModelTest, FilledImagesShowTheirPart) {
    Image& image = AddRect(canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100})
                       .GetGameObject()
                       .AddComponent<Image>();
    image.SetType(ImageType::Filled);
    // Whether a local point (the rectangle spans -50..50) lies in the shown part.
    auto shows = [&](Vector2 p) {
        const auto outline = image.VisibleOutline();
        if (outline.size() < 3) return false;
        // Every outline is a fan around its first point; test each triangle.
        auto cross = [](Vector2 a, Vector2 b, Vector2 c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            const float d1 = cross(outline[0], outline[i], p);
            const float d2 = cross(outline[i], outline[i + 1], p);
            const float d3 = cross(outline[i + 1], outline[0], p);
            // A point is inside or on the edge when the three cross products do not mix signs.
            // This holds for either winding, which matters because the fill direction can reverse
            // it.
            const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
            const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(negative && positive)) return true;
        }
        return false;
    };
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside;
        Vector2 outside;
    };
    // A horizontal fill of 0.3 from origin 0 shows x from -50 to -20, so -40 is in and 0 is out.
    // From origin 1 it shows 20 to 50. Three quarters clockwise from the top (origin 2) leave just
    // the top-left quadrant hidden.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, {-40, 0}, {0, 0}},
        {FillMethod::Horizontal, 1, true, 0.3f, {40, 0}, {0, 0}},
        {FillMethod::Vertical, 1, true, 0.5f, {0, 25}, {0, -25}},
        // Clockwise from the bottom a quarter covers the bottom-left quadrant.
        {FillMethod::Radial360, 0, true, 0.25f, {-25, -25}, {25, -25}},
        {FillMethod::Radial360, 0, false, 0.25f, {25, -25}, {-25, -25}},
        {FillMethod::Radial360, 2, true, 0.75f, {-25, -25}, {-25, 25}},
        // From the bottom-left corner, clockwise from the left edge: a third shows the top-left part.
        {FillMethod::Radial90, 0, true, 1.0f / 3, {-45, 40}, {40, -45}},
        {FillMethod::Radial180, 0, true, 0.5f, {-25, 0}, {25, 0}},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: the last digit is the direction,
        // the one before it the origin, and the rest the method.
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + (c.clockwise ? 1 : 0));
        // The image is shared by all cases, so each one sets every fill property and nothing
        // carries over from the case before.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        EXPECT_TRUE(shows(c.inside));
        EXPECT_FALSE(shows(c.outside));
    }
    image.SetFillAmount(0);
    EXPECT_TRUE(image.VisibleOutline().empty());
    image.SetFillAmount(7);  // clamped to the whole image
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    // A full fill gives the plain four corners, even though the radial method of the last case is
    // still set.
    EXPECT_EQ(image.VisibleOutline().size(), 4u);
}

// Alpha multiplies down the hierarchy, while one enabled group that forbids raycasts or
// interaction is enough to forbid it for the objects below.
TEST_F(UiModelTest, CanvasGroupsFadeAndPassPointersThrough) {
    GameObject& panel =
        AddRect(canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}).GetGameObject();
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    GameObject& inner = AddRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}).GetGameObject();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    inner.AddComponent<Image>().SetColor({1, 1, 1, 0.8f});
    outer.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    RenderPipeline pipeline;
    DrawList list;
    pipeline.Build(list, 1280, 720);
    ASSERT_EQ(list.Vertices().size(), 4u);
    // The image's own 0.8 times 0.5 for each of the two groups gives 0.2.
    EXPECT_EQ(list.Vertices()[0].Tint.a, Color::ToByte(0.8f * 0.25f));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner));
    outer.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(inner));
    outer.SetEnabled(false);  // a disabled group says nothing
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner));
    // With the outer group disabled, the inner group's 0.5 is the whole product.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
    innerGroup.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner));
    innerGroup.SetAlpha(0);
    // At zero alpha the element is left out of the draw list instead of being added as transparent
    // quads.
    pipeline.Build(list, 1280, 720);
    EXPECT_TRUE(list.Vertices().empty());
}

// The frame takes the elements from the engine's list, worked out again only after something changed:
// the order follows the hierarchy, a disabled element or one under a closed mask is left out.
TEST_F(UiModelTest, TheElementListIsWorkedOutOnlyWhenTheInterfaceChanged) {
    GameObject& root = canvas->GetGameObject();
    auto addImage = [&](GameObject& parent, Color color) -> Image& {
        Image& image = AddRect(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20})
                           .GetGameObject()
                           .AddComponent<Image>();
        image.SetColor(color);
        return image;
    };
    Image& red = addImage(root, {1, 0, 0, 1});
    Image& green = addImage(root, {0, 1, 0, 1});
    // Blue is a child of green, so it follows green both in drawing order and when green's object
    // is deactivated.
    Image& blue = addImage(green.GetGameObject(), {0, 0, 1, 1});
    RenderPipeline pipeline;
    DrawList list;
    auto drawn = [&] {
        pipeline.Build(list, 1280, 720);
        std::vector<int> reds;  // each quad's colour as one number, in drawing order
        for (std::size_t i = 0; i < list.Vertices().size(); i += 4) {
            const Color32 tint = list.Vertices()[i].Tint;
            // Integer division gives each pure colour its own number: 255 for red, 127 for green
            // and 63 for blue.
            reds.push_back(tint.r + tint.g / 2 + tint.b / 4);
        }
        return reds;
    };
    const int r = 255, g = 127, b = 63;
    EXPECT_EQ(drawn(), (std::vector<int>{r, g, b}));
    // Read after the first build, so the initial work on the list is not counted against the idle
    // frames that follow.
    const std::uint64_t rebuilds = GraphicList::Get().Rebuilds();
    harness.Step(3);
    EXPECT_EQ(drawn(), (std::vector<int>{r, g, b}));
    EXPECT_EQ(GraphicList::Get().Rebuilds(), rebuilds) << "nothing changed, yet the list was worked out again";

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<int> drawn;
    };
    // The changes build on each other, so their order matters. Disabling green removes just its
    // own quad and blue still draws, whereas deactivating its object removes blue as well.
    const std::vector<Change> changes = {
        {"red goes last among its siblings", [&] { red.GetTransform().SetAsLastSibling(); }, {g, b, r}},
        {"green is disabled", [&] { green.SetEnabled(false); }, {b, r}},
        {"green is enabled again", [&] { green.SetEnabled(true); }, {g, b, r}},
        {"green's object is deactivated", [&] { green.GetGameObject().SetActive(false); }, {r}},
        {"and activated", [&] { green.GetGameObject().SetActive(true); }, {g, b, r}},
        {"green masks its child and goes off the screen, where the mask leaves it nothing",
         [&] {
             // The mask clips the children and not green itself, so green's quad stays in the list
             // although it lies beyond the screen.
             green.GetGameObject().AddComponent<RectMask>();
             green.GetRectTransform()->SetAnchoredPosition({5000, 0});
         },
         {g, r}},
        {"blue moves under red", [&] { blue.GetTransform().SetParent(&red.GetTransform(), false); }, {g, r, b}},
    };
    // Moving blue under red takes it out of the mask. Passing false keeps its local position,
    // which puts it over red; keeping the world position would leave it far off the screen with
    // green.
    for (const Change& change : changes) {
        change.apply();
        EXPECT_EQ(drawn(), change.drawn) << change.what;
    }
}

// The list of heard values at the end proves which calls notify: just those that change the value
// after clamping and rounding, while the listener is registered.
TEST_F(UiModelTest, SliderClampsRoundsNotifiesAndMovesItsFill) {
    GameObject& root =
        AddRect(canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}).GetGameObject();
    // The fill has no width of its own and its anchors start together at the left edge, so any
    // width it gets comes from the slider moving them.
    RectTransform& fill = AddRect(root, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& handle = AddRect(root, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0});
    Slider& slider = root.AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    std::vector<float> heard;
    const int listener = slider.AddValueChanged([&](float v) { heard.push_back(v); });
    // Raising the maximum leaves the value at 0, so nothing is heard yet.
    slider.SetMaxValue(10);
    slider.SetValue(2.5f);
    // 2.5 of 10 is a quarter, and a quarter of the 200 unit parent is a fill width of 50.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.GetRect().width, 50);
    slider.SetValue(99);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    slider.SetValue(10);  // no change: no notification
    // The value 10 is already whole, so this switch adds no entry; 3.6 is then rounded to 4 and
    // heard as 4.
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 4);
    // Changes the value and the fill but is not heard, which is why no 1 appears in the expected
    // list.
    slider.SetValueWithoutNotify(1);
    slider.SetDirection(SliderDirection::RightToLeft);
    // Running from the right, a value of 1 out of 10 fills the last tenth, from 0.9 to 1.
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.9f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1);
    slider.RemoveValueChanged(listener);
    // The listener is gone by now, so the 5 is not heard.
    slider.SetValue(5);
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 10, 4}));
}

// Reported input is checked after a step, since the frame is what carries it through the input
// module to the slider. The slider keeps its default range of 0 to 1.
TEST_F(UiModelTest, SliderFollowsAPointerPressAndDragUnlessNotInteractable) {
    GameObject& events = GameObject::Create("events");
    events.AddComponent<EventSystem>();
    events.AddComponent<StandaloneInputModule>();
    // 200 pixels wide around the screen's centre: x 540..740.
    RectTransform& root = AddRect(canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    // Gives the canvas's raycaster a graphic to hit, as this slider has neither a fill nor a
    // handle.
    root.GetGameObject().AddComponent<Image>();
    Slider& slider = root.GetGameObject().AddComponent<Slider>();
    harness.Step();
    PointerInput::ReportMouseButton(0, true, {590, 360});
    harness.Step();
    // The press alone sets the value: (590 - 540) / 200 = 0.25. The drag to 700 then gives 160 /
    // 200 = 0.8.
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    PointerInput::ReportMouseMove({700, 365});
    harness.Step();
    EXPECT_NEAR(slider.Value(), 0.8f, 1e-4f);
    PointerInput::ReportMouseMove({900, 365});  // beyond the end: clamped
    harness.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    // Released before the group is added, so the next report is a new press and not more of the
    // same drag.
    PointerInput::ReportMouseButton(0, false, {900, 365});
    harness.Step();
    root.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    PointerInput::ReportMouseButton(0, true, {560, 360});
    harness.Step();
    // A press at 560 would have set 0.1; the value left by the drag shows that it was ignored.
    EXPECT_FLOAT_EQ(slider.Value(), 1);
}

TEST_F(UiModelTest, LabelsShapeAtTheScreensResolution) {
    canvas->SetScaleFactor(2);
    RectTransform& rect = AddRect(canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
    Text& label = rect.GetGameObject().AddComponent<Text>();
    label.SetText("سلام دنیا");
    label.SetFontSize(20);
    label.SetAlignment(TextAnchor::MiddleRight);
    // Setting properties does not shape anything; the layout first exists after a build.
    EXPECT_EQ(label.Layout(), nullptr);
    RenderPipeline pipeline;
    DrawList list;
    pipeline.Build(list, 1280, 720);
    const TextLayout* layout = label.Layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->PixelSize, 40);  // 20 canvas units at a scale of 2
    ASSERT_EQ(layout->Lines.size(), 1u);
    const auto& glyphs = layout->Lines[0].Glyphs;
    // Clusters are character indices in reading order, while the glyphs are stored from left to
    // right, so in a right-to-left line cluster 0 is found at the end.
    const auto first = std::find_if(glyphs.begin(), glyphs.end(), [](const ShapedGlyph& g) { return g.Cluster == 0; });
    ASSERT_NE(first, glyphs.end());
    EXPECT_EQ(first, glyphs.end() - 1);  // the first character is the right-most glyph
    // Right-aligned: the quad ends at the rectangle's right edge (640 + 300 units * 2 / 2 pixels).
    ASSERT_EQ(list.Vertices().size(), 4u);
    // Vertex 1 is a right-hand corner of the quad. The tolerance of one pixel leaves room for
    // rounding to whole pixels.
    EXPECT_NEAR(list.Vertices()[1].X, 940, 1.0f);
    // Redrawing an unchanged label reuses its texture; a new text shapes again.
    const TextLayout* before = label.Layout();
    // Copied as a number, so the later comparisons do not depend on the earlier layout still being
    // there after the text changes.
    const float width = before->Width;
    pipeline.Build(list, 1280, 720);
    EXPECT_FLOAT_EQ(label.Layout()->Width, width);
    label.SetText("سلام");
    pipeline.Build(list, 1280, 720);
    EXPECT_LT(label.Layout()->Width, width);
}

}  // namespace
