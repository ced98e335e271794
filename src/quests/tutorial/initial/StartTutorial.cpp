/*
 * Moves through the texts by switching on the stored state; SetState stores the new one before it
 * reports it through StateChanged, and a continue outside the three texts starts again at the
 * first.
 */
#include "quests/tutorial/initial/StartTutorial.h"

namespace kor {

void StartTutorial::Begin() {
    IslandTutorial::Begin();
    SetState(TutorialState::WelcomeText);
}

void StartTutorial::TextShown() {
    switch (_state) {
        case TutorialState::WelcomeText: SetState(TutorialState::BuildCityText); break;
        case TutorialState::BuildCityText: SetState(TutorialState::LetsGoText); break;
        case TutorialState::LetsGoText: Finish(); break;
        default: SetState(TutorialState::WelcomeText); break;
    }
}

void StartTutorial::SetState(TutorialState state) {
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

}  // namespace kor
