// Something in the game that may have made a tutorial able to begin: while enabled, it listens to
// one event of a collaborator and asks the manager to look through its table again. Enabling twice
// subscribes once.
#pragma once

#include "quests/tutorial/TutorialType.h"

namespace kor {

class TutorialManager;

class TutorialTrigger {
public:
    explicit TutorialTrigger(TutorialManager& tutorialManager) : _tutorialManager(&tutorialManager) {}
    virtual ~TutorialTrigger() = default;
    TutorialTrigger(const TutorialTrigger&) = delete;
    TutorialTrigger& operator=(const TutorialTrigger&) = delete;

    virtual bool CanStart() const = 0;

    void Enable();
    void Disable();
    bool IsEnabled() const { return _enabled; }

protected:
    virtual void EnableImpl() = 0;
    virtual void DisableImpl() = 0;

    // Only if CanStart: the manager tries its whole table (or only tutorials of `type`).
    void TryStartTutorial();
    void TryStartTutorial(TutorialType type);

private:
    TutorialManager* _tutorialManager;  // not owned
    bool _enabled = false;
};

}  // namespace kor
