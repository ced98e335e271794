// The shop: eight tabs, four of store products (gold packs, cash packs, treasure chests, landmarks)
// and four of buildings (residential, commercial, community, decorations). It shows the balances (the
// keys on the chests tab, cash, gold and the free cranes elsewhere), the running sale with its
// countdown (a sale switches the gold or cash tab to its sale packs), badges for new buildings and an
// openable chest, and the free-keys video button. Every tab keeps its scroll position while the popup
// object lives; build tabs are hidden while the world map shows.
//
// Product items are built once from the store's products (again when the store reports it is
// initialised) and shown or hidden by tab; building items are recycled views filled as the list
// scrolls. Buildings the player sees here for the first time join the viewed history and wear the new
// label during this opening.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "currency/Currency.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "store/IAPPopup.h"
#include "store/shop/CachedScrollPosition.h"
#include "store/shop/ShopMenuTabs.h"
#include "store/shop/ShopType.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace kor {

class BuildingProperties;
class BuildingShopItem;
class BuildingsManager;
class BuildingWarehouseManager;
class CraneManager;
class CurrencyIAPShopItem;
class FeatureFlagProperties;
class FlyingCurrenciesData;
class GameState;
class GameStats;
class IAPStore;
class ISaleManager;
class ITileConfiguration;
class LandmarkIAPShopItem;
class NewBuildingsBadge;
class PopupManager;
class QuenStoreProduct;
class RecyclerGridLayoutGroup;
class RegularChestShopItem;
class ShopItem;
class SpriteLibrary;
class TabView;
class TimeControl;
class TreasureChest;
class TreasureChestManager;
class VideoAds1Manager;
class WoodenChestShopItem;
class Currencies;

class ShopPopup : public IAPPopup {
public:
    // One entry of a build tab.
    struct BuildingItem {
        const BuildingProperties* Building = nullptr;  // not owned: the configuration's
        bool Locked = false;
        bool New = false;
    };

    // The running game's managers (none owned; all outlive the popup). Any may be none: what needs it
    // is then left out.
    struct Services {
        BuildingsManager* buildingsManager = nullptr;
        GameState* gameState = nullptr;
        GameStats* gameStats = nullptr;
        BuildingWarehouseManager* warehouse = nullptr;
        ITileConfiguration* configuration = nullptr;
        // Whether the world map shows (the build tabs then hide).
        std::function<bool()> worldMapVisible;
        // The free-keys video (none: the shop has no video button).
        VideoAds1Manager* freeKeysVideo = nullptr;
        IAPStore* store = nullptr;
        CraneManager* cranes = nullptr;
        const ISaleManager* saleManager = nullptr;
        TreasureChestManager* chests = nullptr;
        const FeatureFlagProperties* featureFlags = nullptr;
        // The configuration's landmark buildings.
        std::vector<const BuildingProperties*> landmarks;
        // The publisher's language code ("bs": Farsi), for the store's price texts.
        std::function<std::string()> languageCode;
        // The game's popups, which the landmarks' previews open in (none: the popup's own, once the
        // popup view has given it one).
        PopupManager* popupManager = nullptr;
    };

    // The view's parts (not owned; children of the popup) and the makers of its item views.
    struct Parts {
        TabView* TabBar = nullptr;  // one tab per ShopMenuTabs value, in its order
        engine::ScrollRect* Scroll = nullptr;
        engine::RectTransform* CurrencyParent = nullptr;
        engine::RectTransform* ChestParent = nullptr;
        engine::RectTransform* LandmarkParent = nullptr;
        engine::RectTransform* BuildingParent = nullptr;
        RecyclerGridLayoutGroup* BuildingGrid = nullptr;
        // The recycled building views, each with its item.
        std::vector<BuildingShopItem*> BuildingViews;
        engine::GameObject* CurrencyBar = nullptr;
        engine::GameObject* KeyBar = nullptr;
        engine::Text* Cash = nullptr;
        engine::Text* Gold = nullptr;
        engine::Text* Cranes = nullptr;
        engine::Text* SilverKeys = nullptr;
        engine::Text* GoldKeys = nullptr;
        engine::GameObject* TreasureHeader = nullptr;
        engine::GameObject* BuildHeader = nullptr;
        engine::Text* HeaderTitle = nullptr;
        engine::GameObject* GoldSaleIcon = nullptr;
        engine::GameObject* CashSaleIcon = nullptr;
        engine::GameObject* SaleTimer = nullptr;
        engine::Text* SaleTimerText = nullptr;
        engine::GameObject* ChestsBadge = nullptr;
        // The distance from one product item to the next along the list.
        float ItemPitch = 260;
        std::function<CurrencyIAPShopItem&(engine::RectTransform& parent)> MakeCurrencyItem;
        std::function<LandmarkIAPShopItem&(engine::RectTransform& parent)> MakeLandmarkItem;
        std::function<RegularChestShopItem&(engine::RectTransform& parent)> MakeRegularChestItem;
        std::function<WoodenChestShopItem&(engine::RectTransform& parent)> MakeWoodenChestItem;
        // Keeps the sprites of the view's pictures.
        std::shared_ptr<SpriteLibrary> Sprites;
    };

    // Builds the shop under the popup canvas. The residential, commercial and community tabs count
    // their unseen buildings on a badge each, handed back in that order.
    static ShopPopup& Create(engine::GameObject& popupCanvas, std::array<NewBuildingsBadge*, 3>& tabBadges);

    ~ShopPopup() override;

    // "shop_" and the name of the shop type shown now.
    std::string AnalyticsScreenName() const override;

    using IAPPopup::Initialize;
    void SetServices(Services services);
    void SetParts(Parts parts);

    // Scene side: the free-keys video button and its cooldown view (not owned; children of the popup).
    void SetVideoButton(engine::GameObject* button, TimeControl* cooldown);
    void OnWatchVideoClicked();
    engine::GameObject* VideoButton() const { return _videoButton; }

    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;
    void Show(ShopMenuTabs tab);
    ShopMenuTabs LastOpenedTab() const { return _lastOpenedTab; }
    ShopType CurrentCategory() const { return _currentCategory; }
    // Rebuilds every product item view from the store's products.
    void UpdateIapItems();

    // The shop type a tab shows: its own, or its sale twin while that sale runs.
    static ShopType CategoryOf(ShopMenuTabs tab, bool goldSale, bool cashSale);
    // A pack's amount per whole price (the sum of what it grants over its price to the nearest whole
    // number, halves to even); 0 when that price is not above 0.
    static double AmountPerPrice(const QuenStoreProduct& product);
    // A pack's amount per price over the reference value; 0 for a reference of 0.
    static double ValueRatio(double amountPerPrice, double referenceValue);
    // The buildings of a build tab at a level: the available ones by first unlock level (every
    // unlocked one when `cashBuildingsForGoldAfterMax`, else those that can be built now), then
    // those unlocked again later by next unlock level. `firstLockedIndex` receives the size of the
    // first part. A building can be in both.
    static std::vector<BuildingItem> FilterBuildings(std::vector<const BuildingProperties*> buildings,
                                                     std::int32_t level, std::int32_t maxLevel,
                                                     bool cashBuildingsForGoldAfterMax,
                                                     const std::function<bool(const BuildingProperties&)>& canBeBuilt,
                                                     std::size_t* firstLockedIndex = nullptr);
    // The configuration type a build tab lists.
    static const char* BuildingTypeOf(ShopMenuTabs tab);

    const std::vector<BuildingItem>& ShownBuildings() const { return _shopBuildings; }
    // The product item views of a shop type, in the order they were built.
    std::vector<ShopItem*> GetShopItemViews(ShopType shopType) const;
    const std::optional<CachedScrollPosition> CachedScroll(ShopMenuTabs tab) const;
    bool SaleTimerRunning() const { return _saleTimerRunning; }

    // Item actions.
    void OnIAPItemClick(const QuenStoreProduct& product);
    void OnBuildingItemClick(const BuildingProperties& building);
    void OnWoodenChestClick();
    void OnChestKeysClick(const TreasureChest& chest);
    void OnChestContentsClick(const TreasureChest& chest, const QuenStoreProduct& product);

    Event<void(ShopMenuTabs tab)> TabChangedEvent;

    // What a tutorial points at and holds still in the shop.
    void SetScrollingEnabled(bool enabled);
    // Moves the list to a normalised horizontal position (0 the start, 1 the end).
    void SetScrollPosition(float position);
    // The tab's button, or none.
    engine::RectTransform* GetTutorialTabTarget(ShopMenuTabs tab) const;
    // The first building item shown, or none.
    engine::RectTransform* FirstShopItemTransform() const;

protected:
    void Closed() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTabIndexChanged(std::optional<int> oldIndex, int newIndex);
    void SwitchContent(ShopMenuTabs tab);
    void ShowItems(ShopType shopType);
    void ShowBuildings(ShopType shopType);
    bool InitBuildingItem(engine::GameObject& view, int index);
    void CreateCurrencyItems(const std::vector<QuenStoreProduct*>& products, ShopType shopType, bool sale,
                             double referenceValue);
    void ClearProductItems();
    void CacheScrollPosition(ShopMenuTabs tab);
    void RestoreScrollPosition(ShopMenuTabs tab);
    void ShowBalances();
    void ShowCranes();
    void ShowChestsBadge();
    void UpdateSaleTimer();
    void StopSaleTimer();
    float ContentWidth() const;
    bool WorldMapVisible() const { return _services.worldMapVisible && _services.worldMapVisible(); }
    std::string LanguageCode() const { return _services.languageCode ? _services.languageCode() : std::string(); }
    void Subscribe();
    void Unsubscribe();
    void UnsubscribeStore();

    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);
    void OnBuildCountChanged(std::int32_t used, std::int32_t total);
    void OnCraneCountChanged(std::int32_t delta);
    void OnStoreInitialized();

    Services _services;
    Parts _parts;
    std::map<ShopType, std::vector<ShopItem*>> _itemViews;
    std::map<int, CachedScrollPosition> _cachedScrollPositions;
    std::vector<BuildingItem> _shopBuildings;
    std::size_t _firstLockedIndex = SIZE_MAX;
    ShopMenuTabs _lastOpenedTab = ShopMenuTabs::Gold;
    ShopType _currentCategory = ShopType::Shop_gold;
    std::vector<std::string> _badgeShopItems;
    bool _selectingTab = false;  // while Show selects the shown tab on the bar
    bool _subscribed = false;
    bool _storeSubscribed = false;
    bool _unlimitedFrames = false;
    bool _saleTimerRunning = false;
    engine::GameObject* _videoButton = nullptr;  // not owned
    TimeControl* _cooldown = nullptr;            // not owned

    Callback<void(const Currencies&, const Currencies&, const FlyingCurrenciesData&)> _balanceHandler{
        Callback<void(const Currencies&, const Currencies&, const FlyingCurrenciesData&)>::Bind(
            this, &ShopPopup::OnBalanceChanged)};
    Callback<void(std::int32_t, std::int32_t)> _buildCountHandler{
        Callback<void(std::int32_t, std::int32_t)>::Bind(this, &ShopPopup::OnBuildCountChanged)};
    Callback<void(std::int32_t)> _craneCountHandler{Callback<void(std::int32_t)>::Bind(this, &ShopPopup::OnCraneCountChanged)};
    Callback<void()> _chestHandler{Callback<void()>::Bind(this, &ShopPopup::ShowChestsBadge)};
    Callback<void()> _storeHandler{Callback<void()>::Bind(this, &ShopPopup::OnStoreInitialized)};
};

}  // namespace kor
