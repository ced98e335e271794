/*
 * Brings the moments that may have become quiet to one check. Initialize subscribes to the popup
 * manager, the requester and, if there is one, the world map; the handlers ignore their arguments
 * and call TryRequestRating, which looks at the current state instead. OnDestroy undoes the
 * subscriptions.
 */
#include "store/analytics/RatingRequesterView.h"

namespace kor {

namespace {
using ClosedHandler = PopupManager::PopupClosedEventHandler;
using QualifiedHandler = Callback<void()>;
using WorldMapHandler = Callback<void(bool)>;
}  // namespace

void RatingRequesterView::Initialize(RatingRequester& ratingRequester, PopupManager& popupManager,
                                     WorldMapView* worldMapView) {
    // A repeated call first drops the earlier subscriptions, or each event would be handled twice.
    Unsubscribe();
    _ratingRequester = &ratingRequester;
    _popupManager = &popupManager;
    _worldMapView = worldMapView;
    _popupManager->PopupClosedEvent += ClosedHandler::Bind(this, &RatingRequesterView::OnPopupClosed);
    _ratingRequester->QualifiedForRatingChangedEvent += QualifiedHandler::Bind(this, &RatingRequesterView::TryRequestRating);
    if (WorldMapView* map = _worldMapView.Get()) {
        map->VisibilityChangedEvent += WorldMapHandler::Bind(this, &RatingRequesterView::OnWorldMapChanged);
        map->ShowNewIslandsAnimationPlayingChangedEvent += WorldMapHandler::Bind(this, &RatingRequesterView::OnWorldMapChanged);
    }
    // The player may have qualified before this view was listening, for example in a loaded save.
    TryRequestRating();
}

void RatingRequesterView::TryRequestRating() {
    if (_ratingRequester == nullptr || _popupManager == nullptr) return;
    if (_popupManager->IsShowingPopup()) return;
    if (const WorldMapView* map = _worldMapView.Get(); map != nullptr && (map->IsVisible() || map->IsShowingNewIslands()))
        return;
    // A popup of the rating chain closing also leads here; the requester turns that try away until
    // the chain has finished.
    _ratingRequester->TryRequestRating();
}

void RatingRequesterView::OnPopupClosed(const PopupRequestPtr& /*request*/, bool /*instant*/) { TryRequestRating(); }

void RatingRequesterView::OnWorldMapChanged(bool /*value*/) { TryRequestRating(); }

void RatingRequesterView::Unsubscribe() {
    if (_popupManager != nullptr)
        _popupManager->PopupClosedEvent -= ClosedHandler::Bind(this, &RatingRequesterView::OnPopupClosed);
    if (_ratingRequester != nullptr)
        _ratingRequester->QualifiedForRatingChangedEvent -= QualifiedHandler::Bind(this, &RatingRequesterView::TryRequestRating);
    if (WorldMapView* map = _worldMapView.Get()) {
        map->VisibilityChangedEvent -= WorldMapHandler::Bind(this, &RatingRequesterView::OnWorldMapChanged);
        map->ShowNewIslandsAnimationPlayingChangedEvent -= WorldMapHandler::Bind(this, &RatingRequesterView::OnWorldMapChanged);
    }
    // Cleared pointers make a second Unsubscribe do nothing and TryRequestRating return early.
    _popupManager = nullptr;
    _ratingRequester = nullptr;
    _worldMapView = nullptr;
}

void RatingRequesterView::OnDestroy() { Unsubscribe(); }

}  // namespace kor
