// The player's level went up on screen; features unlocked by level may now be taught.
#pragma once

#include <cstdint>
#include <string_view>

#include "quests/tutorial/TutorialTrigger.h"

namespace kor {

class GameState;

class LevelUpTutorialTrigger final : public TutorialTrigger {
public:
    // The gameState is not owned; without one the trigger never fires.
    LevelUpTutorialTrigger(TutorialManager& tutorialManager, GameState* gameState);
    ~LevelUpTutorialTrigger() override;

    bool CanStart() const override;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void OnEvent(std::int32_t level);

    GameState* _collaborator;  // not owned, may be none
};

}  // namespace kor
