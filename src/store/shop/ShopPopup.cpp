/*
 * Builds the shop's tiles and decides which of them the player sees. SetServices makes the product
 * tiles, grouped by ShopType in _itemViews, and makes them again once a loading store is ready;
 * building tabs instead share recycled views that the grid binds by index into _shopBuildings.
 * Opening, a tab tap and a rebuild while open all go through Show, which switches content, fills
 * it and then restores the scroll position. Parts belong before services, because the tiles come
 * from the factories in the parts.
 */
#include "store/shop/ShopPopup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "analytics/Analytics.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/DecorationBuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/chests/TreasureChest.h"
#include "events/chests/TreasureChestManager.h"
#include "events/offers/ISaleManager.h"
#include "foundation/application/Log.h"
#include "foundation/config/FeatureFlagProperties.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/utilities/FPSLimiter.h"
#include "islands/tiles/ITileConfiguration.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/widgets/TabButtonView.h"
#include "presentation/widgets/TabView.h"
#include "purchases/QuenStoreProduct.h"
#include "store/IAPStore.h"
#include "store/PurchaseHandler.h"
#include "store/ads/TimeControl.h"
#include "store/ads/VideoAds1Manager.h"
#include "store/shop/BuildingShopItem.h"
#include "store/shop/CurrencyIAPShopItem.h"
#include "store/shop/LandmarkIAPShopItem.h"
#include "store/shop/RegularChestShopItem.h"
#include "store/shop/ShopPopupRequest.h"
#include "store/shop/TreasureChestContentsPopupRequest.h"
#include "store/shop/WoodenChestShopItem.h"

namespace kor {

namespace {

constexpr int TabIndex(ShopMenuTabs tab) { return static_cast<int>(tab); }

const char* TabName(ShopMenuTabs tab) {
    switch (tab) {
        case ShopMenuTabs::Gold: return "Gold";
        case ShopMenuTabs::Cash: return "Cash";
        case ShopMenuTabs::Chests: return "Chests";
        case ShopMenuTabs::Residential: return "Residential";
        case ShopMenuTabs::Commercial: return "Commercial";
        case ShopMenuTabs::Community: return "Community";
        case ShopMenuTabs::Decorations: return "Decorations";
        case ShopMenuTabs::Landmarks: return "Landmarks";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "Gold";
}

// A building without unlock levels counts as 0, which sorts it ahead of those with a positive
// first level.
std::int32_t FirstUnlockLevel(const BuildingProperties& building) {
    return building.UnlockLevels().empty() ? 0 : building.UnlockLevels().front();
}

// The key price of a chest: the first currency of its cost that is not zero.
std::optional<Currency> KeyPriceOf(const TreasureChest& chest) {
    for (const auto& entry : chest.Properties().Cost())
        if (!entry.Value.IsZero()) return Currency(entry.Name, entry.Value);
    // With no price found, OnChestKeysClick shows a zero on its button and no currency icon.
    return std::nullopt;
}

}  // namespace

// Without a tab, Open falls back to the tab shown last.
ShopPopupRequest::ShopPopupRequest(std::optional<ShopMenuTabs> tab, bool firstInQueue)
    : PopupRequest(PopupType::Of<ShopPopup>(), true, true, true, firstInQueue, DefaultHiddenHudRegion), _tab(tab) {}

// No handler of the popup may stay on a service's event once the popup is gone. Both calls are
// guarded by their own flag, so repeating them after Close or OnDestroy does nothing.
ShopPopup::~ShopPopup() {
    Unsubscribe();
    UnsubscribeStore();
}

std::string ShopPopup::AnalyticsScreenName() const { return "shop_" + ToString(_currentCategory); }

// A sale changes the category only for its own currency: Shop_gold with a cash sale alone stays
// Shop_gold. The result is the key ShowItems compares the lists of _itemViews with, so regular and
// sale tiles of a currency are not shown together.
ShopType ShopPopup::CategoryOf(ShopMenuTabs tab, bool goldSale, bool cashSale) {
    const ShopType type = ShopTypeOf(tab);
    if (type == ShopType::Shop_gold && goldSale) return ShopType::Shop_goldSale;
    if (type == ShopType::Shop_cash && cashSale) return ShopType::Shop_cashSale;
    return type;
}

double ShopPopup::AmountPerPrice(const QuenStoreProduct& product) {
    // The price is rounded to a whole number first, so 500 units for 4.99 count as 500 / 5 = 100
    // per unit of price. Midpoints go to the even neighbour: 2.50 becomes 2 and 3.50 becomes 4.
    const Decimal price = Decimal::Round(product.Price(), MidpointRounding::ToEven);
    // A price such as 0.49 rounds to zero; returning 0 here avoids dividing by it.
    if (!(price > Decimal::Zero)) return 0;
    return product.Currencies().SumValues().ToDouble() / price.ToDouble();
}

// Tells how a product compares with the reference: 120 against 100 gives 1.2. A reference of 0, as
// when there are no regular products, gives 0 instead of a division by zero.
double ShopPopup::ValueRatio(double amountPerPrice, double referenceValue) {
    return referenceValue == 0 ? 0 : amountPerPrice / referenceValue;
}

// Decorations and the tabs that list no buildings both take the default.
const char* ShopPopup::BuildingTypeOf(ShopMenuTabs tab) {
    switch (tab) {
        case ShopMenuTabs::Residential: return "residential";
        case ShopMenuTabs::Commercial: return "commercial";
        case ShopMenuTabs::Community: return "community";
        default: return "decoration";
    }
}

// Sorts the buildings into two sections, available ones first and locked ones after them, each
// ordered by the unlock level that matters for it. The list is built from scratch, and the
// caller's level, flag and predicate are the only inputs, so the result depends on no state of the
// popup.
std::vector<ShopPopup::BuildingItem> ShopPopup::FilterBuildings(
    std::vector<const BuildingProperties*> buildings, std::int32_t level, std::int32_t maxLevel,
    bool cashBuildingsForGoldAfterMax, const std::function<bool(const BuildingProperties&)>& canBeBuilt,
    std::size_t* firstLockedIndex) {
    std::vector<const BuildingProperties*> available, locked;
    for (const BuildingProperties* building : buildings) {
        // Null entries do occur: ShowBuildings casts whatever the configuration returns, and a key
        // that is no building gives null. A building whose first unlock lies above the highest
        // level is left out, since it could not be reached.
        if (building == nullptr || building->Activatable() || FirstUnlockLevel(*building) > maxLevel) continue;
        // A cash building whose cash copies are used up turns to gold: listed all the same when allowed.
        if (building->IsUnlocked(level) && (cashBuildingsForGoldAfterMax || !canBeBuilt || canBeBuilt(*building)))
            available.push_back(building);
        // Checked whether or not the building was just listed as available. At level 5, one that
        // is unlocked now and has a further unlock at level 8 appears twice: once open and once
        // locked.
        const std::int32_t next = building->GetNextUnlockLevel(level);
        if (next != BuildingProperties::NoFurtherUnlockLevel && next > level) locked.push_back(building);
    }
    // The stable sort keeps buildings of equal level in the order the configuration gave them.
    std::stable_sort(available.begin(), available.end(),
                     [](const auto* a, const auto* b) { return FirstUnlockLevel(*a) < FirstUnlockLevel(*b); });
    std::stable_sort(locked.begin(), locked.end(), [level](const auto* a, const auto* b) {
        return a->GetNextUnlockLevel(level) < b->GetNextUnlockLevel(level);
    });
    // The boundary between the sections: with 4 available and 2 locked buildings it is 4, so
    // indices 0 to 3 are open and 4 and 5 locked. InitBuildingItem relies on it.
    if (firstLockedIndex != nullptr) *firstLockedIndex = available.size();
    std::vector<BuildingItem> items;
    // New starts as false and is settled by InitBuildingItem when the grid asks for the entry.
    for (const auto* building : available) items.push_back({building, false, false});
    for (const auto* building : locked) items.push_back({building, true, false});
    return items;
}

// The handler leaves the old bar before _parts is replaced, because the pointer to that bar is
// lost afterwards. Removal uses a newly bound callback, which relies on two bindings of the same
// object and method comparing equal. OnDestroy passes empty parts to detach without attaching
// again.
void ShopPopup::SetParts(Parts parts) {
    if (_parts.TabBar != nullptr)
        _parts.TabBar->TabIndexChangedEvent -= TabView::TabIndexChangedEventHandler::Bind(this, &ShopPopup::OnTabIndexChanged);
    _parts = std::move(parts);
    if (_parts.TabBar != nullptr)
        _parts.TabBar->TabIndexChangedEvent += TabView::TabIndexChangedEventHandler::Bind(this, &ShopPopup::OnTabIndexChanged);
}

void ShopPopup::SetServices(Services services) {
    // Needs the former _services.store; once the services are replaced, the handler could no
    // longer be removed from it.
    UnsubscribeStore();
    _services = std::move(services);
    // The button may have been set before the services were known, so its visibility and the
    // cooldown's placement are worked out again.
    SetVideoButton(_videoButton, _cooldown);
    for (BuildingShopItem* item : _parts.BuildingViews) item->SetLanguageCode(_services.languageCode);
    // A store still loading its products is heard once it has them.
    if (_services.store != nullptr && (_services.store->LoadingError() == IAPStoreError::ProductsNotLoaded ||
                                       _services.store->LoadingError() == IAPStoreError::StoreInitializing)) {
        _services.store->InitializedEvent += _storeHandler;
        _storeSubscribed = true;
    }
    // Also runs while the store is still loading, so tiles made from former services disappear at
    // once.
    UpdateIapItems();
}

void ShopPopup::OnStoreInitialized() {
    // The handler comes off at the first signal; hearing the store again takes another
    // SetServices.
    UnsubscribeStore();
    UpdateIapItems();
}

void ShopPopup::UnsubscribeStore() {
    if (_storeSubscribed && _services.store != nullptr) _services.store->InitializedEvent -= _storeHandler;
    _storeSubscribed = false;
}

void ShopPopup::SetVideoButton(engine::GameObject* button, TimeControl* cooldown) {
    _videoButton = button;
    _cooldown = cooldown;
    // Without the placement or the plugin that plays its videos the button is absent, not dead.
    if (_videoButton != nullptr)
        _videoButton->SetActive(_services.freeKeysVideo != nullptr && _services.freeKeysVideo->HasPlugin());
    if (_cooldown != nullptr) _cooldown->SetPlacement(_services.freeKeysVideo);
}

void ShopPopup::OnWatchVideoClicked() {
    Log::Error("\xE6\x94\xAF\xE4\xBB\x98\xE5\xB9\xBF\xE5\x91\x8A\xE7\x82\xB9");
    if (_services.freeKeysVideo != nullptr) _services.freeKeysVideo->WatchVideoForKeys();
}

void ShopPopup::ClearProductItems() {
    for (auto& [type, items] : _itemViews)
        for (ShopItem* item : items) engine::Object::Destroy(item->GetGameObject());
    // The map holds plain pointers to the tiles just destroyed, and ShowItems and Closed walk it,
    // so it must be emptied in the same step.
    _itemViews.clear();
}

// Rebuilds the product tiles from nothing: currencies, then chests, then landmarks. They are
// created hidden, and the Show at the end reveals those of the current tab if the popup is open.
// Without a store the old tiles are still removed.
void ShopPopup::UpdateIapItems() {
    ClearProductItems();
    IAPStore* store = _services.store;
    if (store == nullptr) return;
    const auto products = [store](StoreProductCategory category, const char* currency) {
        // The test asks for one currency at a time, so a product that grants both Gold and Cash
        // gets a tile in both lists.
        return store->GetProducts(
            [category, currency](const QuenStoreProduct& p) {
                return p.Category() == category && p.Currencies().ContainsPositive(currency);
            },
            false);
    };
    for (const char* currency : {"Gold", "Cash"}) {
        const bool gold = std::string_view(currency) == "Gold";
        const std::vector<QuenStoreProduct*> regular = products(StoreProductCategory::Shop, currency);
        // The first regular product sets the measure for the regular and the sale tiles alike. If
        // it gives 100 per unit of price, a sale product with 200 gets a ratio of 2.
        const double reference = regular.empty() ? 0 : AmountPerPrice(*regular.front());
        CreateCurrencyItems(regular, gold ? ShopType::Shop_gold : ShopType::Shop_cash, false, reference);
        CreateCurrencyItems(products(StoreProductCategory::ShopSale, currency),
                            gold ? ShopType::Shop_goldSale : ShopType::Shop_cashSale, true, reference);
    }
    // The chests: the free one always, then each paid kind that has its store product.
    if (_services.chests != nullptr && _parts.ChestParent != nullptr && _parts.MakeWoodenChestItem) {
        // ShowItems places the chests by their index in this list, so the order of the push_back
        // calls is the order on screen.
        std::vector<ShopItem*>& chests = _itemViews[ShopType::Shop_chests];
        WoodenChestShopItem& wooden = _parts.MakeWoodenChestItem(*_parts.ChestParent);
        wooden.Initialize(*_services.chests, [this] { OnWoodenChestClick(); });
        wooden.SetVisible(false);
        chests.push_back(&wooden);
        for (TreasureChestType type : PaidChestTypes) {
            const TreasureChest* chest = _services.chests->GetChest(type);
            if (chest == nullptr) continue;
            const std::string name = chest->Properties().IAPGameProductName();
            QuenStoreProduct* product = store->FindProduct(
                [&name](const QuenStoreProduct& p) {
                    return p.Category() == StoreProductCategory::Chest && p.GameProductName() == name;
                },
                false);
            // A chest without its product is left out of the list altogether, so the chests after
            // it move up and no gap shows in the row.
            if (product == nullptr) {
                Log::Warning("Cannot find chest IAP with game product name '" + name + "'.");
                continue;
            }
            if (!_parts.MakeRegularChestItem) continue;
            RegularChestShopItem& item = _parts.MakeRegularChestItem(*_parts.ChestParent);
            item.SetLanguageCode(_services.languageCode);
            item.Initialize(
                *_services.gameState, *chest, [this](const QuenStoreProduct& p) { OnIAPItemClick(p); },
                [this](const TreasureChest& c) { OnChestKeysClick(c); },
                [this](const TreasureChest& c, const QuenStoreProduct& p) { OnChestContentsClick(c, p); }, *product);
            item.SetVisible(false);
            chests.push_back(&item);
        }
    }
    // The landmarks, by their translated names.
    PopupManager* popups = _services.popupManager != nullptr ? _services.popupManager : Manager();
    if (_parts.LandmarkParent != nullptr && _parts.MakeLandmarkItem && _services.gameStats != nullptr &&
        _services.warehouse != nullptr && popups != nullptr) {
        const std::vector<QuenStoreProduct*> landmarkProducts = store->GetProducts(
            [](const QuenStoreProduct& p) { return p.Category() == StoreProductCategory::Landmark; }, false);
        // The names are translated once and kept beside the buildings, so the sort need not
        // translate for each comparison. Strings compare byte by byte, not by the alphabet of the
        // player's language.
        std::vector<std::pair<std::string, const BuildingProperties*>> landmarks;
        for (const BuildingProperties* building : _services.landmarks)
            if (building != nullptr) landmarks.emplace_back(building->LocalizedName()->Translate(), building);
        std::stable_sort(landmarks.begin(), landmarks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<ShopItem*>& items = _itemViews[ShopType::Shop_landmarks];
        for (const auto& entry : landmarks) {
            // A plain local: not every compiler of ours captures a structured binding.
            const BuildingProperties* building = entry.second;
            // The link between a landmark and its product is the building's base key, which the
            // product must carry as its landmark name.
            const auto found = std::find_if(landmarkProducts.begin(), landmarkProducts.end(), [building](const QuenStoreProduct* p) {
                return p->LandmarkName() == building->BaseKey();
            });
            if (found == landmarkProducts.end()) {
                Log::Warning("Cannot find landmark IAP for landmark with name '" + building->BaseKey() + "'.");
                continue;
            }
            LandmarkIAPShopItem& item = _parts.MakeLandmarkItem(*_parts.LandmarkParent);
            item.SetLanguageCode(_services.languageCode);
            item.Initialize(*_services.gameStats, *_services.warehouse, *popups, *building, **found,
                            [this](const QuenStoreProduct& p) { OnIAPItemClick(p); });
            item.SetVisible(false);
            items.push_back(&item);
        }
    }
    // The tiles on screen were destroyed above, so an open popup shows its tab again with the new
    // ones.
    if (IsOpen()) Show(_lastOpenedTab);
}

void ShopPopup::CreateCurrencyItems(const std::vector<QuenStoreProduct*>& products, ShopType shopType, bool sale,
                                    double referenceValue) {
    if (_parts.CurrencyParent == nullptr || !_parts.MakeCurrencyItem) return;
    std::vector<ShopItem*>& items = _itemViews[shopType];
    // Counts down without the unsigned index wrapping below zero, and an empty list is not
    // entered. Three products are built as 2, 1, 0, yet each is placed by its own index: with a
    // pitch of 200 their x positions are 100, 300 and 500.
    for (std::size_t i = products.size(); i-- > 0;) {
        const QuenStoreProduct& product = *products[i];
        CurrencyIAPShopItem& item = _parts.MakeCurrencyItem(*_parts.CurrencyParent);
        item.SetLanguageCode(_services.languageCode);
        item.Initialize(product, shopType, static_cast<int>(i), ValueRatio(AmountPerPrice(product), referenceValue),
                        [this](const QuenStoreProduct& p) { OnIAPItemClick(p); }, sale);
        // Cheapest first along the list, whatever the order of building.
        if (auto* rect = item.GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({_parts.ItemPitch * (static_cast<float>(i) + 0.5f), rect->AnchoredPosition().y});
        item.SetVisible(false);
        items.push_back(&item);
    }
}

// Returns a copy of the pointers, not of the tiles. UpdateIapItems destroys the tiles, so the
// result must not be used after a rebuild.
std::vector<ShopItem*> ShopPopup::GetShopItemViews(ShopType shopType) const {
    const auto found = _itemViews.find(shopType);
    return found != _itemViews.end() ? found->second : std::vector<ShopItem*>{};
}

const std::optional<CachedScrollPosition> ShopPopup::CachedScroll(ShopMenuTabs tab) const {
    const auto found = _cachedScrollPositions.find(TabIndex(tab));
    if (found == _cachedScrollPositions.end()) return std::nullopt;
    return found->second;
}

void ShopPopup::Open(PopupRequestPtr request) {
    IAPPopup::Open(request);
    // The flag remembers that a request is out: opening again pushes no second one, and Closed or
    // OnDestroy knows there is one to take back.
    if (!_unlimitedFrames && FPSLimiter::IsAvailable()) {
        FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        _unlimitedFrames = true;
    }
    TabView* bar = _parts.TabBar;
    const bool landmarks = _services.featureFlags != nullptr && _services.featureFlags->LandmarkIAPsEnabled();
    if (bar != nullptr) bar->SetTabVisible(TabIndex(ShopMenuTabs::Landmarks), landmarks);
    // From here on the events keep balances and cranes current, but they report changes only; the
    // two calls below supply the starting values.
    Subscribe();
    ShowBalances();
    ShowCranes();
    const bool goldSale = _services.saleManager != nullptr && _services.saleManager->HasGoldSale();
    const bool cashSale = _services.saleManager != nullptr && _services.saleManager->HasCashSale();
    if (_parts.GoldSaleIcon != nullptr) _parts.GoldSaleIcon->SetActive(goldSale);
    if (_parts.CashSaleIcon != nullptr) _parts.CashSaleIcon->SetActive(cashSale);
    ShowChestsBadge();
    // The four build tabs are hidden while the world map is visible, and a later Open without it
    // brings them back.
    const bool worldMap = WorldMapVisible();
    if (bar != nullptr)
        for (ShopMenuTabs tab : {ShopMenuTabs::Residential, ShopMenuTabs::Commercial, ShopMenuTabs::Community,
                                 ShopMenuTabs::Decorations})
            bar->SetTabVisible(TabIndex(tab), !worldMap);
    // A request of another type gives null here; like a request that names no tab, it leads to the
    // tab shown last.
    const auto typed = GetRequest<ShopPopupRequest>();
    ShopMenuTabs tab = typed != nullptr && typed->Tab() ? *typed->Tab() : _lastOpenedTab;
    // The landmarks tab is not offered while its flag is off.
    if (tab == ShopMenuTabs::Landmarks && !landmarks) tab = ShopMenuTabs::Gold;
    Show(tab);
}

void ShopPopup::Show(ShopMenuTabs tab) {
    // The order matters: this call gives the scroll view its new content, and ShowItems then sizes
    // or fills that content. RestoreScrollPosition reads the resulting width, so it has to come
    // after both.
    SwitchContent(tab);
    const bool goldSale = _services.saleManager != nullptr && _services.saleManager->HasGoldSale();
    const bool cashSale = _services.saleManager != nullptr && _services.saleManager->HasCashSale();
    _currentCategory = CategoryOf(tab, goldSale, cashSale);
    ShowItems(_currentCategory);
    // Close stores the scroll position under this tab, and a rebuild while the popup is open
    // returns to it.
    _lastOpenedTab = tab;
    if (TabView* bar = _parts.TabBar) {
        // If SetActiveTab raises the bar's change event, OnTabIndexChanged would call Show again
        // from inside Show; the flag makes it return at once.
        _selectingTab = true;
        bar->SetActiveTab(TabIndex(tab));
        _selectingTab = false;
    }
    // The tab's content is laid out now: its scroll position comes back.
    RestoreScrollPosition(tab);
    PushScreenView();
    TabChangedEvent.Invoke(tab);
}

void ShopPopup::OnTabIndexChanged(std::optional<int> oldIndex, int newIndex) {
    // The bar following the tab shown is not a change of the player's.
    if (_selectingTab || newIndex < 0 || newIndex > TabIndex(ShopMenuTabs::Landmarks)) return;
    // The old tab's position has to be read before Show swaps the scroll's content, or the new
    // tab's width and offset would be stored under the old tab. A missing or out-of-range old
    // index stores nothing.
    if (oldIndex && *oldIndex >= 0 && *oldIndex <= TabIndex(ShopMenuTabs::Landmarks))
        CacheScrollPosition(static_cast<ShopMenuTabs>(*oldIndex));
    const ShopMenuTabs tab = static_cast<ShopMenuTabs>(newIndex);
    Show(tab);
    // Reported here and not in Show, so opening the popup or rebuilding its tiles does not count
    // as a tab click.
    Analytics::ShopTabClicked(TabName(tab));
}

void ShopPopup::SwitchContent(ShopMenuTabs tab) {
    const bool chests = tab == ShopMenuTabs::Chests;
    if (_parts.CurrencyBar != nullptr) _parts.CurrencyBar->SetActive(!chests);
    if (_parts.KeyBar != nullptr) _parts.KeyBar->SetActive(chests);
    const bool shopTab = IsShopTab(tab);
    const auto show = [](engine::RectTransform* parent, bool visible) {
        if (parent != nullptr) parent->GetGameObject().SetActive(visible);
    };
    // Gold and cash share one parent, for regular and sale tiles alike; ShowItems then decides
    // which of its tiles are visible.
    show(_parts.CurrencyParent, tab == ShopMenuTabs::Gold || tab == ShopMenuTabs::Cash);
    show(_parts.ChestParent, chests);
    show(_parts.LandmarkParent, tab == ShopMenuTabs::Landmarks);
    show(_parts.BuildingParent, !shopTab);
    // Picks the same parent that was activated above, so the scroll view does not move a hidden
    // list.
    engine::RectTransform* content = !shopTab                         ? _parts.BuildingParent
                                     : tab == ShopMenuTabs::Landmarks ? _parts.LandmarkParent
                                     : chests                         ? _parts.ChestParent
                                                                      : _parts.CurrencyParent;
    if (_parts.Scroll != nullptr) _parts.Scroll->SetContent(content);
    if (_parts.TreasureHeader != nullptr) _parts.TreasureHeader->SetActive(shopTab);
    if (_parts.BuildHeader != nullptr) _parts.BuildHeader->SetActive(!shopTab);
    if (_parts.HeaderTitle != nullptr) _parts.HeaderTitle->SetText(Localization::Key(shopTab ? "treasures" : "build")->Translate());
    const bool sale = _services.saleManager != nullptr &&
                      ((tab == ShopMenuTabs::Cash && _services.saleManager->HasCashSale()) ||
                       (tab == ShopMenuTabs::Gold && _services.saleManager->HasGoldSale()));
    if (sale) {
        _saleTimerRunning = true;
        if (_parts.SaleTimer != nullptr) _parts.SaleTimer->SetActive(true);
        // Writes the remaining time at once, so the timer does not appear with an old text until
        // the next Update.
        UpdateSaleTimer();
    } else {
        // Covers both a tab without a sale and a sale that has ended since the tab was last shown.
        StopSaleTimer();
    }
}

void ShopPopup::ShowItems(ShopType shopType) {
    if (!IsProductShopType(shopType)) {
        ShowBuildings(shopType);
        return;
    }
    std::size_t shown = 0;
    // Goes through the lists of the other types too, because hiding the former tab's tiles happens
    // here. Hiding also has effects of its own: a landmark tile stops listening to the warehouse,
    // and a platinum chest stops alternating.
    for (auto& [type, items] : _itemViews)
        for (ShopItem* item : items) {
            item->SetVisible(type == shopType);
            if (type == shopType) ++shown;
        }
    // The product lists are as wide as their items.
    engine::RectTransform* parent = shopType == ShopType::Shop_chests      ? _parts.ChestParent
                                    : shopType == ShopType::Shop_landmarks ? _parts.LandmarkParent
                                                                           : _parts.CurrencyParent;
    // The width matches the placement of the tiles: three of them at a pitch of 200 make 600, with
    // x positions 100, 300 and 500 inside it. The height is kept.
    if (parent != nullptr) parent->SetSizeDelta({_parts.ItemPitch * static_cast<float>(shown), parent->SizeDelta().y});
    // Currency tiles got their place in CreateCurrencyItems; chests and landmarks get theirs here,
    // from their index in the list.
    if (shopType == ShopType::Shop_chests)
        for (std::size_t i = 0; i < _itemViews[shopType].size(); ++i)
            if (auto* rect = _itemViews[shopType][i]->GetGameObject().GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({_parts.ItemPitch * (static_cast<float>(i) + 0.5f), rect->AnchoredPosition().y});
    if (shopType == ShopType::Shop_landmarks)
        for (std::size_t i = 0; i < _itemViews[shopType].size(); ++i)
            if (auto* rect = _itemViews[shopType][i]->GetGameObject().GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({_parts.ItemPitch * (static_cast<float>(i) + 0.5f), rect->AnchoredPosition().y});
    // Building tabs have returned above, so this counts showings of product tabs only.
    if (_services.gameStats != nullptr) _services.gameStats->CurrencyMenuWatched(1);
}

void ShopPopup::ShowBuildings(ShopType shopType) {
    // InitBuildingItem reads _shopBuildings by index, so the grid's instances are pushed back
    // before that list is cleared.
    if (_parts.BuildingGrid != nullptr) _parts.BuildingGrid->PushInstances();
    _shopBuildings.clear();
    // Emptying the badge list limits a New mark to the current showing of the tab, unless
    // AddViewedBuilding accepts the building again.
    _badgeShopItems.clear();
    // As long as FilterBuildings has not set the real boundary, no entry counts as locked.
    _firstLockedIndex = SIZE_MAX;
    if (_services.configuration == nullptr || _services.gameState == nullptr) return;
    // Types other than the three tested below list decorations, in line with the default in
    // BuildingTypeOf.
    ShopMenuTabs tab = ShopMenuTabs::Decorations;
    if (shopType == ShopType::Shop_residential) tab = ShopMenuTabs::Residential;
    if (shopType == ShopType::Shop_commercial) tab = ShopMenuTabs::Commercial;
    if (shopType == ShopType::Shop_community) tab = ShopMenuTabs::Community;
    std::vector<const BuildingProperties*> buildings;
    for (const std::string& key : _services.configuration->BaseKeysWithType(BuildingTypeOf(tab)))
        buildings.push_back(dynamic_cast<const BuildingProperties*>(_services.configuration->GetGridTileProperties(key)));
    // Missing feature flags count as enabled, so unlocked buildings are then listed without asking
    // canBeBuilt.
    const bool anyUnlocked =
        _services.featureFlags == nullptr || _services.featureFlags->CashBuildingsForGoldAfterMaxEnabled();
    // Stays empty without statistics or a warehouse, and FilterBuildings then treats unlocked
    // buildings as buildable.
    std::function<bool(const BuildingProperties&)> canBeBuilt;
    if (_services.gameStats != nullptr && _services.warehouse != nullptr) {
        const std::int32_t level = _services.gameState->Level();
        canBeBuilt = [this, level](const BuildingProperties& b) {
            return b.CanBeBuilt(level, *_services.gameStats, *_services.warehouse);
        };
    }
    _shopBuildings = FilterBuildings(std::move(buildings), _services.gameState->Level(), _services.gameState->MaxLevel(),
                                     anyUnlocked, canBeBuilt, &_firstLockedIndex);
    RecyclerGridLayoutGroup* grid = _parts.BuildingGrid;
    if (grid == nullptr) return;
    // There are only as many views as BuildingViews holds, however long the list is. The grid
    // reuses them and calls InitBuildingItem with the index a view should show.
    std::vector<engine::GameObject*> views;
    for (BuildingShopItem* item : _parts.BuildingViews) views.push_back(&item->GetGameObject());
    grid->SetRecyclerChildCount(static_cast<int>(views.size()));
    grid->Init(static_cast<int>(_shopBuildings.size()), views,
               RecyclerGridLayoutGroup::InitCallback::Bind(this, &ShopPopup::InitBuildingItem));
    // The grid starts from the beginning; Show moves it to the tab's stored position after this
    // layout is done.
    grid->SetPosition(0);
    grid->UpdateScrolling();
    grid->ForceLayoutRefresh();
}

// Binds a recycled view to one entry of _shopBuildings. The same index can come up again as the
// player scrolls, so the flags and the price are worked out at each call. False means that the
// index is outside the list or the view has no BuildingShopItem.
bool ShopPopup::InitBuildingItem(engine::GameObject& view, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _shopBuildings.size()) return false;
    BuildingShopItem* item = view.GetComponent<BuildingShopItem>();
    if (item == nullptr) return false;
    BuildingItem& entry = _shopBuildings[static_cast<std::size_t>(index)];
    const BuildingProperties& building = *entry.Building;
    entry.Locked = static_cast<std::size_t>(index) >= _firstLockedIndex;
    const bool decoration = dynamic_cast<const DecorationBuildingProperties*>(&building) != nullptr;
    // The test for locked and decoration comes first, so such buildings are not passed to
    // AddViewedBuilding by this call. A true result puts the key on the badge list, and New is
    // read from that list: a tile that scrolls away and is bound again keeps its mark even if
    // AddViewedBuilding now returns false.
    if (!entry.Locked && !decoration && _services.buildingsManager != nullptr &&
        _services.buildingsManager->AddViewedBuilding(building.BaseKey()))
        _badgeShopItems.push_back(building.BaseKey());
    entry.New = !entry.Locked && !decoration &&
                std::find(_badgeShopItems.begin(), _badgeShopItems.end(), building.BaseKey()) != _badgeShopItems.end();
    // The current cost depends on what the player has built and stored; if either source is
    // missing, the base cost stands in.
    const Currency price = _services.gameStats != nullptr && _services.warehouse != nullptr
                               ? building.GetConstructionCost(*_services.gameState, *_services.gameStats, *_services.warehouse)
                               : building.BaseConstructionCost();
    item->Init(building, price, _services.gameState->Level(), entry.Locked, entry.New,
               [this](const BuildingProperties& b) { OnBuildingItemClick(b); });
    return true;
}

// Gives 0 without a scroll view or content, so callers need no check of their own.
float ShopPopup::ContentWidth() const {
    const engine::ScrollRect* scroll = _parts.Scroll;
    const engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    return content != nullptr ? content->GetRect().width : 0;
}

void ShopPopup::CacheScrollPosition(ShopMenuTabs tab) {
    if (_parts.Scroll == nullptr) return;
    // A normalised position is a fraction of the scroll range, so 0.5 is a different place in a
    // list of another length. The width is stored with it, and RestoredPosition receives the width
    // at the time of return.
    _cachedScrollPositions[TabIndex(tab)] =
        CachedScrollPosition{ContentWidth(), _parts.Scroll->HorizontalNormalizedPosition()};
}

void ShopPopup::RestoreScrollPosition(ShopMenuTabs tab) {
    if (_parts.Scroll == nullptr) return;
    const auto found = _cachedScrollPositions.find(TabIndex(tab));
    // A tab that has no stored position yet opens at 0.
    const float position = found != _cachedScrollPositions.end() ? found->second.RestoredPosition(ContentWidth()) : 0;
    _parts.Scroll->SetHorizontalNormalizedPosition(position);
}

// The flag keeps a second Open without a Close between them from adding the handlers twice, which
// would run them twice for one event.
void ShopPopup::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    if (_services.gameState != nullptr) _services.gameState->BalanceChangedEvent += _balanceHandler;
    if (_services.cranes != nullptr) {
        _services.cranes->BuildCountChangedEvent += _buildCountHandler;
        _services.cranes->CraneCountChangedEvent += _craneCountHandler;
    }
    if (_services.chests != nullptr) _services.chests->ChestOpenableChangedEvent += _chestHandler;
}

// Mirrors Subscribe: a handler added there needs its removal here, or it stays on the event after
// the popup closes.
void ShopPopup::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_services.gameState != nullptr) _services.gameState->BalanceChangedEvent -= _balanceHandler;
    if (_services.cranes != nullptr) {
        _services.cranes->BuildCountChangedEvent -= _buildCountHandler;
        _services.cranes->CraneCountChangedEvent -= _craneCountHandler;
    }
    if (_services.chests != nullptr) _services.chests->ChestOpenableChangedEvent -= _chestHandler;
}

// The arguments of these events are ignored, because the labels are read afresh from the game
// state and the crane manager.
void ShopPopup::OnBalanceChanged(const Currencies&, const Currencies&, const FlyingCurrenciesData&) { ShowBalances(); }
void ShopPopup::OnBuildCountChanged(std::int32_t, std::int32_t) { ShowCranes(); }
void ShopPopup::OnCraneCountChanged(std::int32_t) { ShowCranes(); }

void ShopPopup::ShowBalances() {
    if (_services.gameState == nullptr) return;
    // One copy of the balance serves the four labels, so they agree with one another.
    const Currencies balance = _services.gameState->Balance();
    const auto show = [&balance](engine::Text* label, const char* currency) {
        if (label != nullptr) label->SetText(Localization::Integer(balance.GetValue(currency))->Translate());
    };
    show(_parts.Cash, "Cash");
    show(_parts.Gold, "Gold");
    show(_parts.SilverKeys, "SilverKey");
    show(_parts.GoldKeys, "GoldKey");
}

void ShopPopup::ShowCranes() {
    if (_parts.Cranes == nullptr || _services.cranes == nullptr) return;
    const std::int32_t max = _services.cranes->MaxBuildCount();
    // More builds running than the maximum would give a negative number, so it stops at zero: 3
    // builds with a maximum of 2 show as 0/2, while 2 with a maximum of 5 show as 3/5.
    const std::int32_t free = std::max(max - _services.cranes->CurrentBuildCount(), 0);
    _parts.Cranes->SetText(
        Localization::Format(std::string("{0}/{1}"), {Localization::Integer(free), Localization::Integer(max)})->Translate());
}

void ShopPopup::ShowChestsBadge() {
    if (_parts.ChestsBadge != nullptr)
        _parts.ChestsBadge->SetActive(_services.chests != nullptr && _services.chests->HasOpenableChest());
}

void ShopPopup::UpdateSaleTimer() {
    if (!_saleTimerRunning || _parts.SaleTimerText == nullptr || _services.saleManager == nullptr) return;
    const std::optional<DateTime> end = _services.saleManager->CurrentSaleExpiration();
    // Without an expiry the time left is zero, and the next line turns a moment already past into
    // zero as well, so the timer does not run into negative time.
    TimeSpan left = end ? *end - AntiCheatDateTime::UtcNow() : TimeSpan();
    if (left < TimeSpan()) left = TimeSpan();
    // Part seconds are cut off, not rounded: 59.9 s left shows as 59 s.
    _parts.SaleTimerText->SetText(Localization::FullTimeSpan(TimeSpan::FromSeconds(std::floor(left.TotalSeconds())), false)
                                      ->Translate());
}

void ShopPopup::StopSaleTimer() {
    _saleTimerRunning = false;
    if (_parts.SaleTimer != nullptr) _parts.SaleTimer->SetActive(false);
}

void ShopPopup::Update() {
    IAPPopup::Update();
    if (IsOpen() && _saleTimerRunning) UpdateSaleTimer();
}

void ShopPopup::OnIAPItemClick(const QuenStoreProduct& product) {
    // Without a purchase handler the tap does nothing.
    if (PurchaseHandler* handler = Handler()) handler->InitiatePurchase(product, {}, {});
}

void ShopPopup::OnBuildingItemClick(const BuildingProperties& building) {
    if (Manager() == nullptr) return;
    Manager()->RequestPopup(std::make_shared<BuildingPopupRequest>(building, BuildingPopupContent::Preview));
}

void ShopPopup::OnWoodenChestClick() {
    if (_services.chests != nullptr) _services.chests->OpenWoodenChest();
}

// Buys nothing by itself: it requests a confirmation popup, and the green button there makes the
// purchase. Sprite collections that are not available leave the icons null.
void ShopPopup::OnChestKeysClick(const TreasureChest& chest) {
    if (Manager() == nullptr || _services.chests == nullptr) return;
    const std::optional<Currency> keys = KeyPriceOf(chest);
    const engine::Sprite* keyIcon = keys.has_value() && CurrencySpriteAssetCollection::IsAvailable()
                                        ? CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(*keys, CurrencySpriteSize::Smallest)
                                        : nullptr;
    const engine::Sprite* chestIcon = UISpriteAssetCollection::IsAvailable()
                                          ? UISpriteAssetCollection::Instance()->GetChestSprite(chest.ChestType())
                                          : nullptr;
    // The button's closure captures the manager and the chest and not the popup, so it does not
    // depend on the shop still existing when pressed. The manager and the chest must outlive the
    // request.
    TreasureChestManager* chests = _services.chests;
    const TreasureChest* target = &chest;
    // The confirmation opens over the shop.
    auto request = std::make_shared<GenericPopupRequest>("buy_chest_confirm", false);
    request->SetTexts(chest.Name(), Localization::Format(Localization::Key("buy_chest_confirm"), {chest.Name()}), nullptr)
        .SetIcon(chestIcon)
        .SetGreenButton(Localization::Integer(keys.has_value() ? keys->Value() : Decimal::Zero), nullptr,
                        [chests, target] { chests->BuyChestWithKeys(*target); }, keyIcon)
        .SetRedCancelButton();
    Manager()->RequestPopup(request);
}

void ShopPopup::OnChestContentsClick(const TreasureChest& chest, const QuenStoreProduct& product) {
    if (Manager() == nullptr) return;
    Manager()->RequestPopup(std::make_shared<TreasureChestContentsPopupRequest>(chest, Handler(), product));
}

void ShopPopup::SetScrollingEnabled(bool enabled) {
    if (_parts.Scroll != nullptr) _parts.Scroll->SetHorizontal(enabled);
}

void ShopPopup::SetScrollPosition(float position) {
    if (_parts.Scroll != nullptr) _parts.Scroll->SetHorizontalNormalizedPosition(position);
}

// Null without a tab bar, without a button at that place, or when the button has no RectTransform.
engine::RectTransform* ShopPopup::GetTutorialTabTarget(ShopMenuTabs tab) const {
    if (_parts.TabBar == nullptr) return nullptr;
    TabButtonView* button = _parts.TabBar->GetTab(static_cast<std::size_t>(TabIndex(tab)));
    return button != nullptr ? button->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* ShopPopup::FirstShopItemTransform() const {
    if (_parts.BuildingGrid == nullptr || _shopBuildings.empty()) return nullptr;
    // Views are recycled, so the first instance need not show the first building: after scrolling
    // it may hold index 6. IndexMapping tells which entry instance i shows, and the search looks
    // for entry 0. If no active instance shows it, the result is null.
    const std::vector<engine::GameObject*> instances = _parts.BuildingGrid->Instances();
    for (std::size_t i = 0; i < instances.size(); ++i)
        if (instances[i] != nullptr && instances[i]->ActiveSelf() && _parts.BuildingGrid->IndexMapping()[i] == 0)
            return instances[i]->GetComponent<engine::RectTransform>();
    return nullptr;
}

void ShopPopup::Close(bool instant) {
    // Stored before the base class closes the popup, while the scroll view still has the content
    // of this tab.
    CacheScrollPosition(_lastOpenedTab);
    // The service events go silent as closing begins, whereas the tiles stay visible until Closed
    // hides them.
    Unsubscribe();
    _badgeShopItems.clear();
    IAPPopup::Close(instant);
}

void ShopPopup::Closed() {
    if (_unlimitedFrames && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _unlimitedFrames = false;
    if (_parts.BuildingGrid != nullptr) _parts.BuildingGrid->PushInstances();
    // Hiding the tiles takes the landmarks' handlers off the warehouse event and puts a platinum
    // chest back to its chest picture.
    for (auto& [type, items] : _itemViews)
        for (ShopItem* item : items) item->SetVisible(false);
    StopSaleTimer();
    IAPPopup::Closed();
}

void ShopPopup::OnDestroy() {
    // Closed may not have run if the popup is destroyed while open, so a frame request still out
    // is taken back here; the flag prevents a second pop.
    if (_unlimitedFrames && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _unlimitedFrames = false;
    Unsubscribe();
    UnsubscribeStore();
    // Replacing the parts with empty ones takes the tab handler off the bar, which would otherwise
    // call a destroyed popup.
    SetParts({});
    IAPPopup::OnDestroy();
}

}  // namespace kor
