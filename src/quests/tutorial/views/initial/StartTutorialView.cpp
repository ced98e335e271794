/*
 * Picks the text for the tutorial's current state and hands the dialog a callback that reports it
 * as read. When the tutorial then raises its state change, the base class calls Show again, which
 * looks up the next text.
 */
#include "quests/tutorial/views/initial/StartTutorialView.h"

#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/initial/StartTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"

namespace kor {

bool StartTutorialView::CanShow() const {
    const PopupManagerView* popups = Popups();
    return TutorialView::CanShow() && (popups == nullptr || !popups->IsShowingPopup()) && CanShowOnIsland();
}

void StartTutorialView::Show() {
    auto* tutorial = dynamic_cast<StartTutorial*>(GetTutorial());
    TutorialDialog* dialog = Dialog();
    if (tutorial == nullptr || dialog == nullptr) return;
    const char* key = nullptr;
    switch (tutorial->State()) {
        case StartTutorial::TutorialState::WelcomeText: key = WelcomeTextKey; break;
        case StartTutorial::TutorialState::BuildCityText: key = BuildCityTextKey; break;
        case StartTutorial::TutorialState::LetsGoText: key = LetsGoTextKey; break;
        // Any other state has no text, so the dialog is left as it is.
        default: return;
    }
    // The callback keeps the raw tutorial pointer, so the tutorial must outlive the displayed
    // text.
    dialog->Show(Localization::Key(key), TutorialDialog::AdvisorPositionType::Right, true, true,
                 [tutorial] { tutorial->TextShown(); });
}

}  // namespace kor
