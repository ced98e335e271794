// The common model of the tutorials that have the player build one building through the shop: open
// the shop, pick the tab, pick the first building, confirm it in the building popup, place it and
// confirm the placement. Its view tells it what the shop and the builder do; it follows the popups
// itself. The step lives in memory only.
#pragma once

#include <cstdint>

#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class BuildingTutorial : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        OpenShop = 1,
        SelectTab = 2,
        SelectBuilding = 3,
        ConfirmBuilding = 4,
        ConfirmBuild = 5,
    };

    using IslandTutorial::IslandTutorial;

    bool CanQuit() const override { return true; }
    void Begin() override;
    void OnPopupOpened(const PopupRequestPtr& request) override;
    void OnPopupClosed(const PopupRequestPtr& request, bool instant) override;

    TutorialState State() const { return _state; }
    // Goes through CanChangeState; an accepted step is reported even when it is the current one.
    void SetState(TutorialState state);
    // From the last step (the placement being confirmed) only back to the start, and only once the
    // builder has stopped: closing the confirmation while still placing keeps the step.
    bool CanChangeState(TutorialState newState) const;
    bool IsBuilding() const { return _isBuilding; }

    // The shop finished opening (or its tab changed): on the wanted tab or another.
    void ShopPopupOpened(bool correctTab);
    void StartBuilding();
    // The builder stopped: done when a building of the wanted kind stands on the island.
    void StopBuilding(bool hasBuiltBuildingOfType);

private:
    TutorialState _state = TutorialState::None;
    bool _isBuilding = false;
};

}  // namespace kor
