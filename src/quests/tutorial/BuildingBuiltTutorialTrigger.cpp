/*
 * Tries to start its tutorial when the building count changes, picking that key out of the value
 * changes the statistics report.
 */
#include "quests/tutorial/BuildingBuiltTutorialTrigger.h"

#include "economy/statistics/GameStats.h"

namespace kor {

BuildingBuiltTutorialTrigger::BuildingBuiltTutorialTrigger(TutorialManager& tutorialManager, GameStats* gameStats)
    : TutorialTrigger(tutorialManager), _collaborator(gameStats) {}

// Unsubscribes while DisableImpl can still be reached; the base destructor would come too late for
// this override.
BuildingBuiltTutorialTrigger::~BuildingBuiltTutorialTrigger() { Disable(); }

// No condition of its own: the size of the city is for the waiting tutorial to check.
bool BuildingBuiltTutorialTrigger::CanStart() const { return true; }

void BuildingBuiltTutorialTrigger::EnableImpl() {
    if (_collaborator != nullptr) _collaborator->ValueChangedEvent += Callback<void(std::string_view, const StateValue&, const StateValue&)>::Bind(this, &BuildingBuiltTutorialTrigger::OnEvent);
}

void BuildingBuiltTutorialTrigger::DisableImpl() {
    if (_collaborator != nullptr) _collaborator->ValueChangedEvent -= Callback<void(std::string_view, const StateValue&, const StateValue&)>::Bind(this, &BuildingBuiltTutorialTrigger::OnEvent);
}

void BuildingBuiltTutorialTrigger::OnEvent(std::string_view key, const StateValue& /*oldValue*/, const StateValue& /*newValue*/) { if (key == GameStats::NumberOfBuildingsKey) TryStartTutorial(); }

}  // namespace kor
