/*
 * Asks for a tutorial start when the openable chests change and at least one can be opened. The
 * event carries no data, so the handler queries the chest source again through CanStart.
 */
#include "quests/tutorial/TreasureChestAvailableTutorialTrigger.h"

#include "quests/tutorial/ITreasureChestTutorialSource.h"

namespace kor {

TreasureChestAvailableTutorialTrigger::TreasureChestAvailableTutorialTrigger(TutorialManager& tutorialManager,
                                                                             ITreasureChestTutorialSource* chests)
    : TutorialTrigger(tutorialManager), _collaborator(chests) {}

// The subscription binds this object, so it has to go while this class still exists: from a base
// destructor a virtual call would no longer reach this DisableImpl.
TreasureChestAvailableTutorialTrigger::~TreasureChestAvailableTutorialTrigger() { Disable(); }

bool TreasureChestAvailableTutorialTrigger::CanStart() const {
    return _collaborator != nullptr && _collaborator->HasOpenableChest();
}

void TreasureChestAvailableTutorialTrigger::EnableImpl() {
    if (_collaborator != nullptr)
        _collaborator->ChestOpenableChangedEvent() += Callback<void()>::Bind(this, &TreasureChestAvailableTutorialTrigger::OnEvent);
}

void TreasureChestAvailableTutorialTrigger::DisableImpl() {
    if (_collaborator != nullptr)
        _collaborator->ChestOpenableChangedEvent() -= Callback<void()>::Bind(this, &TreasureChestAvailableTutorialTrigger::OnEvent);
}

void TreasureChestAvailableTutorialTrigger::OnEvent() {
    if (CanStart()) TryStartTutorial();
}

}  // namespace kor
