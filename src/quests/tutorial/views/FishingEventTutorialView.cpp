/*
 * Points at a fishing spot with an advisor text while the island camera's input is held. The hold
 * is taken in OnIslandChanged rather than Show, so it starts before anything is visible and does
 * not depend on CanShow. _heldCamera remembers which camera was asked, so the release reaches that
 * one even after the island has changed.
 */
#include "quests/tutorial/views/FishingEventTutorialView.h"

#include "engine/core/Component.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/FishingEventTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

FishingEventTutorial* FishingEventTutorialView::Tutorial() const {
    return static_cast<FishingEventTutorial*>(GetTutorial());
}

void FishingEventTutorialView::Deinitialize() {
    ReleaseCamera();
    TutorialView::Deinitialize();
}

bool FishingEventTutorialView::CanShow() const {
    if (!TutorialView::CanShow() || !CanShowOnIsland()) return false;
    const PopupManagerView* popups = Popups();
    if (popups != nullptr && popups->IsShowingPopup()) return false;
    // Without a spot the whole view waits, text included.
    return Tutorial()->FishingLocation() != nullptr;
}

void FishingEventTutorialView::Show() {
    FishingEventTutorial* tutorial = Tutorial();
    if (tutorial->State() != FishingEventTutorial::TutorialState::Dialog) return;
    engine::Component* location = tutorial->FishingLocation();
    // Only the pointer depends on these; the text below appears even without a pointer.
    if (TutorialPointer* pointer = Pointer(); pointer != nullptr && location != nullptr) {
        const IsometricIsland* island = SubscribedIsland();
        // The camera operator is handed over before the pointer is shown, and is null when no
        // island is subscribed.
        pointer->SetIslandCameraOperator(island != nullptr ? island->CameraOperator() : nullptr);
        pointer->ShowOnIsland(this, &location->GetTransform(), tutorial->FishingLocationSprite(), 0, true);
    }
    if (TutorialDialog* dialog = Dialog())
        dialog->Show(Localization::Key("fishing_tutorial_text"), TutorialDialog::AdvisorPositionType::Right, false,
                     false, nullptr);
}

void FishingEventTutorialView::ReleaseCamera() {
    // The request is keyed by this view, so the pop must pass the same pointer as the push.
    // Clearing the handle afterwards makes a second release do nothing.
    if (IslandCameraOperator* camera = _heldCamera.Get()) camera->PopDisableInputRequest(this);
    _heldCamera = nullptr;
}

void FishingEventTutorialView::OnIslandChanged(IsometricIsland* isometricIsland) {
    // Released first, so that each push is matched by one pop: if the same island is reported
    // twice, the camera still carries one request from this view, not two.
    ReleaseCamera();
    TutorialView::OnIslandChanged(isometricIsland);
    if (IslandCameraOperator* camera = isometricIsland != nullptr ? isometricIsland->CameraOperator() : nullptr) {
        camera->PushDisableInputRequest(this);
        // Must be stored before the tutorial is told below, since a stop there can only give the
        // camera back through this handle.
        _heldCamera = camera;
    }
    // May stop the tutorial, which takes this view down (and the camera with it).
    if (FishingEventTutorial* tutorial = Tutorial()) tutorial->OnIslandChanged(isometricIsland);
}

}  // namespace kor
