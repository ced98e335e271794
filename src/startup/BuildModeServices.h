// The game scene's build mode: it builds the views of the shop, the building popup, the build
// confirmation and the warehouse with the heads-up display's shop and warehouse buttons over the
// running game's buildings manager and warehouse, gives every island its builder, and opens the
// building popup when the player taps a building. The start-up creates it with the scene and
// initialises it with the game's managers before the first island opens; the managers outlive the
// scene, so everything it hangs on them comes off when it goes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "islands/setup/IslandBootstrapper.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace kor {

class BuildConfirmPopup;
class BuildingProperties;
class FeatureFlagProperties;
class HUDShopButton;
class IAPStore;
class ISaleManager;
class PurchaseHandler;
class Timing;
class TreasureChestContentsPopup;
class TreasureChestManager;
class BuildingPopup;
class BuildingsManager;
class BuildingWarehouseManager;
class BuildingWarehousePopup;
class CraneManager;
class CurrencyConversionManager;
class IVideoAdPlacement;
class VideoAds1Manager;
class GameState;
class GameStats;
class HUDRegionUpdater;
class HUDWarehouseButton;
class IslandsManager;
class IslandsManagerView;
class ITileConfiguration;
class Multipliers;
class NewBuildingsBadge;
class PopupManager;
class PopupManagerView;
class ShopPopup;
class SpriteLibrary;

class BuildModeServices : public engine::Component {
public:
    // The game's managers and views it works with (not owned; they outlive the scene).
    struct Game {
        GameState* gameState = nullptr;
        GameStats* gameStats = nullptr;
        ITileConfiguration* configuration = nullptr;
        BuildingsManager* buildingsManager = nullptr;
        BuildingWarehouseManager* warehouse = nullptr;
        PopupManager* popupManager = nullptr;
        const Multipliers* multipliers = nullptr;
        IslandsManager* islandsManager = nullptr;
        IslandsManagerView* islandsView = nullptr;
        SpriteLibrary* sprites = nullptr;
        std::function<bool()> worldMapVisible;
        // The cranes a new building's construction holds (none: no crane test).
        CraneManager* cranes = nullptr;
        // The currency-conversion feature (none: commercial buildings offer no conversion).
        const CurrencyConversionManager* conversions = nullptr;
        // The shop's free-keys video (none: no video button).
        VideoAds1Manager* freeKeysVideo = nullptr;
        // The building popup's conversion speed-up video (none: no video button).
        IVideoAdPlacement* conversionVideo = nullptr;
        // The shop's products, sales and chests (any may be none: the shop then leaves them out).
        IAPStore* store = nullptr;
        const ISaleManager* saleManager = nullptr;
        TreasureChestManager* chests = nullptr;
        const FeatureFlagProperties* featureFlags = nullptr;
        std::vector<const BuildingProperties*> landmarks;
        // The publisher's language code, for the store's price texts.
        std::function<std::string()> languageCode;
        // The clocks of the chest contents popup's drifting pictures (none: that popup stays unused).
        const Timing* timing = nullptr;
    };

    BuildModeServices();
    ~BuildModeServices() override;

    // Builds the popups under the popup canvas (added to its view) and the buttons on the heads-up
    // display, on a new object of its own.
    static BuildModeServices& Create(engine::GameObject& popupCanvas, engine::GameObject& hud,
                                     PopupManagerView& popups, HUDRegionUpdater* regions);
    // The heads-up display's shop button (a child of the display), which the building tutorials point at.
    engine::RectTransform* ShopButton() const { return _shopButton.Get(); }
    // The shop (none once the scene went).
    ShopPopup* Shop() const { return _shop.Get(); }

    void Initialize(const Game& game);
    // The game scene's purchase flow, through which the shop sells (not owned; it outlives the shop).
    void SetPurchaseHandler(PurchaseHandler& purchaseHandler);
    // What an island needs of the build mode: the warehouse for its tiles and the builder.
    void ConfigureIsland(IslandBootstrapper::Services& services);

    // The game's managers it works on (not owned), or null before Initialize.
    BuildingsManager* Buildings() const { return _buildingsManager; }
    BuildingWarehouseManager* Warehouse() const { return _warehouse; }

protected:
    void OnDestroy() override;

private:
    class Views;
    std::vector<NewBuildingsBadge*> AllBadges() const;
    void RefreshNewBuildingsBadges();
    void OnLevelUp(std::int32_t oldLevel, std::int32_t newLevel);
    void OnViewedBuildingHistoryChanged(const std::vector<std::string>& history);
    // Takes its handlers off the game's managers (which outlive it); harmless when there are none.
    void Unsubscribe();

    Game _game;
    BuildingsManager* _buildingsManager = nullptr;  // not owned: the game's, set by a complete Initialize
    BuildingWarehouseManager* _warehouse = nullptr;  // not owned: the game's, set by a complete Initialize
    bool _subscribed = false;
    engine::Handle<ShopPopup> _shop;
    engine::Handle<TreasureChestContentsPopup> _chestContents;
    engine::Handle<engine::RectTransform> _shopButton;
    engine::Handle<BuildingPopup> _buildingPopup;
    engine::Handle<BuildConfirmPopup> _confirm;
    engine::Handle<BuildingWarehousePopup> _warehousePopup;
    engine::Handle<HUDWarehouseButton> _warehouseButton;
    // The heads-up display's shop button keeps its own badges; these are on the residential,
    // commercial and community tabs of the shop, in that order.
    engine::Handle<HUDShopButton> _hudShopButton;
    std::array<engine::Handle<NewBuildingsBadge>, 3> _tabBadges;
};

}  // namespace kor
