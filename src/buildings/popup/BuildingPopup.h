// The one popup that shows a building: a placed building the player tapped (its statistics, its
// upgrade, and the buttons to move it, put it into the warehouse or demolish it), a building waiting
// for activation, a building offered in the shop (its construction cost; the buttons buy it) or a
// landmark preview. Which parts show for which content is worked out by Describe, so the table can
// be read (and tested) apart from the view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/popup/BuildingPopupContent.h"
#include "buildings/popup/BuildingPopupStatsContainer.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "localization/ILocalizedString.h"
#include "presentation/popups/Popup.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
class Sprite;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kor {

class BuildingPopupIconContainer;
class BuildingProperties;
class BuildingWarehouseManager;
class CurrencyConversionButton;
class IVideoAdPlacement;
class CurrencyConversionLine;
class CurrencyConversionManager;
class CurrencyConversionProperties;
class KorCommercialBuilding;
class GameState;
class GameStats;
class IslandsManager;
class IsometricGrid;
class KorBuilding;
class Multipliers;

class BuildingPopup : public Popup {
public:
    // What the popup shows for a content: the subtitle, which management buttons show and take taps,
    // whether the statistics block shows and with which content.
    struct ContentState {
        ILocalizedStringPtr Subtitle;  // none: hidden
        bool ManagementShown = false;
        bool MoveInteractable = false;
        bool WarehouseInteractable = false;
        bool DemolishInteractable = false;
        bool StatsShown = false;
        bool ExchangingShown = false;
    };

    struct Services {
        BuildingWarehouseManager* warehouse = nullptr;  // not owned
        GameState* gameState = nullptr;
        GameStats* gameStats = nullptr;
        const Multipliers* multipliers = nullptr;
        IslandsManager* islandsManager = nullptr;
        // The grid of the island that is open (none: no island).
        std::function<IsometricGrid*()> currentGrid;
        // Whether the world map shows (the build buttons then take no taps).
        std::function<bool()> worldMapVisible;
        // The currency-conversion feature's gate and its conversions (none: no conversion is offered).
        const CurrencyConversionManager* conversions = nullptr;
        // The rewarded video that finishes a running conversion (none: the video button cannot be
        // pressed).
        IVideoAdPlacement* conversionVideo = nullptr;
    };

    // The parts of the scene (not owned; any may be null).
    struct View {
        engine::Text* title = nullptr;
        engine::Text* subtitle = nullptr;
        BuildingPopupIconContainer* icon = nullptr;
        BuildingPopupStatsContainer* stats = nullptr;
        engine::GameObject* management = nullptr;
        engine::Button* move = nullptr;
        engine::Button* warehouse = nullptr;
        engine::Button* demolish = nullptr;
        engine::Button* cash = nullptr;
        engine::Button* instant = nullptr;
        // A commercial building's conversion offers line up under this (one button each).
        engine::Transform* exchange = nullptr;
        // The running conversion: what it turns into what, its time left and the video speed-up.
        engine::GameObject* exchanging = nullptr;
        CurrencyConversionLine* exchangingLine = nullptr;
        engine::Text* exchangingTimeLeft = nullptr;
        engine::Button* exchangingVideo = nullptr;
    };

    // How often the running conversion's time left is shown anew (game time).
    static constexpr float TimeLeftRefreshSeconds = 1.0f;

    // Builds the popup under the popup canvas: the title and subtitle, the picture with its size,
    // the statistics with the two price buttons, a commercial building's conversions, the management
    // buttons and the close button.
    static BuildingPopup& Create(engine::GameObject& popupCanvas);

    std::string AnalyticsScreenName() const override { return "building"; }

    void SetServices(Services services);
    void SetViewParts(View view) { _parts = view; }

    static ContentState Describe(const KorBuilding* building, const BuildingProperties& properties,
                                 BuildingPopupContent content, std::int32_t vacantWarehouseSlots);

    void Open(PopupRequestPtr request) override;

    void OnMoveButtonClicked();
    void OnWarehouseButtonClicked();
    void OnDemolishButtonClicked();
    void OnCashButtonClicked() { BuyOrUpgrade(false); }
    void OnInstantButtonClicked() { BuyOrUpgrade(true); }
    // One of the conversion offers: the building starts it (and pays for it).
    void OnCurrencyConversionButtonClicked(KorCommercialBuilding& building, const CurrencyConversionProperties& conversion);
    // The running conversion's video speed-up; no rewarded-video placement exists in this build, so
    // its button never takes taps and this does nothing.
    void OnSpeedupCurrencyConversionClicked();

    // The conversion offers shown now (a commercial building's popup without a running conversion).
    const std::vector<engine::Handle<CurrencyConversionButton>>& ConversionButtons() const { return _conversionButtons; }

    KorBuilding* Building() const { return _building.Get(); }
    // The rectangle of the put-into-warehouse button (a tutorial points at it), or none.
    engine::RectTransform* WarehouseButtonMaskTransform() const;
    BuildingPopupContent Content() const { return _content; }
    const ContentState& Shown() const { return _shown; }
    bool IsBusy() const { return _isBusy; }

    // Takes a building off the island into the warehouse: the warehouse holds it before the building
    // is taken away, so an interruption at any moment leaves it in one of the two places. False
    // (nothing changed) without a vacant slot or when the building cannot move.
    static bool StoreInWarehouse(KorBuilding& building, BuildingWarehouseManager& warehouse);

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void Fill();
    void BuyOrUpgrade(bool instant);
    void ShowExchange(KorCommercialBuilding* commercial);
    void ShowExchanging(KorCommercialBuilding* commercial);
    void ClearExchange();
    void OnCurrencyConversionStateChanged(bool active);
    void StopListening();
    // The video button can be pressed while the placement can start a video and none runs here.
    void RefreshVideoButton();
    engine::Routine RefreshTimeLeft();
    // The building's own upgrade (timed for cash, or at once for gold); when it cannot upgrade, its
    // reason shows in a popup of its own and the popup stays usable.
    void Upgrade(KorBuilding& building, bool instant);

    Services _services;
    View _parts;
    engine::Handle<KorBuilding> _building;
    engine::Handle<KorCommercialBuilding> _commercialBuilding;  // the building when it is commercial
    std::vector<engine::Handle<CurrencyConversionButton>> _conversionButtons;
    engine::Coroutine _timeLeftRefresh;
    const BuildingProperties* _properties = nullptr;  // not owned
    BuildingPopupContent _content = BuildingPopupContent::Preview;
    ContentState _shown;
    bool _isBusy = false;
};

}  // namespace kor
