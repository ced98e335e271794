/*
 * Shows one advisor text, on the island or on the world map, and tells the tutorial when the
 * player continues it.
 */
#include "quests/tutorial/views/InsufficientCranesTutorialView.h"

#include "localization/Localization.h"
#include "quests/tutorial/InsufficientCranesTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"

namespace kor {

InsufficientCranesTutorial* InsufficientCranesTutorialView::Tutorial() const {
    return static_cast<InsufficientCranesTutorial*>(GetTutorial());
}

bool InsufficientCranesTutorialView::CanShow() const { return TutorialView::CanShow() && CanShowOnIslandAndWorldMap(); }

void InsufficientCranesTutorialView::Show() {
    // CanShow does not look at the step, so it is checked here: in any other step nothing is
    // drawn.
    if (Tutorial()->State() != InsufficientCranesTutorial::TutorialState::InsufficientCranesText) return;
    if (TutorialDialog* dialog = Dialog())
        dialog->Show(Localization::Key("tutorial_insufficient_cranes"), TutorialDialog::AdvisorPositionType::Right, true,
                     true, [this] {
                         // Fetched again on continue, because the tutorial may have ended while
                         // the text was open.
                         if (InsufficientCranesTutorial* tutorial = Tutorial()) tutorial->TextShown();
                     });
}

}  // namespace kor
