// What scroll views are made of: sliced images (corners keep their size), rectangle masks (drawing
// and pointers clipped to the mask, unless an element's material draws over masks) and the scroll rectangle (drag, elastic edges, inertia, clamped
// movement, the wheel and the normalized position). A 1280 x 720 screen; the view is 200 x 300
// canvas units in the middle, its content a 200 x 1000 list anchored at the view's top.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/events/StandaloneInputModule.h"

namespace {

using namespace engine;

class ScrollViewTest : public ::testing::Test {
protected:
    static constexpr Vector2 Centre{640, 360};

    ScrollViewTest() {
        GameObject& events = GameObject::Create("events");
        events.AddComponent<EventSystem>();
        events.AddComponent<StandaloneInputModule>();
        canvas = &GameObject::Create("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        view = &GameObject::Create("view", canvas->GetTransform()).AddComponent<RectTransform>();
        view->SetSizeDelta({200, 300});
        view->GetGameObject().AddComponent<Image>().SetColor({0, 0, 0, 0.2f});
        view->GetGameObject().AddComponent<RectMask>();
        scroll = &view->GetGameObject().AddComponent<ScrollRect>();
        content = &GameObject::Create("content", view->GetTransform()).AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        row = &GameObject::Create("row", content->GetTransform()).AddComponent<RectTransform>();
        row->SetAnchorMin({0, 1});
        row->SetAnchorMax({1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({0, 50});
        row->GetGameObject().AddComponent<Image>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        harness.Step();
    }

    void Drag(Vector2 from, Vector2 to, int frames) {
        PointerInput::ReportMouseButton(0, true, from);
        harness.Step();
        for (int i = 1; i <= frames; ++i) {
            PointerInput::ReportMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            harness.Step();
        }
    }
    void Release(Vector2 at) {
        PointerInput::ReportMouseButton(0, false, at);
        harness.Step();
    }

    engine::testing::Harness harness;
    GameObject* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    RectTransform* row = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollViewTest, SlicedImageKeepsItsCornersAndShrinksThemWhenSmall) {
    Texture2D texture(30, 30);
    auto sprite = Sprite::Create(&texture);
    sprite->SetBorder({10, 10, 10, 10});
    auto& rect = GameObject::Create("panel", canvas->GetTransform()).AddComponent<RectTransform>();
    rect.SetSizeDelta({300, 100});
    auto& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite.get());
    image.SetType(ImageType::Sliced);
    RenderPipeline pipeline;
    DrawList list;
    view->GetGameObject().SetActive(false);
    pipeline.Build(list, 1280, 720);
    ASSERT_EQ(list.Primitives(), 9);
    // The top-left corner: 10 x 10 units from the panel's corner (490, 310 in draw pixels), the
    // texture's first third.
    const DrawVertex& topLeft = list.Vertices()[0];
    const DrawVertex& inner = list.Vertices()[2];
    EXPECT_FLOAT_EQ(topLeft.X, 490);
    EXPECT_FLOAT_EQ(topLeft.Y, 310);
    EXPECT_FLOAT_EQ(inner.X, 500);
    EXPECT_FLOAT_EQ(inner.Y, 320);
    EXPECT_NEAR(inner.U, 1.0f / 3.0f, 1e-6f);
    // Smaller than two borders: the borders share the size; an empty centre is not drawn.
    rect.SetSizeDelta({10, 100});
    pipeline.Build(list, 1280, 720);
    EXPECT_EQ(list.Primitives(), 6);
    EXPECT_FLOAT_EQ(list.Vertices()[1].X - list.Vertices()[0].X, 5);
}

TEST_F(ScrollViewTest, AMaskClipsDrawingAndPointersToItsRectangle) {
    RenderPipeline pipeline;
    DrawList list;
    pipeline.Build(list, 1280, 720);
    // The view's own image is not clipped; the row is, to the view's 200 x 300 in draw pixels.
    ASSERT_EQ(list.Commands().size(), 3u);  // clear, view, row
    const DrawRect clip = list.Commands()[2].Viewport;
    EXPECT_EQ(clip.X, 540);
    EXPECT_EQ(clip.Y, 210);
    EXPECT_EQ(clip.Width, 200);
    EXPECT_EQ(clip.Height, 300);
    // Moved out of the view, the row cannot be hit where it still is.
    content->SetAnchoredPosition({0, 200});
    EXPECT_TRUE(RectMask::ContainsInMasks(row->GetGameObject(), Centre));
    EXPECT_FALSE(RectMask::ContainsInMasks(row->GetGameObject(), {640, 560}));
}

// An element's material says whether the view's mask clips it: without a material or with a clipped
// one it is cut to the view, and left out where the view leaves it nothing of the screen; with one
// that masks do not clip it draws over the view's edges, bounded by the screen only.
TEST_F(ScrollViewTest, AMaterialThatMasksDoNotClipDrawsOverTheMasksEdges) {
    RectTransform& badgeRect = GameObject::Create("badge", row->GetTransform()).AddComponent<RectTransform>();
    badgeRect.SetSizeDelta({400, 40});  // wider than the view
    Image& badge = badgeRect.GetGameObject().AddComponent<Image>();
    const Material clipped("clipped"), over("over", ColorMode::Greyscale, false);
    const DrawRect inView{540, 210, 200, 300}, screen{0, 0, 1280, 720};
    struct Case {
        const char* what;
        const Material* material;
        bool viewOnScreen;
        int primitives;  // the view's own image, the row's, the badge's
        DrawRect badgeClip;
    } cases[] = {
        {"no material", nullptr, true, 3, inView},
        {"a clipped material", &clipped, true, 3, inView},
        {"a material over masks", &over, true, 3, screen},
        {"no material, the view off the screen", nullptr, false, 1, {}},
        {"a material over masks, the view off the screen", &over, false, 2, screen},
    };
    RenderPipeline pipeline;
    DrawList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        badge.SetMaterial(c.material);
        view->SetAnchoredPosition({c.viewOnScreen ? 0.0f : 5000.0f, 0});
        pipeline.Build(list, 1280, 720);
        ASSERT_EQ(list.Primitives(), c.primitives);
        if (c.primitives == 1) continue;
        const DrawRect clip = list.Commands().back().Viewport;  // the badge draws last
        EXPECT_EQ(clip.X, c.badgeClip.X);
        EXPECT_EQ(clip.Y, c.badgeClip.Y);
        EXPECT_EQ(clip.Width, c.badgeClip.Width);
        EXPECT_EQ(clip.Height, c.badgeClip.Height);
    }
    // The row itself stays clipped whatever its child's material.
    view->SetAnchoredPosition({0, 0});
    pipeline.Build(list, 1280, 720);
    ASSERT_EQ(list.Commands().size(), 4u);  // clear, view, row, badge
    EXPECT_EQ(list.Commands()[2].Viewport.Width, 200);
    EXPECT_EQ(list.Commands()[3].Viewport.Width, 1280);
}

TEST_F(ScrollViewTest, DragMovesTheContentAndInertiaCarriesItOnSlowingDown) {
    // 100 units up over five frames; the drag begins with the first move (beyond the drag
    // threshold), from where the pointer is then: the content follows the other 80.
    Drag({640, 300}, {640, 400}, 5);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(content->AnchoredPosition().y, 80, 1e-3f);
    Release({640, 400});
    EXPECT_FALSE(scroll->IsDragging());
    const float released = content->AnchoredPosition().y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 500);  // 20 units a frame at 60 frames per second, smoothed over the frames
    harness.Step(30);
    EXPECT_GT(content->AnchoredPosition().y, released + 50);
    EXPECT_LT(scroll->Velocity().y, speed);
    harness.Step(600);
    EXPECT_EQ(scroll->Velocity().y, 0);  // it comes to rest
    const float rest = content->AnchoredPosition().y;
    EXPECT_LE(rest, 700.01f);  // and never beyond the end (the spring pulls it back)
    harness.Step(10);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, rest);
}

TEST_F(ScrollViewTest, ElasticEdgePullsBackAndGivesLessAndLess) {
    scroll->SetInertia(false);
    Drag({640, 300}, {640, 200}, 4);  // 100 units down past the top, 75 of them dragging
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -75);  // less than the pointer moved
    EXPECT_NEAR(pulled, -ScrollRect::RubberDelta(75, 300), 1e-3f);
    Release({640, 200});
    harness.Step(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3f);  // the top shows
}

TEST_F(ScrollViewTest, ClampedStopsAtTheEdgeAndTheNormalizedPositionMovesTheContent) {
    scroll->SetMovementType(ScrollMovementType::Clamped);
    std::vector<float> heard;
    scroll->AddValueChanged([&](Vector2 position) { heard.push_back(position.y); });
    Drag({640, 300}, {640, 200}, 4);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    Release({640, 200});
    scroll->SetVerticalNormalizedPosition(0);  // the bottom: 700 hidden units scrolled
    EXPECT_NEAR(content->AnchoredPosition().y, 700, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 350, 1e-3f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0.5f, 1e-4f);
    // The wheel: a step up shows what is above.
    PointerInput::ReportMouseMove(Centre);
    PointerInput::ReportScroll({0, 1});
    harness.Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 349, 1e-3f);
}

}  // namespace
