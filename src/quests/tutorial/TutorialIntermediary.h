// The go-between for managers built before the tutorial manager: they ask it whether a tutorial runs
// or the initial tutorial is done and hear the tutorial events through it, without knowing the
// manager. The game makes it first and hands it the manager once that exists.
#pragma once

#include "foundation/messaging/Event.h"

namespace kor {

class Tutorial;
class TutorialManager;

class TutorialIntermediary {
public:
    TutorialIntermediary() = default;
    ~TutorialIntermediary();
    TutorialIntermediary(const TutorialIntermediary&) = delete;
    TutorialIntermediary& operator=(const TutorialIntermediary&) = delete;

    // Moves the forwarding subscriptions to `tutorialManager` (not owned; none only detaches).
    void SetTutorialManager(TutorialManager* tutorialManager);

    bool InitialTutorialFinished() const;
    bool HasActiveTutorial() const;

    Event<void(Tutorial& tutorial)> TutorialStartedEvent;
    Event<void(Tutorial& tutorial)> TutorialStoppedEvent;
    Event<void(Tutorial& tutorial)> TutorialFinishedEvent;

private:
    void OnStarted(Tutorial& tutorial) { TutorialStartedEvent.Invoke(tutorial); }
    void OnStopped(Tutorial& tutorial) { TutorialStoppedEvent.Invoke(tutorial); }
    void OnFinished(Tutorial& tutorial) { TutorialFinishedEvent.Invoke(tutorial); }

    TutorialManager* _tutorialManager = nullptr;  // not owned
};

}  // namespace kor
