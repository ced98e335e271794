// The island transition: the picture's scale and the opacity through a show and a hide, a frame
// longer than the whole fade, a hide that interrupts a show, and when it counts as showing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/cinematic/CinematicEffect.h"
#include "presentation/popups/SpinnerManager.h"

namespace kor {
namespace {

class CinematicEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = engine::GameObject::Create("CinematicEffect");
        group = &object.AddComponent<engine::CanvasGroup>();
        background = &engine::GameObject::Create("Background", object.GetTransform()).GetTransform();
        effect = &object.AddComponent<CinematicEffect>();
        effect->SetCanvasGroup(group);
        effect->SetBackground(background);
        // A straight fade, so the opacity reads as the time share.
        effect->SetFadeCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    }
    float Scale() const { return background->LocalScale().x; }

    engine::testing::Harness harness;
    engine::CanvasGroup* group = nullptr;
    engine::Transform* background = nullptr;
    CinematicEffect* effect = nullptr;
};

TEST_F(CinematicEffectTest, AShowAndAHideScaleThePictureTheWayAsked) {
    EXPECT_TRUE(CinematicEffect::IsAvailable());
    EXPECT_FALSE(effect->IsShowing());
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    struct Case {
        bool scaleUp;
        float showFrom, hideTo;
    };
    for (const Case c : {Case{true, 3, 7}, Case{false, 7, 3}}) {
        SCOPED_TRACE(c.scaleUp);
        harness.Step(1, 0.3f);
        engine::Coroutine show = effect->ShowAnimated(c.scaleUp);
        // The first step ran in this frame, with its frame time.
        EXPECT_TRUE(effect->IsShowing());
        EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
        EXPECT_NEAR(Scale(), c.showFrom + (5 - c.showFrom) * 0.25f, 1e-4f);
        EXPECT_TRUE(group->BlocksRaycasts());
        harness.Step(1, 0.3f);
        EXPECT_NEAR(Scale(), c.showFrom + (5 - c.showFrom) * 0.5f, 1e-4f);
        harness.Step(3, 0.3f);
        EXPECT_FALSE(show.IsRunning());
        EXPECT_FLOAT_EQ(group->Alpha(), 1);
        EXPECT_FLOAT_EQ(Scale(), 5);
        EXPECT_EQ(SpinnerManager::RequestCount(), 1u);

        engine::Coroutine hide = effect->HideAnimated(c.scaleUp);
        EXPECT_EQ(SpinnerManager::RequestCount(), 0u);
        EXPECT_NEAR(Scale(), c.hideTo + (5 - c.hideTo) * 0.75f, 1e-4f);
        harness.Step(2, 0.3f);
        // Still showing through the whole fade-out.
        EXPECT_TRUE(effect->IsShowing());
        harness.Step(2, 0.3f);
        EXPECT_FALSE(hide.IsRunning());
        EXPECT_FALSE(effect->IsShowing());
        EXPECT_FLOAT_EQ(group->Alpha(), 0);
        EXPECT_FLOAT_EQ(Scale(), c.hideTo);
        EXPECT_FALSE(group->BlocksRaycasts());
    }
}

TEST_F(CinematicEffectTest, AFrameLongerThanTheFadeEndsTheShowAfterItsFirstStep) {
    harness.Step(1, 2.0f);
    effect->ShowAnimated(true);
    EXPECT_FLOAT_EQ(Scale(), 5);
    harness.Step(1, 2.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(CinematicEffectTest, AHideDuringAShowStartsFromFullOpacity) {
    harness.Step(1, 0.0f);
    effect->ShowAnimated(true);
    harness.Step(1, 0.3f);
    EXPECT_LT(group->Alpha(), 1);
    harness.Step(1, 0.0f);  // a frame without time: the hide starts at p = 1
    effect->HideAnimated(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(Scale(), 5);
    effect->HideInstant();
    EXPECT_FALSE(effect->IsShowing());
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    effect->ShowInstant();
    EXPECT_TRUE(effect->IsShowing());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

}  // namespace
}  // namespace kor
