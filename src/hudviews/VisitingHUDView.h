// The heads-up display shown while the player visits another player's islands: the visited
// player's level, progress and name, its city bars, the home button (which ends the visit and takes
// every currency earned meanwhile) and the map and settings buttons. Its map button hides while
// the world map is shown. The like button adds or withdraws the player's like of the visited city,
// beside the visited player's like count. While the player is not signed in to the backend a login
// button offers the social menu's sign-in tab; signed in there is nothing to sign in to, and the
// button is absent. The HUD controller switches the display on for a visit and off after.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "online/visiting/IslandsVisitingData.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "hudviews/HUDLikeButton.h"
#include "hudviews/HUDLikesAmount.h"
#include "hudviews/HUDVisitingCityProgressBars.h"
#include "hudviews/VisitingHomeButton.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/ISocialSignInState.h"

namespace kor {

class IslandsManager;
class LikeRegistrar;
class PopupManager;
class WorldMap;

class VisitingHUDView final : public engine::Component {
public:
    // The cached data of a visited player by user id, or none (the cache of the online services).
    using VisitingDataLookup = std::function<const IslandsVisitingData*(const std::string& userId)>;

    VisitingHUDView() { SetReceivesFrameCalls(false); }
    // A display that was never active gets no destroy call: it lets go of the world map here too.
    ~VisitingHUDView() override { Release(); }

    // Scene side (not owned; any may be null).
    void SetRegionUpdater(HUDRegionUpdater* updater) { _hudRegionUpdater = updater; }
    void SetLevelParts(LocalizedText* levelText, engine::Image* levelProgress) {
        _levelText = levelText;
        _levelProgressImage = levelProgress;
    }
    void SetNameText(LocalizedText* nameText) { _nameText = nameText; }
    void SetCityProgressBars(HUDVisitingCityProgressBars* bars) { _cityProgressBars = bars; }
    void SetHomeButton(VisitingHomeButton* button) { _homeButton = button; }
    void SetLikeParts(HUDLikeButton* button, HUDLikesAmount* amount) {
        _likeButton = button;
        _likesAmount = amount;
    }
    void SetLoginButton(engine::GameObject* button) { _loginButton = button; }
    // The backend's sign-in, kept for the view's life and followed: the login button shows only while
    // the player is not signed in (without one the player cannot be signed in).
    void SetSocialSignIn(std::unique_ptr<ISocialSignInState> signIn);

    // Keeps the services (not owned; the game outlives the scene; the world map may be null), follows
    // the world map's visibility at once and initialises the home button.
    void Initialize(PopupManager& popupManager, IslandsManager& islandsManager, VisitingDataLookup visitingData,
                    WorldMap* worldMap, LikeRegistrar* likeRegistrar = nullptr);
    // A visit started: shows the visited player's data and sends earned currencies to the home
    // button. Without data for the visited player the error is logged and the view keeps what it
    // showed.
    void SetData();
    // A visit stopped: currencies fly to their own counters again.
    void Deactivate();

    static constexpr float MapZoom = 1000.0f;
    static constexpr float MapZoomSeconds = 1.2f;

    void OnHomeClicked();
    void OnWorldMapClicked();
    void OnSettingsClicked();
    // The social menu on its sign-in tab.
    void OnLoginClicked();
    bool LoginButtonShown() const;

protected:
    void OnDestroy() override;

private:
    void OnWorldMapVisibilityChanged(bool visible);
    void UpdateLoginButton();
    void Release();

    engine::Handle<HUDRegionUpdater> _hudRegionUpdater;
    engine::Handle<LocalizedText> _levelText;
    engine::Handle<engine::Image> _levelProgressImage;
    engine::Handle<LocalizedText> _nameText;
    engine::Handle<HUDVisitingCityProgressBars> _cityProgressBars;
    engine::Handle<VisitingHomeButton> _homeButton;
    engine::Handle<HUDLikeButton> _likeButton;
    engine::Handle<HUDLikesAmount> _likesAmount;
    engine::Handle<engine::GameObject> _loginButton;
    std::unique_ptr<ISocialSignInState> _socialSignIn;
    LikeRegistrar* _likeRegistrar = nullptr;    // not owned
    PopupManager* _popupManager = nullptr;      // not owned
    IslandsManager* _islandsManager = nullptr;  // not owned
    WorldMap* _worldMap = nullptr;              // not owned
    VisitingDataLookup _visitingData;
    bool _hidingMapButton = false;
};

}  // namespace kor
