// The hint that follows a newly unlocked island on the world map (beyond the one a new game starts
// on), whichever tutorial runs: the map's camera comes to the island and the pointer rests on it,
// then on its open button once its buttons show, until the player goes there. It hides while the airship flies, while a popup shows and while
// the map is hidden, and stops following the island when the map is shown or hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

class AirshipView;
class Overlay;
class Popup;
class PopupManagerView;
class TutorialPointer;
class WorldMapIsland;
class WorldMapView;

class WorldMapNewIslandTutorialView : public engine::Component {
public:
    static constexpr float ScrollZoom = 1400;
    static constexpr float ScrollSeconds = 0.6f;

    WorldMapNewIslandTutorialView() { SetReceivesFrameCalls(false); }

    // The collaborators are the scene's (not owned; any may be none). An island the map has already
    // revealed as newly unlocked is followed at once.
    void Initialize(WorldMapView* worldMapView, PopupManagerView* popupManagerView, TutorialPointer* tutorialPointer);

    WorldMapIsland* FollowedIsland() const { return _worldMapIsland.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnNewIslandUnlocked(WorldMapIsland* worldMapIsland);
    void OnIslandOverlayToggled(Overlay* overlay, bool active);
    void OnPopupShown(Popup& popup);
    void OnPopupHidden(Popup& popup);
    void OnAirshipAnimationFinished();
    void OnWorldMapVisibilityChanged(bool visible);
    // Points at the followed island's open button while its buttons show, else at the island; hides
    // the pointer (if this view holds it) when nothing can be pointed at now.
    void ToggleMask(bool overlayActive);
    void ToggleMaskForFollowedIsland();
    void Follow(WorldMapIsland* worldMapIsland);
    void Unsubscribe();

    engine::Handle<WorldMapView> _worldMapView;
    engine::Handle<AirshipView> _airshipView;
    engine::Handle<PopupManagerView> _popupManagerView;
    engine::Handle<TutorialPointer> _tutorialPointer;
    engine::Handle<WorldMapIsland> _worldMapIsland;
    bool _subscribed = false;
};

}  // namespace kor
