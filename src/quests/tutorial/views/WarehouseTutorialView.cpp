/*
 * Leads the player to the warehouse button with a dialog, the pointer and a badge, as long as no
 * popup or visible world map is in the way. Opening the warehouse popup removes the badge, and
 * closing it finishes the tutorial.
 */
#include "quests/tutorial/views/WarehouseTutorialView.h"

#include "buildings/warehouse/BuildingWarehousePopup.h"
#include "buildings/warehouse/HUDWarehouseButton.h"
#include "engine/ui/RectTransform.h"
#include "islands/worldmap/WorldMapView.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/WarehouseTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

// The cast is unchecked, so the view has to be initialized with a WarehouseTutorial; before that
// it yields null.
WarehouseTutorial* WarehouseTutorialView::Tutorial() const { return static_cast<WarehouseTutorial*>(GetTutorial()); }

bool WarehouseTutorialView::CanShow() const {
    if (!TutorialView::CanShow()) return false;
    const PopupManagerView* popups = Popups();
    if (popups != nullptr && popups->IsShowingPopup()) return false;
    // A missing world map counts as hidden, just as a missing popup manager counts as no popup.
    return WorldMap() == nullptr || !WorldMap()->IsVisible();
}

void WarehouseTutorialView::Show() {
    if (Tutorial()->State() != WarehouseTutorial::TutorialState::OpenDialog) return;
    if (TutorialDialog* dialog = Dialog())
        dialog->Show(Localization::Key("tutorial.buildingwarehouse_new_building"),
                     TutorialDialog::AdvisorPositionType::Left, false, false, nullptr);
    HUDWarehouseButton* button = _warehouseButton.Get();
    // Passing this as owner lets the view later hide the pointer, unless another view has taken it
    // over.
    if (TutorialPointer* pointer = Pointer(); pointer != nullptr && button != nullptr)
        pointer->Show(this, button->GetGameObject().GetComponent<engine::RectTransform>(), 0, true);
    SetBadgeShown(true);
}

void WarehouseTutorialView::SetBadgeShown(bool shown) {
    if (HUDWarehouseButton* button = _warehouseButton.Get()) button->SetFirstTimeBadgeShown(shown);
}

void WarehouseTutorialView::OnPopupShown(Popup& popup) {
    if (dynamic_cast<BuildingWarehousePopup*>(&popup) != nullptr) SetBadgeShown(false);
    TutorialView::OnPopupShown(popup);
}

void WarehouseTutorialView::OnPopupHidden(Popup& popup) {
    // Other popups skip this block and go straight to the base handling.
    if (dynamic_cast<BuildingWarehousePopup*>(&popup) != nullptr) {
        SetBadgeShown(false);
        // Having seen the warehouse is all it asks: the manager takes the view down.
        if (WarehouseTutorial* tutorial = Tutorial()) tutorial->Finish();
        // Finish can deinitialize this view before it returns, which clears the tutorial; the base
        // handler must not run after that.
        if (GetTutorial() == nullptr) return;
    }
    TutorialView::OnPopupHidden(popup);
}

}  // namespace kor
