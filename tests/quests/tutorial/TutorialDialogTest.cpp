// The advisor dialog on the frame-stepping harness: each side's advisor enters over 0.5 s and its
// bubble opens over 0.25 s (alpha fades on tweeners of their own), so every step of the dialog's
// state machine lands on a known frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "localization/LocalizedStrings.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "quests/tutorial/views/TutorialDialog.h"

namespace kor {
namespace {

using Side = TutorialDialog::AdvisorPositionType;
// Durations turn into step counts through this value: 0.5 s is 10 frames and 0.25 s is 5. The
// tests step one frame more (11 and 6) to be past the end of a fade, so changing it shifts every
// count below.
constexpr float Frame = 0.05f;

// Gives the object an image whose alpha runs from 0 to 1 over the given seconds, and returns the
// tweener without starting it. The image stays on the object, which is how SetUp finds the
// overlay's image again.
tweening::Tweener& Fade(engine::GameObject& object, float seconds) {
    auto& image = object.AddComponent<engine::Image>();
    auto& track = object.AddComponent<tweening::ImageAlphaTweenerTrack>();
    track.SetTrackComponent(&image);
    track.SetFrom(0.0f);
    track.SetTarget(1.0f);
    track.SetDuration(seconds);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(track);
    return tweener;
}

// Builds a dialog from bare objects. The per-side vectors share one index: 0 is left, 1 is right.
class TutorialDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = engine::GameObject::Create("tutorial_dialog");
        dialog = &root.AddComponent<TutorialDialog>();
        std::vector<TutorialDialog::AdvisorPosition> positions;
        for (Side side : {Side::Left, Side::Right}) {
            const std::string name = side == Side::Left ? "left" : "right";
            TutorialDialog::AdvisorPosition p;
            p.PositionType = side;
            engine::GameObject& advisor = engine::GameObject::Create("advisor_" + name);
            advisor.GetTransform().SetParent(&root.GetTransform());
            p.AdvisorImage = &advisor;
            p.AdvisorTweener = &Fade(advisor, 0.5f);
            engine::GameObject& bubble = engine::GameObject::Create("bubble_" + name);
            bubble.GetTransform().SetParent(&root.GetTransform());
            p.DialogTweener = &Fade(bubble, 0.25f);
            p.DialogBodyText = &bubble.AddComponent<LocalizedText>();
            p.DialogGroup = &bubble.AddComponent<engine::CanvasGroup>();
            engine::GameObject& button = engine::GameObject::Create("continue_" + name);
            button.GetTransform().SetParent(&root.GetTransform());
            p.ContinueButton = &button;
            positions.push_back(p);
        }
        // Taken before the vector is moved into the dialog, since its elements can't be relied on
        // afterwards. The indices follow the loop order, left then right.
        advisors = {positions[0].AdvisorTweener.Get(), positions[1].AdvisorTweener.Get()};
        bubbles = {positions[0].DialogTweener.Get(), positions[1].DialogTweener.Get()};
        buttons = {positions[0].ContinueButton.Get(), positions[1].ContinueButton.Get()};
        groups = {positions[0].DialogGroup.Get(), positions[1].DialogGroup.Get()};
        dialog->SetAdvisorPositions(std::move(positions));
        engine::GameObject& overlay = engine::GameObject::Create("overlay");
        overlay.GetTransform().SetParent(&root.GetTransform());
        overlayTweener = &Fade(overlay, 0.25f);
        overlayImage = overlay.GetComponent<engine::Image>();
        dialog->SetOverlay(overlayImage, overlayTweener);
        // Comes after the positions and the overlay are set, so the dialog starts with all its
        // parts in place; the first test expects it to be inactive from here on.
        dialog->Initialize();
    }

    static ILocalizedStringPtr Text(std::string text) { return std::make_shared<RawLiteralString>(std::move(text)); }
    // No text at all reads as an empty string, so tests can compare directly while the bubble has
    // nothing in it.
    std::string Shown() const {
        auto text = dialog->ShownText();
        return text ? text->Translate() : "";
    }
    // Asks for both the overlay and the continue button. The callback only counts, so a test can
    // tell a tap that merely completed the entrance (0) from one that continued (1).
    void Show(std::string text, Side side) {
        dialog->Show(Text(std::move(text)), side, true, true, [this] { ++continued; });
    }
    // Steps until the dialog is fully shown (at most 2 s).
    void Settle() {
        // Checks before stepping, so a dialog already shown costs no frame. Running out of steps
        // is not reported here; the expectations after the call have to catch it. A full entrance
        // takes about 0.75 s, or 15 of the 40 frames.
        for (int i = 0; i < 40 && !(dialog->IsAdvisorShowing() && dialog->IsDialogShowing()); ++i) harness.Step(1, Frame);
    }
    bool Active() const { return dialog->GetGameObject().ActiveSelf(); }

    // Constructed with the fixture, so it exists before SetUp creates the first object.
    engine::testing::Harness harness;
    TutorialDialog* dialog = nullptr;
    std::vector<tweening::Tweener*> advisors, bubbles;
    std::vector<engine::GameObject*> buttons;
    std::vector<engine::CanvasGroup*> groups;
    tweening::Tweener* overlayTweener = nullptr;
    engine::Image* overlayImage = nullptr;
    int continued = 0;
};

TEST_F(TutorialDialogTest, EntersAdvisorThenBubbleWithOverlayAndContinueButton) {
    EXPECT_FALSE(Active());
    Show("welcome", Side::Left);
    EXPECT_TRUE(Active());
    EXPECT_TRUE(advisors[0]->IsPlaying());
    EXPECT_FALSE(bubbles[0]->IsPlaying());
    EXPECT_TRUE(overlayImage->RaycastTarget());
    EXPECT_TRUE(buttons[0]->ActiveSelf());
    // The text is held back until the bubble opens, so nothing can be read while the advisor is
    // still moving.
    EXPECT_EQ(Shown(), "");
    harness.Step(11, Frame);  // the advisor has arrived: the bubble opens with the text
    EXPECT_TRUE(dialog->IsAdvisorShowing());
    EXPECT_TRUE(bubbles[0]->IsPlaying());
    EXPECT_EQ(Shown(), "welcome");
    Settle();
    EXPECT_TRUE(dialog->IsDialogShowing());
    EXPECT_TRUE(dialog->IsOverlayShowing());
}

// A tap while the advisor or the bubble is still coming in only completes the entrance; the next
// tap hides the dialog and runs the callback once.
TEST_F(TutorialDialogTest, ContinueDuringTheEntranceCompletesItFirst) {
    struct Case {
        const char* name;
        int framesBeforeTap;
    };
    // At 3 frames (0.15 s) the advisor is still within its 0.5 s. At 12 frames (0.6 s) it has
    // arrived and the bubble is partway through its 0.25 s. The second case reuses the dialog that
    // the first one hid, so it also covers showing it again.
    for (const Case& c : {Case{"advisor coming in", 3}, Case{"bubble coming in", 12}}) {
        Show("welcome", Side::Left);
        harness.Step(c.framesBeforeTap, Frame);
        dialog->OnContinueClicked();
        EXPECT_TRUE(dialog->IsAdvisorShowing()) << c.name;
        EXPECT_TRUE(dialog->IsDialogShowing()) << c.name;
        EXPECT_FALSE(advisors[0]->IsPlaying()) << c.name;
        EXPECT_EQ(Shown(), "welcome") << c.name;
        EXPECT_EQ(continued, 0) << c.name;

        dialog->OnContinueClicked();
        EXPECT_EQ(continued, 1) << c.name;
        // Leaving is the entrance tween played backwards, so playing alone would not tell the two
        // directions apart.
        EXPECT_TRUE(advisors[0]->IsPlaying() && advisors[0]->IsPlaybackReversed()) << c.name;
        // One second outlasts the advisor's 0.5 s and the bubble's 0.25 s even if they run one
        // after the other.
        harness.Step(20, Frame);
        EXPECT_FALSE(Active()) << c.name;
        EXPECT_FALSE(dialog->IsAdvisorShowing()) << c.name;
        // Hidden, the callback is forgotten: a stray tap runs nothing.
        dialog->OnContinueClicked();
        EXPECT_EQ(continued, 1) << c.name;
        // The next case expects zero after its first tap.
        continued = 0;
    }
}

TEST_F(TutorialDialogTest, ANewTextOnTheSameSideClosesAndReopensTheBubble) {
    Show("first", Side::Left);
    Settle();
    Show("second", Side::Left);
    // With the side unchanged only the bubble is replayed; the advisor stays where it stands.
    EXPECT_TRUE(bubbles[0]->IsPlaying() && bubbles[0]->IsPlaybackReversed());
    EXPECT_FALSE(advisors[0]->IsPlaying());
    // The old text stays until the bubble has closed, so the words never change in a visible
    // bubble.
    EXPECT_EQ(Shown(), "first");
    harness.Step(6, Frame);  // closed, and opening again with the new text
    EXPECT_EQ(Shown(), "second");
    EXPECT_TRUE(bubbles[0]->IsPlaying() && !bubbles[0]->IsPlaybackReversed());
    Settle();
    EXPECT_EQ(dialog->CurrentSide(), Side::Left);
    EXPECT_TRUE(dialog->IsAdvisorShowing());
    EXPECT_FALSE(advisors[0]->IsPlaying());
}

TEST_F(TutorialDialogTest, ANewTextOnTheOtherSideMovesTheAdvisorFirst) {
    Show("first", Side::Left);
    Settle();
    Show("second", Side::Right);
    EXPECT_TRUE(advisors[0]->IsPlaying() && advisors[0]->IsPlaybackReversed());
    // The side switches only once the old advisor is gone, so during the exit it still names the
    // one on screen.
    EXPECT_EQ(dialog->CurrentSide(), Side::Left);
    harness.Step(11, Frame);  // the left advisor has left; the right one enters
    EXPECT_EQ(dialog->CurrentSide(), Side::Right);
    EXPECT_TRUE(advisors[1]->IsPlaying() && !advisors[1]->IsPlaybackReversed());
    EXPECT_FALSE(dialog->IsDialogShowing());
    // The first text is gone and the second waits for the right advisor to arrive, so there is a
    // stretch with no text.
    EXPECT_EQ(Shown(), "");
    Settle();
    EXPECT_EQ(Shown(), "second");
    EXPECT_TRUE(dialog->IsDialogShowing());
    // An advisor that has left is deactivated, not just faded to zero alpha.
    EXPECT_FALSE(advisors[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(advisors[1]->GetGameObject().ActiveSelf());
}

TEST_F(TutorialDialogTest, WithoutOverlayNothingCatchesTouchesAndHideWithoutCallbackOnlyHides) {
    // The null callback is part of the case: continuing must still hide the dialog when there is
    // nothing to run.
    dialog->Show(Text("plain"), Side::Right, false, false, nullptr);
    EXPECT_FALSE(overlayImage->RaycastTarget());
    EXPECT_FALSE(buttons[1]->ActiveSelf());
    Settle();
    EXPECT_FALSE(dialog->IsOverlayShowing());
    // The button is inactive here, so the handler is called directly.
    dialog->OnContinueClicked();
    harness.Step(20, Frame);
    EXPECT_FALSE(Active());
    EXPECT_EQ(continued, 0);
}

// The bubble (with its continue button) takes touches while it comes in and stands, never on its way
// out: a bubble fading or walking away lets a tap through to what it uncovers.
TEST_F(TutorialDialogTest, TheBubbleLetsTouchesThroughOnlyOnItsWayOut) {
    Show("first", Side::Right);
    harness.Step(3, Frame);
    EXPECT_TRUE(groups[1]->BlocksRaycasts()) << "advisor coming in";
    Settle();
    EXPECT_TRUE(groups[1]->BlocksRaycasts()) << "shown";
    Show("second", Side::Right);
    // Checked without a step: blocking ends in the call itself, not when the fade finishes.
    EXPECT_FALSE(groups[1]->BlocksRaycasts()) << "closing for the next text";
    harness.Step(6, Frame);
    // Stops the test if the bubble has not reopened yet, because the next check would then
    // describe the wrong phase.
    ASSERT_EQ(Shown(), "second");
    EXPECT_TRUE(groups[1]->BlocksRaycasts()) << "opening with the next text";
    Settle();
    dialog->Hide();
    // 0.15 s into the exit, early enough that the dialog is still active and the check sees it on
    // its way out.
    harness.Step(3, Frame);
    ASSERT_TRUE(Active());
    EXPECT_FALSE(groups[1]->BlocksRaycasts()) << "walking out";
    harness.Step(20, Frame);
    ASSERT_FALSE(Active());
    // The exit turned blocking off, so a fresh show has to turn it on again or the continue button
    // would miss its taps.
    Show("third", Side::Right);
    EXPECT_TRUE(groups[1]->BlocksRaycasts()) << "back again";
    Settle();
    // Continuing must release touches at once too, just as closing for a new text does.
    dialog->OnContinueClicked();
    EXPECT_FALSE(groups[1]->BlocksRaycasts()) << "continued";
}

}  // namespace
}  // namespace kor
