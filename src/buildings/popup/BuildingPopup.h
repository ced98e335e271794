// The one popup that shows a building: a placed building the player tapped (its statistics, its
// upgrade, and the buttons to move it, put it into the warehouse or demolish it), a building waiting
// for activation, a building offered in the shop (its construction cost; the buttons buy it) or a
// landmark preview. Which parts show for which content is worked out by Describe, so the table can
// be read (and tested) apart from the view.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "buildings/popup/BuildingPopupContent.h"
#include "buildings/popup/BuildingPopupStatsContainer.h"
#include "engine/core/Handle.h"
#include "presentation/localization/ILocalizedString.h"
#include "presentation/popups/Popup.h"

namespace engine {
class Button;
class Sprite;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kor {

class BuildingPopupIconContainer;
class BuildingProperties;
class BuildingWarehouseManager;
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
    };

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

    KorBuilding* Building() const { return _building.Get(); }
    BuildingPopupContent Content() const { return _content; }
    const ContentState& Shown() const { return _shown; }
    bool IsBusy() const { return _isBusy; }

    // Takes a building off the island into the warehouse: the warehouse holds it before the building
    // is taken away, so an interruption at any moment leaves it in one of the two places. False
    // (nothing changed) without a vacant slot or when the building cannot move.
    static bool StoreInWarehouse(KorBuilding& building, BuildingWarehouseManager& warehouse);

protected:
    void Closed() override;

private:
    void Fill();
    void BuyOrUpgrade(bool instant);
    // The building's own upgrade (timed for cash, or at once for gold); when it cannot upgrade, its
    // reason shows in a popup of its own and the popup stays usable.
    void Upgrade(KorBuilding& building, bool instant);

    Services _services;
    View _parts;
    engine::Handle<KorBuilding> _building;
    const BuildingProperties* _properties = nullptr;  // not owned
    BuildingPopupContent _content = BuildingPopupContent::Preview;
    ContentState _shown;
    bool _isBusy = false;
};

}  // namespace kor
