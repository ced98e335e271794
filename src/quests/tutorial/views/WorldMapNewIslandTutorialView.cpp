/*
 * Keeps one followed island and re-decides, on each event it listens to, whether the tutorial
 * pointer shows and where. An unlock event, or an island already unlocked when Initialize runs,
 * goes through Follow, which moves the overlay subscription, and then to ToggleMask. Popup,
 * airship and overlay events also end in ToggleMask, which reads the current state of map,
 * airship, popups and island rather than trusting the event alone. Initialize comes first, and
 * Unsubscribe undoes it on a second Initialize or on destruction.
 */
#include "quests/tutorial/views/WorldMapNewIslandTutorialView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "islands/worldmap/AirshipView.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapIsland.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

namespace {
using ToggledHandler = WorldMapIsland::IslandOverlayToggledEventHandler;
using NewIslandHandler = Callback<void(WorldMapIsland*)>;
using VisibilityHandler = Callback<void(bool)>;
using PopupHandler = PopupManagerView::PopupEventHandler;
using AnimationHandler = AirshipView::AirshipAnimationFinishedHandler;
}  // namespace

void WorldMapNewIslandTutorialView::Initialize(WorldMapView* worldMapView, PopupManagerView* popupManagerView,
                                               TutorialPointer* tutorialPointer) {
    // Must come before the handles are overwritten: Unsubscribe finds the old map, popup manager
    // and airship through them, and would otherwise leave this view subscribed to the previous
    // ones.
    Unsubscribe();
    _worldMapView = worldMapView;
    _airshipView = worldMapView != nullptr ? worldMapView->Airship() : nullptr;
    _popupManagerView = popupManagerView;
    _tutorialPointer = tutorialPointer;
    if (worldMapView != nullptr) {
        worldMapView->VisibilityChangedEvent +=
            VisibilityHandler::Bind(this, &WorldMapNewIslandTutorialView::OnWorldMapVisibilityChanged);
        worldMapView->NewIslandUnlockedEvent +=
            NewIslandHandler::Bind(this, &WorldMapNewIslandTutorialView::OnNewIslandUnlocked);
    }
    if (popupManagerView != nullptr) {
        popupManagerView->PopupShownEvent += PopupHandler::Bind(this, &WorldMapNewIslandTutorialView::OnPopupShown);
        popupManagerView->PopupHiddenEvent += PopupHandler::Bind(this, &WorldMapNewIslandTutorialView::OnPopupHidden);
    }
    if (AirshipView* airship = _airshipView.Get()) {
        airship->AirshipAnimationFinishedEvent +=
            AnimationHandler::Bind(this, &WorldMapNewIslandTutorialView::OnAirshipAnimationFinished);
    }
    _subscribed = true;
    // An unlock raised before the subscription above would go unnoticed, so it is replayed through
    // the same handler.
    if (worldMapView != nullptr && worldMapView->NewlyUnlockedIsland() != nullptr)
        OnNewIslandUnlocked(worldMapView->NewlyUnlockedIsland());
}

// Moves the overlay subscription from the old island to the new one; null just drops the old.
// Following the same island again removes and re-adds the handler, so one overlay toggle still
// gives one call.
void WorldMapNewIslandTutorialView::Follow(WorldMapIsland* worldMapIsland) {
    if (WorldMapIsland* previous = _worldMapIsland.Get()) {
        previous->IslandOverlayToggledEvent -=
            ToggledHandler::Bind(this, &WorldMapNewIslandTutorialView::OnIslandOverlayToggled);
    }
    _worldMapIsland = worldMapIsland;
    if (worldMapIsland != nullptr) {
        worldMapIsland->IslandOverlayToggledEvent +=
            ToggledHandler::Bind(this, &WorldMapNewIslandTutorialView::OnIslandOverlayToggled);
    }
}

void WorldMapNewIslandTutorialView::OnNewIslandUnlocked(WorldMapIsland* worldMapIsland) {
    // The island a new game starts on is the game's own start (and its tutorials'), not a hint's: the
    // map is not dimmed over it.
    if (worldMapIsland != nullptr && worldMapIsland->Island() == IslandId::Island01) worldMapIsland = nullptr;
    // Before ToggleMask, which takes the island to point at from the handle set here, not from a
    // parameter.
    Follow(worldMapIsland);
    if (worldMapIsland == nullptr) {
        ToggleMask(false);
        return;
    }
    WorldMapView* map = _worldMapView.Get();
    if (WorldMapCameraOperator* camera = map != nullptr ? map->CameraOperator() : nullptr) {
        // Only x and y are passed on: the camera pans in the map's plane, and its distance comes
        // from ScrollZoom.
        const engine::Vector3 at = worldMapIsland->GetTransform().Position();
        camera->ScrollAndZoom({at.x, at.y}, ScrollZoom, ScrollSeconds);
    }
    // The island's buttons may already be open, in which case no toggle event is to be expected,
    // so the starting target is chosen from whether they exist.
    ToggleMask(worldMapIsland->IslandButtons() != nullptr);
}

void WorldMapNewIslandTutorialView::ToggleMask(bool overlayActive) {
    TutorialPointer* pointer = _tutorialPointer.Get();
    if (pointer == nullptr) return;
    const WorldMapView* map = _worldMapView.Get();
    const AirshipView* airship = _airshipView.Get();
    const PopupManagerView* popups = _popupManagerView.Get();
    WorldMapIsland* island = _worldMapIsland.Get();
    // A missing airship or popup manager does not block the hint, but a missing map or island
    // does. For example, with no airship, a visible map, no popup and a followed island the
    // pointer shows; once a popup is up, the same call hides it.
    if ((airship != nullptr && airship->IsFlying()) || map == nullptr || !map->IsVisible() ||
        (popups != nullptr && popups->IsShowingPopup()) || island == nullptr) {
        pointer->Hide(this);
        return;
    }
    if (overlayActive) {
        IslandSelectedOverlay* buttons = island->IslandButtons();
        engine::Button* open = buttons != nullptr ? buttons->OpenButton() : nullptr;
        // The buttons hang on the map's overlay canvas: the pointer measures them in screen pixels.
        pointer->ShowOnWorldMap(this, open != nullptr ? open->GetGameObject().GetComponent<engine::RectTransform>() : nullptr,
                                0, true);
    } else {
        pointer->ShowOnWorldMap(this, island->MaskTransform(), 0, true);
    }
}

// For events that say nothing about the overlay: the island itself is asked whether its buttons
// are up, so the pointer returns to the open button if they stayed open behind a popup or during a
// flight.
void WorldMapNewIslandTutorialView::ToggleMaskForFollowedIsland() {
    const WorldMapIsland* island = _worldMapIsland.Get();
    ToggleMask(island != nullptr && island->IslandButtons() != nullptr);
}

void WorldMapNewIslandTutorialView::OnIslandOverlayToggled(Overlay* /*overlay*/, bool active) { ToggleMask(active); }
// The false only picks the island as target; the hiding comes from ToggleMask seeing that the
// popup manager shows a popup.
void WorldMapNewIslandTutorialView::OnPopupShown(Popup& /*popup*/) { ToggleMask(false); }
void WorldMapNewIslandTutorialView::OnPopupHidden(Popup& /*popup*/) { ToggleMaskForFollowedIsland(); }
void WorldMapNewIslandTutorialView::OnAirshipAnimationFinished() { ToggleMaskForFollowedIsland(); }

void WorldMapNewIslandTutorialView::OnWorldMapVisibilityChanged(bool /*visible*/) {
    // Runs for showing and hiding alike. With the island dropped first, ToggleMask finds none and
    // hides the pointer, even if the map is visible. An island followed before this event needs a
    // new unlock event to be followed again.
    Follow(nullptr);
    ToggleMask(false);
}

void WorldMapNewIslandTutorialView::Unsubscribe() {
    // Without a completed Initialize there is nothing to remove; the flag also makes a repeated
    // call do nothing.
    if (!_subscribed) return;
    Follow(nullptr);
    if (WorldMapView* map = _worldMapView.Get()) {
        map->VisibilityChangedEvent -=
            VisibilityHandler::Bind(this, &WorldMapNewIslandTutorialView::OnWorldMapVisibilityChanged);
        map->NewIslandUnlockedEvent -= NewIslandHandler::Bind(this, &WorldMapNewIslandTutorialView::OnNewIslandUnlocked);
    }
    if (PopupManagerView* popups = _popupManagerView.Get()) {
        popups->PopupShownEvent -= PopupHandler::Bind(this, &WorldMapNewIslandTutorialView::OnPopupShown);
        popups->PopupHiddenEvent -= PopupHandler::Bind(this, &WorldMapNewIslandTutorialView::OnPopupHidden);
    }
    if (AirshipView* airship = _airshipView.Get()) {
        airship->AirshipAnimationFinishedEvent -=
            AnimationHandler::Bind(this, &WorldMapNewIslandTutorialView::OnAirshipAnimationFinished);
    }
    _subscribed = false;
}

void WorldMapNewIslandTutorialView::OnDestroy() { Unsubscribe(); }

}  // namespace kor
