/*
 * Turns a collaborator's event into a request to the tutorial manager. Enable and Disable guard
 * the subclass hooks with one flag, so subscriptions stay paired, and an event handler calls
 * TryStartTutorial, which asks CanStart again at that moment.
 */
#include "quests/tutorial/TutorialTrigger.h"

#include "quests/tutorial/TutorialManager.h"

namespace kor {

void TutorialTrigger::Enable() {
    if (_enabled) return;
    EnableImpl();
    _enabled = true;
}

// Does nothing when not enabled, so a subclass destructor may call it at any time. It has to be
// called there: by the time the base destructor runs, the subclass's DisableImpl can no longer be
// reached.
void TutorialTrigger::Disable() {
    if (!_enabled) return;
    DisableImpl();
    _enabled = false;
}

void TutorialTrigger::TryStartTutorial() {
    if (CanStart()) _tutorialManager->TryStartTutorial();
}

void TutorialTrigger::TryStartTutorial(TutorialType type) {
    if (CanStart()) _tutorialManager->TryStartTutorial(type);
}

}  // namespace kor
