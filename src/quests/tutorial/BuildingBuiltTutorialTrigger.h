// The number of buildings changed: tutorials that wait for a city of some size may begin.
#pragma once

#include <cstdint>
#include <string_view>

#include "economy/state/StateValue.h"
#include "quests/tutorial/TutorialTrigger.h"

namespace kor {

class GameStats;

class BuildingBuiltTutorialTrigger final : public TutorialTrigger {
public:
    // The gameStats is not owned; without one the trigger never fires.
    BuildingBuiltTutorialTrigger(TutorialManager& tutorialManager, GameStats* gameStats);
    ~BuildingBuiltTutorialTrigger() override;

    bool CanStart() const override;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void OnEvent(std::string_view key, const StateValue& oldValue, const StateValue& newValue);

    GameStats* _collaborator;  // not owned, may be none
};

}  // namespace kor
