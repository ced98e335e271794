/*
 * Follows the player from the shop to a confirmed building. Popups and the shop view propose
 * states, SetState filters them, and StartBuilding and StopBuilding bracket the placement;
 * StopBuilding then finishes the tutorial or sends it back to OpenShop.
 */
#include "quests/tutorial/initial/BuildingTutorial.h"

#include "buildings/confirm/BuildConfirmPopupRequest.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void BuildingTutorial::Begin() {
    IslandTutorial::Begin();
    SetState(TutorialState::OpenShop);
}

// ConfirmBuild is the one guarded state: it gives way to None, or to OpenShop when no placement is
// under way. A popup closing during placement therefore cannot throw the player back to the shop
// step.
bool BuildingTutorial::CanChangeState(TutorialState newState) const {
    if (_state != TutorialState::ConfirmBuild) return true;
    return newState == TutorialState::None || (newState == TutorialState::OpenShop && !_isBuilding);
}

void BuildingTutorial::SetState(TutorialState state) {
    if (!CanChangeState(state)) return;
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

void BuildingTutorial::ShopPopupOpened(bool correctTab) {
    SetState(correctTab ? TutorialState::SelectBuilding : TutorialState::SelectTab);
}

void BuildingTutorial::StartBuilding() { _isBuilding = true; }

void BuildingTutorial::StopBuilding(bool hasBuiltBuildingOfType) {
    // Cleared before SetState, because CanChangeState would refuse OpenShop from ConfirmBuild
    // while the flag is still set.
    _isBuilding = false;
    if (hasBuiltBuildingOfType) {
        Finish();
    } else {
        SetState(TutorialState::OpenShop);
    }
}

void BuildingTutorial::OnPopupOpened(const PopupRequestPtr& request) {
    // States past ConfirmBuilding ignore popups. Below, the request's class picks the step, and a
    // popup of another kind leaves the state as it is.
    if (request == nullptr || _state > TutorialState::ConfirmBuilding) return;
    if (dynamic_cast<const BuildingPopupRequest*>(request.get()) != nullptr) {
        SetState(TutorialState::ConfirmBuilding);
    } else if (dynamic_cast<const BuildConfirmPopupRequest*>(request.get()) != nullptr) {
        SetState(TutorialState::ConfirmBuild);
    }
}

void BuildingTutorial::OnPopupClosed(const PopupRequestPtr& /*request*/, bool /*instant*/) {
    // When one popup gives way to another, one is still showing and the step is kept; the return
    // to OpenShop waits until none is left.
    if (Popups() != nullptr && !Popups()->IsShowingPopup()) SetState(TutorialState::OpenShop);
}

}  // namespace kor
