// The popups' open and close animations, frame by frame on the harness: a panel grows in from a
// little smaller and the popup counts as opened only at the end; closing plays the growth backwards
// and the popup closes (its view hidden, its request gone) only when it has shrunk back. A bar slides
// up from below its place and back down the same way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/PopupOpenAnimation.h"
#include "presentation/tweening/Tweener.h"

namespace kor {
namespace {

using loader_scene::CreateElement;

class AnimatedPopup final : public Popup {
public:
    std::string AnalyticsScreenName() const override { return "animated"; }
    int opened = 0;

protected:
    void Opened() override { ++opened; }
};

class AnimatedRequest final : public PopupRequest {
public:
    AnimatedRequest() : PopupRequest(PopupType::Of<AnimatedPopup>(), false, true, false, false, HUDRegionType::None) {}
};

class PopupOpenAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        view = &canvas.AddComponent<PopupManagerView>();
        engine::GameObject& root = CreateElement("AnimatedPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        popup = &root.AddComponent<AnimatedPopup>();
        content = &CreateElement("View", root, {0, 0}, {1, 1}).GetGameObject();
        popup->SetView(content);
        panel = &CreateElement("Panel", *content, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}).GetGameObject();
        bar = &CreateElement("Bar", *content, {0, 0}, {1, 0}, {0, 150}, {0, 75}).GetGameObject();
        view->AddPopup(*popup);
    }
    void Start() { view->Initialize(manager, nullptr); }
    float Scale() const { return panel->GetTransform().LocalScale().x; }
    float BarY() const { return bar->GetComponent<engine::RectTransform>()->AnchoredPosition().y; }

    PopupManager manager;
    engine::testing::Harness harness;
    PopupManagerView* view = nullptr;
    AnimatedPopup* popup = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* bar = nullptr;
};

// Frames of 0.05 s over the 0.2 s growth; the curve eases in and out, so the middle frame is
// half-way.
constexpr float Frame = 0.05f;

TEST_F(PopupOpenAnimationTest, APanelGrowsInAndShrinksBackBeforeThePopupCloses) {
    PopupOpenAnimation::Grow(*popup, *panel);
    Start();
    std::vector<bool> stopped;
    popup->OpenCloseTweenerStoppedPlayingEvent += [&stopped](bool closing) { stopped.push_back(closing); };
    manager.RequestPopup(std::make_shared<AnimatedRequest>());
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), PopupOpenAnimation::ClosedScale);

    struct Step {
        int frames;
        float scale;
        int opened;
    };
    const float half = (PopupOpenAnimation::ClosedScale + 1) / 2;
    for (const Step& step : {Step{2, half, 0}, Step{2, 1.0f, 1}, Step{5, 1.0f, 1}}) {
        harness.Step(step.frames, Frame);
        EXPECT_NEAR(Scale(), step.scale, 1e-4f) << "after " << step.frames << " more frames";
        EXPECT_EQ(popup->opened, step.opened);
    }
    EXPECT_EQ(stopped, (std::vector<bool>{false}));

    // The close button: the queue lets the request go at once, the view shrinks back first.
    popup->OnCloseClicked();
    EXPECT_FALSE(manager.IsShowingPopup());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    harness.Step(2, Frame);
    EXPECT_NEAR(Scale(), half, 1e-4f);
    EXPECT_TRUE(content->ActiveSelf());
    harness.Step(2, Frame);
    EXPECT_NEAR(Scale(), PopupOpenAnimation::ClosedScale, 1e-4f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(stopped, (std::vector<bool>{false, true}));
    EXPECT_EQ(popup->opened, 1);

    // Opened again, it grows from the small size again.
    manager.RequestPopup(std::make_shared<AnimatedRequest>());
    EXPECT_FLOAT_EQ(Scale(), PopupOpenAnimation::ClosedScale);
    harness.Step(4, Frame);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(PopupOpenAnimationTest, ABarSlidesUpIntoItsPlaceAndDownAgain) {
    PopupOpenAnimation::SlideUp(*popup, *bar, 150);
    Start();
    manager.RequestPopup(std::make_shared<AnimatedRequest>());
    EXPECT_FLOAT_EQ(BarY(), 75 - 150);
    // 0.25 s: five frames, the middle one half-way.
    harness.Step(2, Frame);
    EXPECT_GT(BarY(), 75 - 150);
    EXPECT_LT(BarY(), 0);
    harness.Step(3, Frame);
    EXPECT_NEAR(BarY(), 75, 1e-3f);
    EXPECT_EQ(popup->opened, 1);

    popup->OnCloseClicked();
    harness.Step(3, Frame);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_LT(BarY(), 75);
    harness.Step(2, Frame);
    EXPECT_NEAR(BarY(), 75 - 150, 1e-3f);
    EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
}  // namespace kor
