/*
 * Shows a single text when the builds under way have reached the number of cranes, and finishes
 * once that text is continued.
 */
#include "quests/tutorial/InsufficientCranesTutorial.h"

#include "buildings/cranes/CraneManager.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor {

InsufficientCranesTutorial::InsufficientCranesTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                                       IslandsManager* islandsManager, PopupManager* popupManager,
                                                       WorldMap* worldMap, CraneManager* craneManager)
    : IslandTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap),
      _craneManager(craneManager) {}

bool InsufficientCranesTutorial::CanBegin() const {
    // With a maximum of 2, two current builds pass and one does not; a count above the maximum
    // passes as well.
    return IslandTutorial::CanBegin() && Manager().InitialTutorialFinished() && _craneManager != nullptr &&
           _craneManager->CurrentBuildCount() >= _craneManager->MaxBuildCount();
}

void InsufficientCranesTutorial::Begin() {
    IslandTutorial::Begin();
    SetState(TutorialState::InsufficientCranesText);
}

void InsufficientCranesTutorial::TextShown() {
    if (_state == TutorialState::InsufficientCranesText) {
        Finish();
    } else {
        SetState(TutorialState::InsufficientCranesText);
    }
}

// The step is stored before it is reported, so whoever reacts to StateChanged already reads the
// new one from State().
void InsufficientCranesTutorial::SetState(TutorialState state) {
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

}  // namespace kor
