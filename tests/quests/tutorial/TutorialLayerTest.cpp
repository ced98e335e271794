// The game scene's tutorial layer as TutorialManagerView::Create builds it: the advisor's dialog
// fades its overlay in and offers its continue button as the play target once its text is in, and the
// pointer and its mask's hole stand on an interface target.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localization/LocalizedStrings.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Palette.h"
#include "quests/tutorial/views/MaskView.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialManagerView.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {
namespace {

// Builds the layer through TutorialManagerView::Create on a bare canvas and checks that its parts
// work together. The dialog and the pointer are taken from the view it returns, and each test
// drives one of them, then reads the result back through that view's ScreenTarget, the overlay's
// alpha or the mask. SetUp initializes only the dialog; the test that points at something
// initializes the pointer itself.
class TutorialLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = engine::GameObject::Create("TutorialCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        hub = &TutorialManagerView::Create(canvas, nullptr);
        dialog = hub->GetGameObject().GetComponentInChildren<TutorialDialog>(true);
        pointer = hub->Pointer();
        dialog->Initialize();
    }

    engine::testing::Harness harness;
    TutorialManagerView* hub = nullptr;
    TutorialDialog* dialog = nullptr;
    TutorialPointer* pointer = nullptr;
};

TEST_F(TutorialLayerTest, TheDialogFadesItsOverlayInAndOffersItsContinueButtonOnceItsTextIsIn) {
    ASSERT_NE(dialog, nullptr);
    // Both Show calls below count into this one variable, so the final value covers both
    // callbacks.
    int continued = 0;
    dialog->Show(std::make_shared<RawLiteralString>("welcome"), TutorialDialog::AdvisorPositionType::Right, true, true,
                 [&continued] { ++continued; });
    EXPECT_EQ(dialog->ContinueTarget(), nullptr);  // still coming in
    ASSERT_TRUE(harness.StepUntil([this] { return dialog->ContinueTarget() != nullptr; }, 120));
    const auto* overlay = hub->GetTransform().Find("TutorialOverlay");
    ASSERT_NE(overlay, nullptr);
    // The fade ends at the palette's dim alpha, not at full opacity.
    EXPECT_NEAR(overlay->GetGameObject().GetComponent<engine::Image>()->GetColor().a, kit::Palette::TutorialDim.a,
                0.01f);
    // The pointer is never shown in this test, so the target can only come from the dialog's
    // continue button.
    EXPECT_TRUE(hub->ScreenTarget().has_value());
    // A view re-evaluating (hidden and shown again in one go) keeps the overlay in.
    dialog->Hide();
    dialog->Show(std::make_shared<RawLiteralString>("welcome"), TutorialDialog::AdvisorPositionType::Right, true, true,
                 [&continued] { ++continued; });
    ASSERT_TRUE(harness.StepUntil([this] { return dialog->ContinueTarget() != nullptr; }, 120));
    // Leaves time for a leftover fade-out to play; without these frames the alpha check could pass
    // just before the overlay vanished.
    harness.Step(30);
    EXPECT_NEAR(overlay->GetGameObject().GetComponent<engine::Image>()->GetColor().a, kit::Palette::TutorialDim.a,
                0.01f);
    dialog->OnContinueClicked();
    // One means that Hide ran no callback and that the tap ran only the latest one.
    EXPECT_EQ(continued, 1);
}

TEST_F(TutorialLayerTest, ThePointerAndTheMaskHoleStandOnAnInterfaceTarget) {
    ASSERT_NE(pointer, nullptr);
    // Works without cameras because the target lies under a canvas and is measured in screen
    // pixels.
    pointer->Initialize(nullptr, nullptr);
    engine::RectTransform& target =
        kit::Element::At("Target", hub->GetGameObject(), {1, 0}, {150, 96}, {-90, 64});
    // The fixture's address serves only as the owner's identity.
    pointer->Show(this, &target, 0, true);
    // Lets a frame run before the corners are read, so the expected middle and the pointer come
    // from the same layout.
    harness.Step();
    engine::Vector3 corners[4];
    target.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their average is the centre of the rect.
    const engine::Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const std::optional<engine::Vector2> at = hub->ScreenTarget();
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, middle.x, 1);
    EXPECT_NEAR(at->y, middle.y, 1);
    const auto* mask = hub->GetGameObject().GetComponentInChildren<MaskView>(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->IsShowing());
    EXPECT_NEAR(mask->GetTransform().Position().x, middle.x, 1);
    // The hole takes the target's own width of 150, with no margin beyond the tolerance of one.
    EXPECT_NEAR(mask->HoleSize().x, 150, 1);
}

}  // namespace
}  // namespace kor
