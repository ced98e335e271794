// Base of the views that show one running tutorial: it decides when the view may show itself (its
// tutorial open, at home, no cinematic, the right screen) and re-evaluates whenever a popup, the world
// map, the island or the tutorial's step changes. Concrete views say what they show for each step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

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

    // The collaborators are not owned; any but the tutorial may be none.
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
};

}  // namespace kor
