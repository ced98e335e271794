/*
 * Tries to start its tutorial whenever the crane manager reports a changed build count; the
 * reported numbers are ignored, as CanStart reads them from the manager.
 */
#include "quests/tutorial/BuildCountTutorialTrigger.h"

#include "buildings/cranes/CraneManager.h"

namespace kor {

BuildCountTutorialTrigger::BuildCountTutorialTrigger(TutorialManager& tutorialManager, CraneManager* craneManager, std::int32_t diff)
    : TutorialTrigger(tutorialManager), _collaborator(craneManager), _diff(diff) {}

// Disable must run here: in the base destructor the virtual DisableImpl would no longer reach this
// class.
BuildCountTutorialTrigger::~BuildCountTutorialTrigger() { Disable(); }

// With a maximum of 5, 4 in use and _diff 1, one crane is free and 1 <= 1 holds.
bool BuildCountTutorialTrigger::CanStart() const { return _collaborator != nullptr && _collaborator->MaxBuildCount() - _collaborator->CurrentBuildCount() <= _diff; }

void BuildCountTutorialTrigger::EnableImpl() {
    if (_collaborator != nullptr) _collaborator->BuildCountChangedEvent += CraneManager::BuildCountChangedEventHandler::Bind(this, &BuildCountTutorialTrigger::OnEvent);
}

void BuildCountTutorialTrigger::DisableImpl() {
    if (_collaborator != nullptr) _collaborator->BuildCountChangedEvent -= CraneManager::BuildCountChangedEventHandler::Bind(this, &BuildCountTutorialTrigger::OnEvent);
}

void BuildCountTutorialTrigger::OnEvent(std::int32_t /*used*/, std::int32_t /*total*/) { TryStartTutorial(); }

}  // namespace kor
