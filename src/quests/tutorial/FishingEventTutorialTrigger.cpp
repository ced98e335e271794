/*
 * Listens to the fishing event's quest start while enabled and answers each one by trying to start
 * the fishing tutorial.
 */
#include "quests/tutorial/FishingEventTutorialTrigger.h"

#include "quests/tutorial/IFishingEventTutorialSource.h"

namespace kor {

FishingEventTutorialTrigger::FishingEventTutorialTrigger(TutorialManager& tutorialManager,
                                                         IFishingEventTutorialSource* fishingEvent)
    : TutorialTrigger(tutorialManager), _collaborator(fishingEvent) {}

// Disabled here and not left to the base class: once this destructor has run, a virtual call no
// longer reaches this class's DisableImpl.
FishingEventTutorialTrigger::~FishingEventTutorialTrigger() { Disable(); }

bool FishingEventTutorialTrigger::CanStart() const {
    return _collaborator != nullptr && _collaborator->HasActiveFishingQuest();
}

void FishingEventTutorialTrigger::EnableImpl() {
    if (_collaborator != nullptr)
        _collaborator->QuestStartedEvent() += Callback<void()>::Bind(this, &FishingEventTutorialTrigger::OnEvent);
}

// Binds the same object and method as EnableImpl, so that the removal names the handler added
// there.
void FishingEventTutorialTrigger::DisableImpl() {
    if (_collaborator != nullptr)
        _collaborator->QuestStartedEvent() -= Callback<void()>::Bind(this, &FishingEventTutorialTrigger::OnEvent);
}

void FishingEventTutorialTrigger::OnEvent() { TryStartTutorial(TutorialType::FishingEvent); }

}  // namespace kor
