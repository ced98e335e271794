/*
 * Drives the pointer through the unlock-island steps: Show picks a target from the tutorial's
 * state, and the overlays of one map island report back through OnIslandOverlayToggled. Toggling
 * the selection overlay is passed on to the tutorial, while opening the unlock overlay replaces
 * its costs and travel time and hides the pointer. The map focus taken in the first step is
 * remembered in _focused and lasts until Deinitialize.
 */
#include "quests/tutorial/views/WorldMapUnlockIslandTutorialView.h"

#include "currency/Currency.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/IslandUnlockOverlay.h"
#include "islands/worldmap/WorldMapIsland.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/WorldMapUnlockIslandTutorial.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

namespace {
using State = WorldMapUnlockIslandTutorial::TutorialState;
using ToggledHandler = WorldMapIsland::IslandOverlayToggledEventHandler;

// A null button gives a null rect, so callers can pass on whatever the overlay returns.
engine::RectTransform* RectOf(engine::Button* button) {
    return button != nullptr ? button->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

// Runs inside Initialize, once the map handle is set. Without a map or the island the handle stays
// empty, and Show then points at nothing in any step, the map button's included.
void WorldMapUnlockIslandTutorialView::OnInitialized() {
    if (WorldMapView* map = WorldMap()) {
        if (WorldMapIsland* island = map->GetWorldMapIsland(WorldMapUnlockIslandTutorial::UnlockIsland)) {
            _worldMapIsland = island;
            island->IslandOverlayToggledEvent +=
                ToggledHandler::Bind(this, &WorldMapUnlockIslandTutorialView::OnIslandOverlayToggled);
        }
    }
}

void WorldMapUnlockIslandTutorialView::Deinitialize() {
    // The focus is the world map's; the tutorial is over, so every island and the camera work again.
    if (_focused) {
        // Has to happen before the base Deinitialize, which empties the handle behind WorldMap().
        // The flag makes sure that only a focus this view has set is cleared.
        if (WorldMapView* map = WorldMap()) map->ClearTutorialFocus();
        _focused = false;
    }
    if (WorldMapIsland* island = _worldMapIsland.Get()) {
        island->IslandOverlayToggledEvent -=
            ToggledHandler::Bind(this, &WorldMapUnlockIslandTutorialView::OnIslandOverlayToggled);
    }
    _worldMapIsland = nullptr;
    TutorialView::Deinitialize();
}

WorldMapUnlockIslandTutorial* WorldMapUnlockIslandTutorialView::Tutorial() const {
    // The cast is not checked at run time, so Initialize must be given a
    // WorldMapUnlockIslandTutorial.
    return static_cast<WorldMapUnlockIslandTutorial*>(GetTutorial());
}

bool WorldMapUnlockIslandTutorialView::CanShow() const {
    // The base test comes first because it rejects a null tutorial, which the State() call below
    // would dereference.
    if (!TutorialView::CanShow()) return false;
    if (const PopupManagerView* popups = Popups(); popups != nullptr && popups->IsShowingPopup()) return false;
    const State state = Tutorial()->State();
    if (state == State::None) return false;
    // Only ReturnToWorldMap belongs to the island screen. The two waiting states can pass this
    // test on the map, but Show draws nothing for them.
    return state == State::ReturnToWorldMap ? CanShowOnIsland() : CanShowOnWorldMap();
}

void WorldMapUnlockIslandTutorialView::Show() {
    WorldMapIsland* island = _worldMapIsland.Get();
    TutorialPointer* pointer = Pointer();
    if (island == nullptr) return;
    switch (Tutorial()->State()) {
        case State::ClickIsland:
            if (pointer != nullptr) pointer->ShowOnWorldMap(this, island->MaskTransform(), 0, true);
            if (WorldMapView* map = WorldMap()) {
                // Repeated each time this step is shown, for instance after a popup closes. Moving
                // on to PressUnlockIsland does not release the focus.
                map->SetTutorialFocusIsland(WorldMapUnlockIslandTutorial::UnlockIsland);
                _focused = true;
            }
            break;
        case State::PressUnlockIsland:
            // The island's buttons hang on the map's overlay canvas: the pointer measures them in the
            // screen pixels they are laid out in, not through the map's camera.
            if (pointer != nullptr) {
                IslandSelectedOverlay* buttons = island->IslandButtons();
                pointer->ShowOnWorldMap(this, buttons != nullptr ? RectOf(buttons->UnlockButton()) : nullptr, 0, true);
            }
            break;
        case State::ReturnToWorldMap:
            // The button belongs to the heads-up display, so it goes through the interface variant
            // rather than the world map one.
            if (pointer != nullptr) pointer->Show(this, _hudMapButton.Get(), 0, true);
            break;
        case State::None:
        case State::WaitForUnlock:
        case State::WaitForVisit: break;
    }
}

void WorldMapUnlockIslandTutorialView::OnIslandOverlayToggled(Overlay* overlay, bool active) {
    WorldMapUnlockIslandTutorial* tutorial = Tutorial();
    if (tutorial == nullptr || overlay == nullptr) return;
    if (dynamic_cast<IslandSelectedOverlay*>(overlay) != nullptr) {
        // If this changes the tutorial's step, StateChangedEvent brings control back to TryShow
        // and the pointer moves to the next target.
        tutorial->OverlayToggled(active);
    } else if (auto* unlock = dynamic_cast<IslandUnlockOverlay*>(overlay)) {
        if (active) {
            // Applied each time the overlay opens, so closing and reopening it gives the same
            // overridden values.
            unlock->OverrideData(Currency::CashCurrency(Decimal(WorldMapUnlockIslandTutorial::OverrideCashCost)),
                                 Currency::GoldCurrency(Decimal(WorldMapUnlockIslandTutorial::OverrideGoldCost)),
                                 static_cast<std::int32_t>(WorldMapUnlockIslandTutorial::OverrideTravelDuration));
            Hide();
        } else {
            // Closing the overlay without unlocking brings the pointer back for whatever step the
            // tutorial is in.
            UpdateTutorialVisibility();
        }
    }
}

}  // namespace kor
