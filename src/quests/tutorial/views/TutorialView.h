// Base of the views that show one running tutorial: it decides when the view may show itself (its
// tutorial open, at home, no cinematic, the right screen) and re-evaluates whenever a popup, the world
// map, the island or the tutorial's step changes. Concrete views say what they show for each step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

class GridTile;
class IslandCameraOperator;
class IslandsManagerView;
class IsometricIsland;
class Popup;
class PopupManagerView;
class Tutorial;
class TutorialDialog;
class TutorialPointer;
class WorldMapView;

class TutorialView : public engine::Component {
public:
    TutorialView() { SetReceivesFrameCalls(false); }

    // The collaborators are not owned; any but the tutorial may be none. The parts a subclass needs
    // beyond these are set up with the scene and stay across initialisations.
    void Initialize(Tutorial& tutorial, TutorialDialog* tutorialDialog, TutorialPointer* tutorialPointer,
                    PopupManagerView* popupManagerView, WorldMapView* worldMapView,
                    IslandsManagerView* islandsManagerView);
    // Hides and drops every subscription; a second call, or one without Initialize, does nothing.
    virtual void Deinitialize();
    bool IsInitialized() const { return _tutorial != nullptr; }

    // The tutorial is set, not completed, and the player is at home.
    virtual bool CanShow() const;
    bool CanShowOnWorldMap() const;
    bool CanShowOnIsland() const;
    bool CanShowOnIslandAndWorldMap() const;

    void UpdateTutorialVisibility();
    void TryShow();

protected:
    virtual void Show() = 0;
    // The tutorial and the collaborators are set and followed: a subclass follows what it needs more
    // (before the first island change and the first show).
    virtual void OnInitialized() {}
    // Hides the dialog and this view's pointer.
    virtual void Hide();
    virtual void OnPopupShown(Popup& popup);
    virtual void OnPopupHidden(Popup& popup);
    virtual void OnWorldMapVisibilityChanged(bool visible);
    virtual void OnIslandChanged(IsometricIsland* isometricIsland);
    // The end of Initialize, once the view follows everything and has shown itself where it can: a
    // view whose tutorial's aim is already met finishes it here.
    virtual void Initialized() {}
    void OnDestroy() override { Deinitialize(); }

    // Points at a tile of the island shown now (sized by its sprite) and holds the island's camera
    // there: it scrolls to the tile in 0.6 s and ignores the player until ReleaseIslandCamera.
    // Holding twice holds once.
    void PointAtIslandTile(GridTile& tile);
    // Gives the island's camera back, if this view holds it.
    void ReleaseIslandCamera();
    bool HoldsIslandCamera() const { return _heldCamera.Get() != nullptr; }

    Tutorial* GetTutorial() const { return _tutorial; }
    TutorialDialog* Dialog() const { return _tutorialDialog.Get(); }
    TutorialPointer* Pointer() const { return _tutorialPointer.Get(); }
    PopupManagerView* Popups() const { return _popupManagerView.Get(); }
    WorldMapView* WorldMap() const { return _worldMapView.Get(); }
    IsometricIsland* SubscribedIsland() const { return _subscribedIsland.Get(); }

private:
    void OnStateChanged() { TryShow(); }
    void OnIslandCinematicPlayingChanged(bool playing);
    void OnShowNewIslandsAnimationFinished(bool playing);
    void HandlePopupShown(Popup& popup) { OnPopupShown(popup); }
    void HandlePopupHidden(Popup& popup) { OnPopupHidden(popup); }
    void HandleWorldMapVisibilityChanged(bool visible) { OnWorldMapVisibilityChanged(visible); }
    void HandleIslandChanged(IsometricIsland* island) { OnIslandChanged(island); }

    Tutorial* _tutorial = nullptr;  // not owned: the manager's
    engine::Handle<TutorialDialog> _tutorialDialog;
    engine::Handle<TutorialPointer> _tutorialPointer;
    engine::Handle<PopupManagerView> _popupManagerView;
    engine::Handle<WorldMapView> _worldMapView;
    engine::Handle<IslandsManagerView> _islandsManagerView;
    engine::Handle<IsometricIsland> _subscribedIsland;
    engine::Handle<IslandCameraOperator> _heldCamera;
};

}  // namespace kor
