// The fishing event's quest started: the fishing tutorial (and only it) may begin.
#pragma once

#include "quests/tutorial/TutorialTrigger.h"

namespace kor {

class IFishingEventTutorialSource;

class FishingEventTutorialTrigger final : public TutorialTrigger {
public:
    // The fishing event is not owned; without it the trigger never fires.
    FishingEventTutorialTrigger(TutorialManager& tutorialManager, IFishingEventTutorialSource* fishingEvent);
    ~FishingEventTutorialTrigger() override;

    bool CanStart() const override;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void OnEvent();

    IFishingEventTutorialSource* _collaborator;  // not owned, may be none
};

}  // namespace kor
