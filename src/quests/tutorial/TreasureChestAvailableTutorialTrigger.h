// The openable chests changed and a chest can be opened now.
#pragma once

#include "quests/tutorial/TutorialTrigger.h"

namespace kor {

class ITreasureChestTutorialSource;

class TreasureChestAvailableTutorialTrigger final : public TutorialTrigger {
public:
    // The chests are not owned; without them the trigger never fires.
    TreasureChestAvailableTutorialTrigger(TutorialManager& tutorialManager, ITreasureChestTutorialSource* chests);
    ~TreasureChestAvailableTutorialTrigger() override;

    bool CanStart() const override;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void OnEvent();

    ITreasureChestTutorialSource* _collaborator;  // not owned, may be none
};

}  // namespace kor
