/*
 * Shows either a text or a pointer for the tutorial's current state, and passes continued texts,
 * island changes and land unlocks back to the tutorial. TextKey decides between the two: a state
 * with a key gets the dialog, the others get a target on the island or in the purchase popup. The
 * subscription to the unlocks follows the shown island and is dropped in Deinitialize.
 */
#include "quests/tutorial/views/ExpansionTutorialView.h"

#include "islands/ExpansionBlock.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/expansions/BuyExpansionPopup.h"
#include "islands/tiles/BuySign.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/ExpansionTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

namespace {
using State = ExpansionTutorial::TutorialState;
using UnlockedHandler = Callback<void(ExpansionBlock&)>;

// Null means that the state has no text, which sends Show on to the pointer.
const char* TextKey(State state) {
    switch (state) {
        case State::IntroText1: return "tutorial.expansion_1";
        case State::IntroText2: return "tutorial.expansion_2";
        case State::IntroText3: return "tutorial.show_you";
        case State::IntroText4: return "tutorial.expansion_3";
        case State::FinishText: return "tutorial.well_done";
        default: return nullptr;
    }
}
}  // namespace

void ExpansionTutorialView::Deinitialize() {
    Unsubscribe();
    TutorialView::Deinitialize();
}

ExpansionTutorial* ExpansionTutorialView::Tutorial() const { return static_cast<ExpansionTutorial*>(GetTutorial()); }

bool ExpansionTutorialView::CanShow() const {
    if (!TutorialView::CanShow() || !CanShowOnIsland()) return false;
    const PopupManagerView* popups = Popups();
    // Buying needs the purchase popup on top, so without a popup manager it cannot show; all other
    // states need a screen free of popups.
    if (Tutorial()->State() == State::BuyExpansion)
        return popups != nullptr && dynamic_cast<BuyExpansionPopup*>(popups->TopPopup()) != nullptr;
    return popups == nullptr || !popups->IsShowingPopup();
}

void ExpansionTutorialView::Show() {
    ExpansionTutorial* tutorial = Tutorial();
    const State state = tutorial->State();
    if (const char* key = TextKey(state)) {
        // The callback keeps the tutorial's plain pointer, so the tutorial has to live as long as
        // this text can be continued.
        if (TutorialDialog* dialog = Dialog())
            dialog->Show(Localization::Key(key), TutorialDialog::AdvisorPositionType::Right, true, true,
                         [tutorial] { tutorial->TextDismissed(); });
        return;
    }
    if (state == State::OpenExpansion) {
        ExpansionBlock* block = tutorial->Block();
        // Without a block, or while the block has no sign, nothing is pointed at.
        if (BuySign* sign = block != nullptr ? block->BuySign() : nullptr) PointAtIslandTile(*sign);
    } else if (state == State::BuyExpansion) {
        BuyExpansionPopup* popup = _buyExpansionPopup.Get();
        if (TutorialPointer* pointer = Pointer(); pointer != nullptr && popup != nullptr)
            pointer->Show(this, popup->BuyWithGoldMaskTransform(), 0, true);
    }
}

void ExpansionTutorialView::Hide() {
    TutorialView::Hide();
    // The step at the buy sign holds the camera; without this it would stay held after the view is
    // gone.
    ReleaseIslandCamera();
}

void ExpansionTutorialView::OnIslandChanged(IsometricIsland* isometricIsland) {
    TutorialView::OnIslandChanged(isometricIsland);
    // Leaves the old island's land before joining the new one, so an unlock there no longer moves
    // this tutorial on.
    Unsubscribe();
    if (KorExpansions* expansions = isometricIsland != nullptr ? isometricIsland->Expansions() : nullptr) {
        expansions->ExpansionUnlockedEvent += UnlockedHandler::Bind(this, &ExpansionTutorialView::OnExpansionUnlocked);
        _subscribedExpansions = expansions;
    }
    if (ExpansionTutorial* tutorial = Tutorial()) tutorial->OnIslandChanged(isometricIsland);
}

void ExpansionTutorialView::Unsubscribe() {
    if (KorExpansions* expansions = _subscribedExpansions.Get())
        expansions->ExpansionUnlockedEvent -= UnlockedHandler::Bind(this, &ExpansionTutorialView::OnExpansionUnlocked);
    _subscribedExpansions = nullptr;
}

// The block is not compared with the tutorial's own: any unlock on the shown island is reported.
void ExpansionTutorialView::OnExpansionUnlocked(ExpansionBlock& /*block*/) {
    if (ExpansionTutorial* tutorial = Tutorial()) tutorial->ExpansionUnlocked();
}

}  // namespace kor
