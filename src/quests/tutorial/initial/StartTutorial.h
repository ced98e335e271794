// The welcome of a new game: three texts in a row, each continued by the player; continuing the
// third completes the tutorial.
#pragma once

#include <cstdint>

#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class StartTutorial final : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t { None = 0, WelcomeText = 1, BuildCityText = 2, LetsGoText = 3 };

    using IslandTutorial::IslandTutorial;

    TutorialType GetTutorialType() const override { return TutorialType::Start; }
    bool CanQuit() const override { return true; }
    void Begin() override;

    TutorialState State() const { return _state; }
    // The shown text was continued: the next text, or done after the third.
    void TextShown();

private:
    void SetState(TutorialState state);

    TutorialState _state = TutorialState::None;
};

}  // namespace kor
