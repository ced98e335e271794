/*
 * Passes the tutorial manager's three events on to its own listeners and answers questions on the
 * manager's behalf. Subscriptions are made and dropped only in SetTutorialManager, so listeners
 * here stay subscribed when the manager behind them changes. Without a manager both questions are
 * answered with false.
 */
#include "quests/tutorial/TutorialIntermediary.h"

#include "quests/tutorial/TutorialManager.h"

namespace kor {

using Handler = TutorialManager::TutorialEventHandler;

// Detaches from the manager, which must therefore still exist here or have been replaced by none
// earlier.
TutorialIntermediary::~TutorialIntermediary() { SetTutorialManager(nullptr); }

void TutorialIntermediary::SetTutorialManager(TutorialManager* tutorialManager) {
    // The old subscriptions go first, so passing the same manager again still leaves one of each.
    if (_tutorialManager != nullptr) {
        _tutorialManager->TutorialStartedEvent -= Handler::Bind(this, &TutorialIntermediary::OnStarted);
        _tutorialManager->TutorialStoppedEvent -= Handler::Bind(this, &TutorialIntermediary::OnStopped);
        _tutorialManager->TutorialFinishedEvent -= Handler::Bind(this, &TutorialIntermediary::OnFinished);
    }
    _tutorialManager = tutorialManager;
    if (_tutorialManager != nullptr) {
        _tutorialManager->TutorialStartedEvent += Handler::Bind(this, &TutorialIntermediary::OnStarted);
        _tutorialManager->TutorialStoppedEvent += Handler::Bind(this, &TutorialIntermediary::OnStopped);
        _tutorialManager->TutorialFinishedEvent += Handler::Bind(this, &TutorialIntermediary::OnFinished);
    }
}

bool TutorialIntermediary::InitialTutorialFinished() const {
    return _tutorialManager != nullptr && _tutorialManager->InitialTutorialFinished();
}

bool TutorialIntermediary::HasActiveTutorial() const {
    return _tutorialManager != nullptr && _tutorialManager->ActiveTutorial() != nullptr;
}

}  // namespace kor
