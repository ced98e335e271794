// The game scene's side of the rating request: waits for a quiet moment (no popup open, the world
// map neither shown nor revealing new islands) and then lets the requester try. It tries when it is
// initialised, whenever a popup closes, when the player's qualification changes, and when the world
// map is shown or hidden or its new-islands animation starts or stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/popups/PopupManager.h"
#include "store/analytics/RatingRequester.h"

namespace kor {

class RatingRequesterView final : public engine::Component {
public:
    // The requester and the popup manager are the game's (not owned; they outlive the scene); the
    // world map view is the scene's and may be absent.
    void Initialize(RatingRequester& ratingRequester, PopupManager& popupManager, WorldMapView* worldMapView);
    void TryRequestRating();

    void OnDestroy() override;

private:
    void Unsubscribe();
    void OnPopupClosed(const PopupRequestPtr& request, bool instant);
    void OnWorldMapChanged(bool value);

    RatingRequester* _ratingRequester = nullptr;  // not owned
    PopupManager* _popupManager = nullptr;        // not owned
    engine::Handle<WorldMapView> _worldMapView;
};

}  // namespace kor
