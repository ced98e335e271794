/*
 * Fills the display from the visited player's cached data, turns its button clicks into requests
 * to the popup manager and the islands manager, and follows two outside states: the sign-in and
 * the world map's visibility. Initialize keeps the services; SetData then runs for a visit and
 * Deactivate ends the home button's part in it. Scene parts are held in handles and looked up at
 * each use, so a part that is absent is skipped and the rest still works. Release undoes both
 * subscriptions and drops the services.
 */
#include "hudviews/VisitingHUDView.h"

#include <memory>

#include "engine/core/Log.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/WorldMap.h"
#include "localization/Localization.h"
#include "online/BWPMenuPopupRequest.h"
#include "online/friends/LikeRegistrar.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/SettingsPopupRequest.h"

namespace kor {

namespace {
using VisibilityHandler = Callback<void(bool visible)>;
}

// The handler leaves the old sign-in before the assignment destroys it. The button is refreshed at
// once because the event reports only later changes. SetLoginButton merely stores its button, so
// it has to come first for this refresh to reach it.
void VisitingHUDView::SetSocialSignIn(std::unique_ptr<ISocialSignInState> signIn) {
    if (_socialSignIn != nullptr)
        _socialSignIn->RemoveChangedHandler(Callback<void()>::Bind(this, &VisitingHUDView::UpdateLoginButton));
    _socialSignIn = std::move(signIn);
    if (_socialSignIn != nullptr)
        _socialSignIn->AddChangedHandler(Callback<void()>::Bind(this, &VisitingHUDView::UpdateLoginButton));
    UpdateLoginButton();
}

// With no sign-in object the player counts as signed out and the button is shown.
void VisitingHUDView::UpdateLoginButton() {
    const bool signedIn = _socialSignIn != nullptr && _socialSignIn->IsSignedIn();
    if (engine::GameObject* button = _loginButton.Get()) button->SetActive(!signedIn);
}

bool VisitingHUDView::LoginButtonShown() const {
    const engine::GameObject* button = _loginButton.Get();
    return button != nullptr && button->ActiveSelf();
}

void VisitingHUDView::OnLoginClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<BWPMenuPopupRequest>(BWPMenuTab::Login));
}

// The region updater has to be set before this call: without one, the map's current state is
// dropped in the handler.
void VisitingHUDView::Initialize(PopupManager& popupManager, IslandsManager& islandsManager,
                                 VisitingDataLookup visitingData, WorldMap* worldMap, LikeRegistrar* likeRegistrar) {
    _popupManager = &popupManager;
    _likeRegistrar = likeRegistrar;
    _islandsManager = &islandsManager;
    _visitingData = std::move(visitingData);
    _worldMap = worldMap;
    if (_worldMap != nullptr) {
        _worldMap->VisibilityChangedEvent.Add(VisibilityHandler::Bind(this, &VisitingHUDView::OnWorldMapVisibilityChanged));
        // The event tells of changes only, so a map already shown is handled here by hand.
        OnWorldMapVisibilityChanged(_worldMap->IsVisible());
    }
    if (VisitingHomeButton* home = _homeButton.Get()) home->Initialize();
}

// Without a visited user the id is empty and the lookup is still asked; a null answer, or no
// lookup at all, ends in the logged error before any part is touched.
void VisitingHUDView::SetData() {
    const std::string userId =
        _islandsManager != nullptr ? _islandsManager->VisitingUserId().value_or(std::string()) : std::string();
    const IslandsVisitingData* data = _visitingData ? _visitingData(userId) : nullptr;
    if (data == nullptr) {
        engine::Log::Error("VisitingHUDView can't set it's data because there's no visiting data for user id '" + userId +
                           "'.");
        return;
    }
    if (LocalizedText* level = _levelText.Get()) level->SetLocalizedString(Localization::Integer(data->Level));
    if (engine::Image* progress = _levelProgressImage.Get()) progress->SetFillAmount(data->LevelProgress);
    // A player's chosen name is shown as it is, untranslated.
    if (LocalizedText* name = _nameText.Get()) name->SetLocalizedString(Localization::Literal(data->DisplayName));
    if (_likeRegistrar != nullptr) {
        HUDLikesAmount* amount = _likesAmount.Get();
        // The count is filled first, as the like button is then handed the same amount, which may
        // be null.
        if (amount != nullptr) amount->Initialize(_likeRegistrar->GetLikesForUser(data->UserId));
        if (HUDLikeButton* like = _likeButton.Get()) like->Initialize(data->UserId, *_likeRegistrar, amount);
    }
    if (HUDVisitingCityProgressBars* bars = _cityProgressBars.Get())
        bars->UpdateValues(data->Happiness, data->Population, data->Housing, data->Employees, data->Jobs);
    // Reached only with data, so a failed lookup leaves the flying currencies' target as it was.
    if (VisitingHomeButton* home = _homeButton.Get()) home->Activate();
}

// May be called without a visit: the button returns at once when it is not active.
void VisitingHUDView::Deactivate() {
    if (VisitingHomeButton* home = _homeButton.Get()) home->Deactivate();
}

void VisitingHUDView::OnHomeClicked() {
    if (_islandsManager != nullptr) _islandsManager->StopVisiting();
}

void VisitingHUDView::OnWorldMapClicked() {
    if (_islandsManager == nullptr) return;
    // Taken before the close, after which Current may no longer give this island. The handle is
    // asked again afterwards, and the zoom is skipped if it gives none.
    const engine::Handle<IsometricIsland> island(IsometricIsland::Current());
    _islandsManager->CloseCurrentIsland();
    // The visited island zooms out while the cover comes up over it.
    if (IsometricIsland* shown = island.Get(); shown != nullptr) {
        if (IslandCameraOperator* camera = shown->CameraOperator()) camera->ZoomTo(MapZoom, MapZoomSeconds);
    }
}

void VisitingHUDView::OnSettingsClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<SettingsPopupRequest>());
}

// The flag pairs the requests: shown, shown, hidden gives one RequestHide and one RequestShow.
// Without an updater the flag stays unchanged, so it records only requests really made.
void VisitingHUDView::OnWorldMapVisibilityChanged(bool visible) {
    HUDRegionUpdater* updater = _hudRegionUpdater.Get();
    if (updater == nullptr) return;
    if (visible && !_hidingMapButton) {
        updater->RequestHide(this, HUDRegionType::MapButton);
        _hidingMapButton = true;
    } else if (!visible && _hidingMapButton) {
        updater->RequestShow(this);
        _hidingMapButton = false;
    }
}

void VisitingHUDView::OnDestroy() { Release(); }

// Runs from OnDestroy and again from the destructor; the second run finds null pointers and does
// nothing more. Handlers are removed first, while the pointers to their events are still held.
void VisitingHUDView::Release() {
    if (_socialSignIn != nullptr)
        _socialSignIn->RemoveChangedHandler(Callback<void()>::Bind(this, &VisitingHUDView::UpdateLoginButton));
    _socialSignIn.reset();
    if (_worldMap != nullptr)
        _worldMap->VisibilityChangedEvent.Remove(VisibilityHandler::Bind(this, &VisitingHUDView::OnWorldMapVisibilityChanged));
    _worldMap = nullptr;
    _popupManager = nullptr;
    _islandsManager = nullptr;
    _visitingData = nullptr;
    _likeRegistrar = nullptr;
}

}  // namespace kor
