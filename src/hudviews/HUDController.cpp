/*
 * Takes the islands manager's current visiting state at the start, then switches the two displays
 * on its started and stopped events until destruction.
 */
#include "hudviews/HUDController.h"

#include "engine/core/GameObject.h"
#include "islands/setup/IslandsManager.h"

namespace kor {

namespace {
using VisitHandler = Callback<void()>;
}

void HUDController::Initialize(IslandsManager& islandsManager) {
    _islandsManager = &islandsManager;
    islandsManager.VisitingStartedEvent.Add(VisitHandler::Bind(this, &HUDController::OnVisitingStarted));
    islandsManager.VisitingStoppedEvent.Add(VisitHandler::Bind(this, &HUDController::OnVisitingStopped));
    ToggleHUD(islandsManager.IsVisiting());
}

void HUDController::ToggleHUD(bool isVisiting) {
    // A missing main display does not keep the visiting one from switching.
    if (HUDView* main = _hudView.Get()) main->GetGameObject().SetActive(!isVisiting);
    VisitingHUDView* visiting = _visitingHudView.Get();
    if (visiting == nullptr) return;
    // SetData therefore runs after the object is activated, and Deactivate after it is switched
    // off.
    visiting->GetGameObject().SetActive(isVisiting);
    if (isVisiting)
        visiting->SetData();
    else
        visiting->Deactivate();
}

void HUDController::OnDestroy() {
    // Without a call to Initialize there is no subscription to take back.
    if (_islandsManager == nullptr) return;
    _islandsManager->VisitingStartedEvent.Remove(VisitHandler::Bind(this, &HUDController::OnVisitingStarted));
    _islandsManager->VisitingStoppedEvent.Remove(VisitHandler::Bind(this, &HUDController::OnVisitingStopped));
    _islandsManager = nullptr;
}

}  // namespace kor
