/*
 * Turns the tutorial's current state into what the player sees: Show takes the text from a table
 * and then sets the pointer by a switch, so a state may have a text, a target or both. CanShow
 * first checks that the popup the state needs is on top. A continued text and a tile removed from
 * the grid are both reported to the tutorial, and Show reads the state it then has. The grid
 * subscription moves with the shown island and ends in Deinitialize.
 */
#include "quests/tutorial/views/BigWarehouseTutorialView.h"

#include "buildings/Builder.h"
#include "buildings/Building.h"
#include "buildings/popup/BuildingPopup.h"
#include "buildings/warehouse/BuildingWarehousePopup.h"
#include "engine/ui/RectTransform.h"
#include "islands/IsometricIsland.h"
#include "islands/grid/IsometricGrid.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/BigWarehouseTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

namespace {
using State = BigWarehouseTutorial::TutorialState;
using TileHandler = Callback<void(GridTile*)>;

// The overlay catches touches over the whole screen, so it is off for BuildingOpened and
// WarehouseOpened2, where the player has to reach the button or slot pointed at while the text
// stands. OpenBuilding and OpenWarehouse have no row: they show only the pointer.
struct DialogRow {
    State state;
    const char* key;
    bool overlay;
};
constexpr DialogRow Dialogs[] = {
    {State::IntroText1, "tutorial.warehouse_1", true},      {State::IntroText2, "tutorial.warehouse_2", true},
    {State::BuildingOpened, "tutorial.warehouse_3", false}, {State::WarehouseOpened1, "tutorial.warehouse_4", true},
    {State::WarehouseOpened2, "tutorial.warehouse_5", false}, {State::FinishText, "tutorial.warehouse_6", false},
};
}  // namespace

void BigWarehouseTutorialView::SetParts(engine::RectTransform* warehouseButton, BuildingPopup* buildingPopup,
                                        BuildingWarehousePopup* buildingWarehousePopup) {
    _warehouseButton = warehouseButton;
    _buildingPopup = buildingPopup;
    _buildingWarehousePopup = buildingWarehousePopup;
}

void BigWarehouseTutorialView::Deinitialize() {
    Unsubscribe();
    TutorialView::Deinitialize();
}

BigWarehouseTutorial* BigWarehouseTutorialView::Tutorial() const {
    return static_cast<BigWarehouseTutorial*>(GetTutorial());
}

bool BigWarehouseTutorialView::CanShow() const {
    if (!TutorialView::CanShow() || !CanShowOnIsland()) return false;
    const PopupManagerView* popups = Popups();
    Popup* top = popups != nullptr ? popups->TopPopup() : nullptr;
    // Without a popup manager top is null, the casts give null and the popup states cannot show,
    // while the others can. OpenWarehouse is among the others, so its pointer waits until the
    // popups are closed.
    switch (Tutorial()->State()) {
        case State::BuildingOpened: return dynamic_cast<BuildingPopup*>(top) != nullptr;
        case State::WarehouseOpened1:
        case State::WarehouseOpened2:
        case State::FinishText: return dynamic_cast<BuildingWarehousePopup*>(top) != nullptr;
        default: return popups == nullptr || !popups->IsShowingPopup();
    }
}

void BigWarehouseTutorialView::OnContinue() {
    // Hidden before the tutorial hears of it, so a pointer that the next state puts up meanwhile
    // is not taken away again.
    if (TutorialPointer* pointer = Pointer()) pointer->Hide(this);
    if (BigWarehouseTutorial* tutorial = Tutorial()) tutorial->TextDismissed();
}

void BigWarehouseTutorialView::Show() {
    const State state = Tutorial()->State();
    for (const DialogRow& row : Dialogs) {
        if (row.state != state) continue;
        if (TutorialDialog* dialog = Dialog())
            dialog->Show(Localization::Key(row.key), TutorialDialog::AdvisorPositionType::Right, row.overlay, true,
                         [this] { OnContinue(); });
    }
    TutorialPointer* pointer = Pointer();
    switch (state) {
        case State::OpenBuilding:
            // No building that can be stored now: nothing is pointed at and the camera stays free.
            if (Building* building = Tutorial()->GetBuilding()) {
                Builder::SetTilesHidden(false);
                PointAtIslandTile(*building);
            } else {
                if (pointer != nullptr) pointer->Hide(this);
                ReleaseIslandCamera();
            }
            break;
        case State::BuildingOpened:
            if (pointer != nullptr && _buildingPopup.Get() != nullptr)
                pointer->Show(this, _buildingPopup.Get()->WarehouseButtonMaskTransform(), 0, true);
            break;
        case State::OpenWarehouse:
            if (pointer != nullptr) pointer->Show(this, _warehouseButton.Get(), 0, true);
            break;
        case State::WarehouseOpened2:
            if (pointer != nullptr && _buildingWarehousePopup.Get() != nullptr)
                pointer->Show(this, _buildingWarehousePopup.Get()->ScrollToAndGetEmptySlot(), 0, true);
            break;
        case State::FinishText:
            // This state has no target, so a pointer left by an earlier one is removed.
            if (pointer != nullptr) pointer->Hide(this);
            break;
        default: break;
    }
}

void BigWarehouseTutorialView::Hide() {
    TutorialView::Hide();
    // Pointing at the building holds the camera, so it has to be given back when the view goes.
    ReleaseIslandCamera();
}

void BigWarehouseTutorialView::OnIslandChanged(IsometricIsland* isometricIsland) {
    TutorialView::OnIslandChanged(isometricIsland);
    // The old grid is let go first; otherwise tiles removed on an island no longer shown would
    // still reach the tutorial. With no island nothing is subscribed, but the tutorial is told all
    // the same.
    Unsubscribe();
    if (IsometricGrid* grid = isometricIsland != nullptr ? isometricIsland->IsometricGrid() : nullptr) {
        grid->GridTileRemovedEvent += TileHandler::Bind(this, &BigWarehouseTutorialView::OnTileRemoved);
        _subscribedGrid = grid;
    }
    if (BigWarehouseTutorial* tutorial = Tutorial()) tutorial->OnIslandChanged(isometricIsland);
}

void BigWarehouseTutorialView::Unsubscribe() {
    if (IsometricGrid* grid = _subscribedGrid.Get())
        grid->GridTileRemovedEvent -= TileHandler::Bind(this, &BigWarehouseTutorialView::OnTileRemoved);
    _subscribedGrid = nullptr;
}

// Runs for every tile that leaves the grid, not just the one aimed at; the tutorial has to find
// out itself whether its building is concerned.
void BigWarehouseTutorialView::OnTileRemoved(GridTile* /*tile*/) {
    // The pointer and the camera follow the tutorial's new aim; when it stops, the view is taken down.
    if (BigWarehouseTutorial* tutorial = Tutorial()) tutorial->TileRemoved();
}

}  // namespace kor
