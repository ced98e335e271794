// A change of the cranes in use: fires once no more than `diff` cranes are free.
#pragma once

#include <cstdint>
#include <string_view>

#include "quests/tutorial/TutorialTrigger.h"

namespace kor {

class CraneManager;

class BuildCountTutorialTrigger final : public TutorialTrigger {
public:
    // The craneManager is not owned; without one the trigger never fires.
    BuildCountTutorialTrigger(TutorialManager& tutorialManager, CraneManager* craneManager, std::int32_t diff);
    ~BuildCountTutorialTrigger() override;

    bool CanStart() const override;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void OnEvent(std::int32_t used, std::int32_t total);

    CraneManager* _collaborator;  // not owned, may be none
    std::int32_t _diff;
};

}  // namespace kor
