/*
 * Turns the current step of the tutorial into what the player sees: a dialog, a pointer on a
 * building, or nothing. CanShow decides whether the moment fits the step and Show draws it. Input
 * goes the other way: continued texts and removed tiles are passed to the tutorial, which decides
 * what comes next. The view keeps no step of its own, only the grid it listens to, and that
 * subscription is swapped on each island change and dropped in Deinitialize.
 */
#include "quests/tutorial/views/CurrencyConversionTutorialView.h"

#include "buildings/Builder.h"
#include "buildings/KorCommercialBuilding.h"
#include "buildings/popup/BuildingPopup.h"
#include "islands/IsometricIsland.h"
#include "islands/grid/IsometricGrid.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/CurrencyConversionTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

namespace {
using State = CurrencyConversionTutorial::TutorialState;
using TileHandler = Callback<void(GridTile*)>;
}  // namespace

CurrencyConversionTutorial* CurrencyConversionTutorialView::Tutorial() const {
    // The cast is unchecked, so this view must be paired with a CurrencyConversionTutorial; a null
    // tutorial stays null, which the event handlers test for.
    return static_cast<CurrencyConversionTutorial*>(GetTutorial());
}

void CurrencyConversionTutorialView::Deinitialize() {
    Unsubscribe();
    TutorialView::Deinitialize();
}

bool CurrencyConversionTutorialView::CanShow() const {
    if (!TutorialView::CanShow() || !CanShowOnIsland()) return false;
    const PopupManagerView* popups = Popups();
    // The explanation is the one step that needs a popup open; the others need the screen free of
    // popups.
    if (Tutorial()->State() == State::ShowButtons) {
        // Both casts give null on a mismatch, so another kind of popup on top, or a building popup
        // for a non-commercial building, keeps the explanation hidden.
        const auto* popup = popups != nullptr ? dynamic_cast<const BuildingPopup*>(popups->TopPopup()) : nullptr;
        return popup != nullptr && dynamic_cast<const KorCommercialBuilding*>(popup->Building()) != nullptr;
    }
    // Having no popup manager counts as having no popup open.
    return popups == nullptr || !popups->IsShowingPopup();
}

void CurrencyConversionTutorialView::OnContinue() {
    // The tutorial is looked up when the player continues, not when the text was shown, as it may
    // be gone by then.
    if (CurrencyConversionTutorial* tutorial = Tutorial()) tutorial->TextDismissed();
}

void CurrencyConversionTutorialView::Show() {
    TutorialDialog* dialog = Dialog();
    switch (Tutorial()->State()) {
        case State::IntroText:
            if (dialog != nullptr)
                dialog->Show(Localization::Key("tutorial_currency_conversion_unlocked"),
                             TutorialDialog::AdvisorPositionType::Right, true, true, [this] { OnContinue(); });
            break;
        // This text has no continue handler: dismissing it cannot move the tutorial on, unlike the
        // texts before and after it.
        case State::OpenBuilding:
            if (dialog != nullptr)
                dialog->Show(Localization::Key("tutorial_currency_conversion_click_building"),
                             TutorialDialog::AdvisorPositionType::Right, false, false, nullptr);
            if (KorCommercialBuilding* building = Tutorial()->CommercialBuilding()) {
                // Tiles are switched back to visible before the pointer is aimed, so that it does
                // not point at a hidden building.
                Builder::SetTilesHidden(false);
                PointAtIslandTile(*building);
            }
            break;
        case State::ShowButtons:
            if (dialog != nullptr)
                dialog->Show(Localization::Key("tutorial_currency_conversion_popup_explanation"),
                             TutorialDialog::AdvisorPositionType::Left, false, true, [this] { OnContinue(); });
            break;
        case State::None: break;
    }
}

void CurrencyConversionTutorialView::Hide() {
    TutorialView::Hide();
    // Runs for every step, though only OpenBuilding points at an island tile.
    ReleaseIslandCamera();
}

void CurrencyConversionTutorialView::OnIslandChanged(IsometricIsland* isometricIsland) {
    TutorialView::OnIslandChanged(isometricIsland);
    // The old grid is left before the new one is joined, so one grid at most reports to this view,
    // even when the same island comes twice.
    Unsubscribe();
    if (IsometricGrid* grid = isometricIsland != nullptr ? isometricIsland->IsometricGrid() : nullptr) {
        grid->GridTileRemovedEvent += TileHandler::Bind(this, &CurrencyConversionTutorialView::OnTileRemoved);
        _subscribedGrid = grid;
    }
    CurrencyConversionTutorial* tutorial = Tutorial();
    // An island without a suitable building ends the tutorial here; with no island at all, the
    // search alone decides.
    if (tutorial != nullptr && !tutorial->FindCommercialBuilding()) tutorial->Stop();
}

void CurrencyConversionTutorialView::Unsubscribe() {
    // An empty handle means there is nothing to leave, so repeated calls do no harm.
    if (IsometricGrid* grid = _subscribedGrid.Get())
        grid->GridTileRemovedEvent -= TileHandler::Bind(this, &CurrencyConversionTutorialView::OnTileRemoved);
    _subscribedGrid = nullptr;
}

void CurrencyConversionTutorialView::OnTileRemoved(GridTile* /*tile*/) {
    // Any removed tile is reported, not just the building pointed at; the tutorial sorts out
    // whether it matters.
    if (CurrencyConversionTutorial* tutorial = Tutorial()) tutorial->TileRemoved();
}

}  // namespace kor
