/*
 * Decides when a tutorial view is on screen by listening to its collaborators and asking CanShow
 * again each time one of them reports a change. Initialize subscribes, runs the subclass hooks and
 * makes the first attempt to show; Deinitialize undoes the subscriptions and empties the handles.
 * Popup, map and cinematic events by default end in UpdateTutorialVisibility, which hides before
 * it tries to show, while a change of the tutorial's step goes straight to TryShow. The two island
 * handles are separate state: one is the island listened to, the other the camera whose input this
 * view holds.
 */
#include "quests/tutorial/views/TutorialView.h"

#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/tiles/GridTile.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/Tutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

namespace {
using PopupHandler = PopupManagerView::PopupEventHandler;
using BoolHandler = Callback<void(bool)>;
using IslandHandler = Callback<void(IsometricIsland*)>;
}  // namespace

void TutorialView::Initialize(Tutorial& tutorial, TutorialDialog* tutorialDialog, TutorialPointer* tutorialPointer,
                              PopupManagerView* popupManagerView, WorldMapView* worldMapView,
                              IslandsManagerView* islandsManagerView) {
    // Undoes an earlier Initialize while the old handles are still there to unsubscribe from;
    // without it a second call would bind the same handlers twice. The call is virtual, so a
    // subclass drops its own subscriptions too.
    Deinitialize();
    _tutorial = &tutorial;
    _tutorialDialog = tutorialDialog;
    _tutorialPointer = tutorialPointer;
    _popupManagerView = popupManagerView;
    _worldMapView = worldMapView;
    _islandsManagerView = islandsManagerView;
    tutorial.StateChangedEvent += Tutorial::StateChangedEventHandler::Bind(this, &TutorialView::OnStateChanged);
    if (popupManagerView != nullptr) {
        // The bound methods are private forwarders to the virtual hooks, so Deinitialize can
        // remove exactly the same binding whatever a subclass overrides.
        popupManagerView->PopupShownEvent += PopupHandler::Bind(this, &TutorialView::HandlePopupShown);
        popupManagerView->PopupHiddenEvent += PopupHandler::Bind(this, &TutorialView::HandlePopupHidden);
    }
    if (worldMapView != nullptr) {
        worldMapView->VisibilityChangedEvent += BoolHandler::Bind(this, &TutorialView::HandleWorldMapVisibilityChanged);
        worldMapView->ShowNewIslandsAnimationPlayingChangedEvent +=
            BoolHandler::Bind(this, &TutorialView::OnShowNewIslandsAnimationFinished);
    }
    if (islandsManagerView != nullptr) {
        islandsManagerView->IslandChangedEvent += IslandHandler::Bind(this, &TutorialView::HandleIslandChanged);
    }
    OnInitialized();
    // IslandChangedEvent reports later changes only, so the current island is passed in by hand.
    // With an island present this already refreshes the visibility once, through the cinematic
    // handler.
    OnIslandChanged(IsometricIsland::Current());
    // The view's own set-up may end the tutorial (its first step already done): then nothing shows.
    if (_tutorial != nullptr) UpdateTutorialVisibility();
    // Tested again because the tutorial may have ended during the steps above, and subclasses use
    // GetTutorial() in Initialized without a null check.
    if (_tutorial != nullptr) Initialized();
}

void TutorialView::Deinitialize() {
    // Must come before the handles are cleared, since Hide reaches the dialog and the pointer
    // through them.
    Hide();
    if (auto* popups = _popupManagerView.Get()) {
        popups->PopupShownEvent -= PopupHandler::Bind(this, &TutorialView::HandlePopupShown);
        popups->PopupHiddenEvent -= PopupHandler::Bind(this, &TutorialView::HandlePopupHidden);
    }
    _popupManagerView = nullptr;
    if (_tutorial != nullptr) {
        _tutorial->StateChangedEvent -= Tutorial::StateChangedEventHandler::Bind(this, &TutorialView::OnStateChanged);
    }
    _tutorial = nullptr;
    if (auto* map = _worldMapView.Get()) {
        map->VisibilityChangedEvent -= BoolHandler::Bind(this, &TutorialView::HandleWorldMapVisibilityChanged);
        map->ShowNewIslandsAnimationPlayingChangedEvent -=
            BoolHandler::Bind(this, &TutorialView::OnShowNewIslandsAnimationFinished);
    }
    _worldMapView = nullptr;
    if (auto* islands = _islandsManagerView.Get()) {
        islands->IslandChangedEvent -= IslandHandler::Bind(this, &TutorialView::HandleIslandChanged);
    }
    _islandsManagerView = nullptr;
    if (auto* island = _subscribedIsland.Get()) {
        island->CinematicPlayingChangedEvent -= BoolHandler::Bind(this, &TutorialView::OnIslandCinematicPlayingChanged);
    }
    _subscribedIsland = nullptr;
    _tutorialDialog = nullptr;
    _tutorialPointer = nullptr;
}

// A missing islands view or manager counts as being at home: with no view, manager is null and the
// result is true for any open tutorial.
bool TutorialView::CanShow() const {
    if (_tutorial == nullptr || _tutorial->IsCompleted()) return false;
    const auto* islands = _islandsManagerView.Get();
    const auto* manager = islands != nullptr ? islands->IslandsManager() : nullptr;
    return manager == nullptr || !manager->IsVisiting();
}

// Here a missing map means no, whereas CanShowOnIsland treats a missing map as a hidden one.
bool TutorialView::CanShowOnWorldMap() const {
    const auto* map = _worldMapView.Get();
    return map != nullptr && map->IsVisible() && !map->IsShowingNewIslands();
}

bool TutorialView::CanShowOnIsland() const {
    const auto* map = _worldMapView.Get();
    const auto* island = _subscribedIsland.Get();
    return (map == nullptr || !map->IsVisible()) && island != nullptr && !island->CinematicPlaying();
}

// A visible map is enough by itself, even during its new-islands animation, which
// CanShowOnWorldMap would refuse. The cinematic counts only when the map is hidden or missing.
bool TutorialView::CanShowOnIslandAndWorldMap() const {
    const auto* map = _worldMapView.Get();
    const auto* island = _subscribedIsland.Get();
    return (map != nullptr && map->IsVisible()) || (island != nullptr && !island->CinematicPlaying());
}

void TutorialView::UpdateTutorialVisibility() {
    Hide();
    TryShow();
}

// Hides nothing when CanShow says no; a caller that needs the old display gone uses
// UpdateTutorialVisibility.
void TutorialView::TryShow() {
    if (CanShow()) Show();
}

void TutorialView::Hide() {
    if (auto* dialog = _tutorialDialog.Get()) dialog->Hide();
    if (auto* pointer = _tutorialPointer.Get()) pointer->Hide(this);
}

void TutorialView::PointAtIslandTile(GridTile& tile) {
    static constexpr float ScrollSeconds = 0.6f;
    IsometricIsland* island = IsometricIsland::Current();
    IslandCameraOperator* camera = island != nullptr ? island->CameraOperator() : nullptr;
    if (TutorialPointer* pointer = Pointer()) {
        const GridTileSpriteRenderer* renderer = tile.GetGridTileSpriteRenderer();
        const engine::SpriteRenderer* sprite = renderer != nullptr ? renderer->SpriteRenderer() : nullptr;
        // Set before ShowOnIsland because the target is measured with this operator's camera. It
        // may be null, in which case the pointer is still aimed but nothing below is held or
        // scrolled.
        pointer->SetIslandCameraOperator(camera);
        pointer->ShowOnIsland(this, &tile.GetTransform(), sprite != nullptr ? sprite->GetSprite() : nullptr, 0, true);
    }
    if (camera == nullptr) return;
    // One handle remembers one camera, so another camera's request is popped before the new one is
    // pushed. A repeated call for the same camera pushes nothing and just scrolls to the new tile.
    if (_heldCamera.Get() != camera) {
        ReleaseIslandCamera();
        camera->PushDisableInputRequest(this);
        _heldCamera = camera;
    }
    camera->ScrollTo(tile.GetGameObject(), ScrollSeconds);
}

void TutorialView::ReleaseIslandCamera() {
    if (IslandCameraOperator* camera = _heldCamera.Get()) camera->PopDisableInputRequest(this);
    _heldCamera = nullptr;
}

void TutorialView::OnPopupShown(Popup& /*popup*/) { UpdateTutorialVisibility(); }
void TutorialView::OnPopupHidden(Popup& /*popup*/) { UpdateTutorialVisibility(); }
void TutorialView::OnWorldMapVisibilityChanged(bool /*visible*/) { UpdateTutorialVisibility(); }
// Bound to the playing-changed event and blind to its flag, so it runs when the animation starts
// as well as when it ends; CanShowOnWorldMap reads the current state from the map.
void TutorialView::OnShowNewIslandsAnimationFinished(bool /*playing*/) { UpdateTutorialVisibility(); }
void TutorialView::OnIslandCinematicPlayingChanged(bool /*playing*/) { UpdateTutorialVisibility(); }

void TutorialView::OnIslandChanged(IsometricIsland* isometricIsland) {
    if (auto* old = _subscribedIsland.Get()) {
        old->CinematicPlayingChangedEvent -= BoolHandler::Bind(this, &TutorialView::OnIslandCinematicPlayingChanged);
    }
    // Stored before the handler below runs, because CanShowOnIsland reads this handle and would
    // otherwise judge the previous island.
    _subscribedIsland = isometricIsland;
    if (isometricIsland != nullptr) {
        isometricIsland->CinematicPlayingChangedEvent +=
            BoolHandler::Bind(this, &TutorialView::OnIslandCinematicPlayingChanged);
        OnIslandCinematicPlayingChanged(isometricIsland->CinematicPlaying());
    }
}

}  // namespace kor
