/*
 * Turns the game state's level-up event into a request to start a tutorial; the level itself is
 * ignored.
 */
#include "quests/tutorial/LevelUpTutorialTrigger.h"

#include "economy/state/GameState.h"

namespace kor {

LevelUpTutorialTrigger::LevelUpTutorialTrigger(TutorialManager& tutorialManager, GameState* gameState)
    : TutorialTrigger(tutorialManager), _collaborator(gameState) {}

// Disabled here, not left to the base destructor, where a virtual call would no longer reach this
// class's DisableImpl.
LevelUpTutorialTrigger::~LevelUpTutorialTrigger() { Disable(); }

bool LevelUpTutorialTrigger::CanStart() const { return true; }

void LevelUpTutorialTrigger::EnableImpl() {
    if (_collaborator != nullptr) _collaborator->VisuallyLevelledUpEvent += GameState::VisuallyLevelledUpEventHandler::Bind(this, &LevelUpTutorialTrigger::OnEvent);
}

void LevelUpTutorialTrigger::DisableImpl() {
    // Binds the same object and method as EnableImpl, so that the removal matches.
    if (_collaborator != nullptr) _collaborator->VisuallyLevelledUpEvent -= GameState::VisuallyLevelledUpEventHandler::Bind(this, &LevelUpTutorialTrigger::OnEvent);
}

void LevelUpTutorialTrigger::OnEvent(std::int32_t /*level*/) { TryStartTutorial(); }

}  // namespace kor
