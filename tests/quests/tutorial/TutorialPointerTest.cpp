// The tutorial pointer and its mask on the frame-stepping harness, pointing at interface elements
// through an orthographic interface camera: who owns the pointer, what blockers do, and how it
// follows a moving target.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/play/PlayTarget.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "quests/tutorial/views/MaskView.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {
namespace {

class TutorialPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& cameraObject = engine::GameObject::Create("UICamera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(360);

        engine::GameObject& maskObject = engine::GameObject::Create("Mask");
        mask = &maskObject.AddComponent<MaskView>();
        auto* hole = &engine::GameObject::Create("Hole").AddComponent<engine::RectTransform>();
        for (auto*& panel : panels) panel = &engine::GameObject::Create("Panel").AddComponent<engine::Image>();
        mask->SetParts(hole, panels[0], panels[1], panels[2], panels[3]);
        mask->Hide();

        graphic = &engine::GameObject::Create("PointerGraphic");
        graphic->SetActive(false);
        pointer = &engine::GameObject::Create("TutorialPointer").AddComponent<TutorialPointer>();
        pointer->SetParts(graphic, mask, nullptr);
        pointer->Initialize(camera, nullptr);

        targetA = Target({100, 50, 0}, {80, 40});
        targetB = Target({-200, 10, 0}, {60, 60});
    }

    static engine::RectTransform* Target(engine::Vector3 at, engine::Vector2 size) {
        auto& rect = engine::GameObject::Create("Target").AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetPosition(at);
        return &rect;
    }
    engine::Vector3 PointerAt() const { return graphic->GetTransform().Position(); }
    bool PanelsCatchTouches() const {
        for (auto* panel : panels) {
            if (!panel->RaycastTarget()) return false;
        }
        return true;
    }

    engine::testing::Harness harness;
    engine::Camera* camera = nullptr;
    MaskView* mask = nullptr;
    engine::Image* panels[4] = {};
    engine::GameObject* graphic = nullptr;
    TutorialPointer* pointer = nullptr;
    engine::RectTransform* targetA = nullptr;
    engine::RectTransform* targetB = nullptr;
    const int viewA = 0;
    const int viewB = 0;
};

TEST_F(TutorialPointerTest, TheLatestViewOwnsThePointerAndOnlyTheOwnerHidesIt) {
    pointer->Show(&viewA, targetA, 0, true);
    EXPECT_EQ(pointer->Owner(), &viewA);
    EXPECT_TRUE(pointer->IsPointerActive());
    EXPECT_TRUE(mask->IsShowing());
    EXPECT_TRUE(PanelsCatchTouches());
    EXPECT_NEAR(PointerAt().x, 100, 1e-3f);
    EXPECT_NEAR(PointerAt().y, 50, 1e-3f);
    // Through the interface camera a rect's hole is its own size, in canvas units.
    const engine::Vector2 holeA = mask->HoleSize();
    EXPECT_NEAR(holeA.x / holeA.y, 2.0f, 1e-3f);

    pointer->Show(&viewB, targetB, 0, true);
    EXPECT_EQ(pointer->Owner(), &viewB);
    pointer->Hide(&viewA);
    EXPECT_TRUE(pointer->IsPointerActive());
    EXPECT_TRUE(mask->IsShowing());
    EXPECT_NEAR(PointerAt().x, -200, 1e-3f);
    EXPECT_NEAR(mask->HoleSize().x / mask->HoleSize().y, 1.0f, 1e-3f);

    // A play script's "tap target" lands on the pointer.
    const auto target = engine::PlayTarget::ScreenPoint();
    ASSERT_TRUE(target.has_value());
    const engine::Vector3 expected = camera->WorldToScreenPoint({-200, 10, 0});
    EXPECT_NEAR(target->x, expected.x, 1e-3f);
    EXPECT_NEAR(target->y, expected.y, 1e-3f);

    pointer->Hide(&viewB);
    EXPECT_FALSE(engine::PlayTarget::ScreenPoint().has_value());
    EXPECT_EQ(pointer->Owner(), nullptr);
    EXPECT_FALSE(pointer->IsPointerActive());
    EXPECT_FALSE(mask->IsShowing());
    // A target that is none hides the pointer for that owner.
    pointer->Show(&viewA, targetA, 0, true);
    pointer->Show(&viewA, nullptr, 0, true);
    EXPECT_FALSE(pointer->IsShowing());
    EXPECT_FALSE(mask->IsShowing());
}

// A rect under a canvas (the world map's overlay buttons, the heads-up display) is laid out in screen
// pixels: whichever show operation names it and whatever camera that operation would use, the
// pointer lands on it and the hole takes its size, not a point taken through the interface camera or
// the map's camera (which this fixture does not even have).
TEST_F(TutorialPointerTest, RectsUnderACanvasAreMeasuredInScreenPixels) {
    engine::GameObject& canvasObject = engine::GameObject::Create("OverlayCanvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& buttonObject = engine::GameObject::Create("UnlockButton", canvasObject.GetTransform());
    auto& button = buttonObject.AddComponent<engine::RectTransform>();
    button.SetAnchorMin({0, 0});
    button.SetAnchorMax({0, 0});
    button.SetSizeDelta({120, 40});
    button.SetAnchoredPosition({900, 500});
    harness.Step();
    const engine::Vector3 onScreen = button.Position();
    ASSERT_GT(onScreen.x, 0.0f);  // laid out by its canvas, in pixels from the bottom-left corner

    const struct {
        const char* name;
        bool onWorldMap;
    } cases[] = {{"interface", false}, {"world map", true}};
    for (const auto& c : cases) {
        if (c.onWorldMap) pointer->ShowOnWorldMap(&viewA, &button, 0, true);
        else pointer->Show(&viewA, &button, 0, true);
        harness.Step();
        const auto target = pointer->ScreenTarget();
        ASSERT_TRUE(target.has_value()) << c.name;
        EXPECT_NEAR(target->x, onScreen.x, 1e-3f) << c.name;
        EXPECT_NEAR(target->y, onScreen.y, 1e-3f) << c.name;
        EXPECT_NEAR(mask->HoleSize().x, 120, 1e-3f) << c.name;
        EXPECT_NEAR(mask->HoleSize().y, 40, 1e-3f) << c.name;
        pointer->Hide(&viewA);
    }
    // A plain rect of the same pointer is still taken through the interface camera.
    pointer->Show(&viewA, targetA, 0, true);
    const engine::Vector3 expected = camera->WorldToScreenPoint({100, 50, 0});
    ASSERT_TRUE(pointer->ScreenTarget().has_value());
    EXPECT_NEAR(pointer->ScreenTarget()->x, expected.x, 1e-3f);
}

TEST_F(TutorialPointerTest, FollowsAMovingTargetEveryFrameAndStopsWhenItIsGone) {
    pointer->Show(&viewA, targetA, 0, true);
    targetA->SetPosition({120, -30, 0});
    harness.Step();
    EXPECT_NEAR(PointerAt().x, 120, 1e-3f);
    EXPECT_NEAR(PointerAt().y, -30, 1e-3f);
    engine::Object::Destroy(targetA->GetGameObject());
    harness.Step(2);
    EXPECT_FALSE(pointer->IsFollowing());
    EXPECT_NEAR(PointerAt().x, 120, 1e-3f);
}

// While a blocker is registered nothing of the tutorial catches a touch: the pointer is hidden and
// stops following, the mask is gone; the last blocker's going brings both back at the target.
TEST_F(TutorialPointerTest, BlockersHideThePointerAndTheMask) {
    struct Case {
        const char* name;
        bool pointing;
        int blockers;
        int unregistered;
        bool shownAfter;
    };
    const Case cases[] = {
        {"one blocker, removed", true, 1, 1, true},
        {"two blockers, one removed", true, 2, 1, false},
        {"two blockers, both removed", true, 2, 2, true},
        {"nothing pointed at", false, 1, 1, false},
    };
    const int blockers[2] = {};
    for (const Case& c : cases) {
        if (c.pointing) pointer->Show(&viewA, targetA, 0, true);
        for (int i = 0; i < c.blockers; ++i) pointer->RegisterBlocker(&blockers[i]);
        EXPECT_FALSE(pointer->IsPointerActive()) << c.name;
        EXPECT_FALSE(mask->IsShowing()) << c.name;
        targetA->SetPosition({-50, 70, 0});
        harness.Step();
        EXPECT_FALSE(mask->IsShowing()) << c.name;
        if (c.pointing) {
            EXPECT_NEAR(PointerAt().x, 100, 1e-3f) << c.name;
        }

        for (int i = 0; i < c.unregistered; ++i) pointer->UnregisterBlocker(&blockers[i]);
        EXPECT_EQ(pointer->IsPointerActive(), c.shownAfter) << c.name;
        EXPECT_EQ(mask->IsShowing(), c.shownAfter) << c.name;
        if (c.shownAfter) {
            EXPECT_NEAR(PointerAt().x, -50, 1e-3f) << c.name;
        }

        for (int i = c.unregistered; i < c.blockers; ++i) pointer->UnregisterBlocker(&blockers[i]);
        pointer->Hide(&viewA);
        targetA->SetPosition({100, 50, 0});
    }
}

}  // namespace
}  // namespace kor
