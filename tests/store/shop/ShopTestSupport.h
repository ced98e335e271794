// Test support for the shop: a game at level 1 with statistics, a configuration of buildings of every
// build tab, four chests and the shop's switches; the store with the shipped price points, paid
// through recording payment orders; the purchase handler; the chest manager; and the shop popup under
// a popup view, given all of it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/NewBuildingsBadge.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "events/chests/TreasureChestManager.h"
#include "events/offers/ISaleManager.h"
#include "foundation/application/CriticalProcesses.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/time/Timing.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/PopupManagerView.h"
#include "purchases/QuenStoreProduct.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "store/IAPStore.h"
#include "store/IPaymentOrders.h"
#include "store/PurchaseHandler.h"
#include "store/shop/ShopItem.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor::testing {

// SetUp builds the object graph bottom up, each manager from ones already made, and ends by
// handing the popup its services; TearDown takes the graph apart with the dependants first. A test
// then drives the shop through Popups() and Harness(): Open requests the popup and steps frames
// until its animation is over, and Items and Visible read the resulting views. Payments end in a
// recording object, so a purchase can be inspected or completed by hand. Managers keep their state
// in dictionaries under the storage root, which is why StartGame runs before they are made.
inline constexpr const char* ShopConfig =
    // house: unlocked at 1 and again at 5 (listed available and locked at level 2); villa at 3.
    "house.type=residential\nhouse.stringReference=building_cottage\nhouse.blocksX=2\nhouse.blocksY=2\n"
    "house.constructionCost=Cash,500\nhouse.people=[10]\nhouse.unlocks=[1,5]\nhouse.goldCostAtMax=6\n"
    "villa.type=residential\nvilla.stringReference=building_tower\nvilla.blocksX=1\nvilla.blocksY=1\n"
    "villa.constructionCost=Gold,5\nvilla.people=[4]\nvilla.unlocks=[3]\n"
    "shop.type=commercial\nshop.stringReference=building_shop\nshop.blocksX=2\nshop.blocksY=1\n"
    "shop.constructionCost=Cash,300\nshop.profitCash=[100]\nshop.jobs=[4]\nshop.unlocks=[1]\n"
    "park.type=community\npark.stringReference=building_park\npark.blocksX=1\npark.blocksY=1\n"
    "park.constructionCost=Cash,200\npark.happiness=[25]\npark.unlocks=[1]\n"
    "bench.type=decoration\nbench.stringReference=building_park\nbench.blocksX=1\nbench.blocksY=1\n"
    "bench.constructionCost=Cash,0\nbench.happiness=[1]\n"
    "landmarkChina.type=landmark\nlandmarkChina.stringReference=building_statue\nlandmarkChina.blocksX=2\n"
    "landmarkChina.blocksY=2\nlandmarkChina.constructionCost=Gold,120\nlandmarkChina.boostPercentage=[10]\n"
    "landmarkChina.boostTiles=[2]\n"
    "buildingWarehouse.type=buildingWarehouse\nbuildingWarehouse.slotPrices=[100,200]\n"
    "featureFlags.type=featureFlags\nfeatureFlags.landmarkIAPsEnabled=true\n"
    "featureFlags.cashBuildingsForGoldAfterMaxEnabled=true\n"
    "treasureChests.type=treasureChests\n"
    "treasureChests.silverKeyValues=[Cash,1000,Gold,1,GoldKey,0.1,Token,1,LevelUp,10]\n"
    "treasureChests.goldKeyValues=[Cash,10000,Gold,10,Token,10,LevelUp,100,Crane,50]\n"
    "wooden.type=treasureChest\nwooden.cost=SilverKey,0\nwooden.value=SilverKey,2\nwooden.maxBuildings=0\n"
    "wooden.guaranteedCurrencies=Cash,100\nwooden.contains=[Gold]\nwooden.containsChance=[]\n"
    "wooden.guaranteedBuildings=[]\n"
    "silver.type=treasureChest\nsilver.cost=SilverKey,10\nsilver.value=SilverKey,10\nsilver.iap=chest_silver\n"
    "silver.maxBuildings=1\nsilver.guaranteedCurrencies=Cash,100\nsilver.contains=[Gold]\nsilver.containsChance=[]\n"
    "silver.guaranteedBuildings=[]\nsilver.visibleItems=[BuildingCash,Gold,SilverKey]\n"
    "gold.type=treasureChest\ngold.cost=GoldKey,5\ngold.value=GoldKey,5\ngold.iap=chest_gold\n"
    "gold.maxBuildings=1\ngold.guaranteedCurrencies=Gold,5\ngold.contains=[Gold]\ngold.containsChance=[]\n"
    "gold.guaranteedBuildings=[]\ngold.visibleItems=[BuildingGold,Cash,Crane,GoldKey,LevelUp,Token]\n"
    "platinum.type=treasureChest\nplatinum.cost=GoldKey,20\nplatinum.value=GoldKey,20\nplatinum.iap=chest_platinum\n"
    "platinum.maxBuildings=1\nplatinum.guaranteedCurrencies=Gold,20\nplatinum.contains=[Gold]\n"
    "platinum.containsChance=[]\nplatinum.guaranteedBuildings=[]\n";

// onPay notes the identifier and calls neither callback, so an order stays unanswered until a test
// invokes Grant or Failed itself.
class RecordingPaymentOrders final : public IPaymentOrders {
public:
    // The callbacks are stored, not run, and a second call replaces both. The known-product check
    // is dropped, so no identifier is tested here.
    void SetIAPStoreAction(GrantAction grant, FailureAction failed, KnownProductCheck) override {
        Grant = std::move(grant);
        Failed = std::move(failed);
    }
    void onPay(const std::string& productIdentifier) override { Paid.push_back(productIdentifier); }
    void PayBack() override {}

    GrantAction Grant;
    FailureAction Failed;
    // Kept in the order of the calls, with duplicates: ordering the same product twice gives two
    // entries.
    std::vector<std::string> Paid;
};

// A sale of gold packs, cash packs or both, ending at a set instant.
class FixedSale final : public ISaleManager {
public:
    // The end is optional: FixedSale(true, false) reports a gold sale whose expiration is nullopt.
    // Nothing changes after construction, so another sale needs another object.
    FixedSale(bool gold, bool cash, std::optional<DateTime> end = std::nullopt) : _gold(gold), _cash(cash), _end(end) {}
    bool HasGoldSale() const override { return _gold; }
    bool HasCashSale() const override { return _cash; }
    std::optional<DateTime> CurrentSaleExpiration() const override { return _end; }

private:
    bool _gold;
    bool _cash;
    std::optional<DateTime> _end;
};

// A derived fixture supplies ContentRoot and, if it overrides SetUp, calls this one first, because
// _view, _chests, _timing and the rest exist only afterwards. GoogleTest makes a new fixture
// object for each test, so the fields start from their initialisers every time.
class ShopTest : public GameStatsTest {
protected:
    // The shipped content (price points, translations), as the test's source file names it.
    virtual std::string ContentRoot() const = 0;

    void SetUp() override {
        GameStatsTest::SetUp();
        // The root has to be in place before the culture is chosen and the store is built, as the
        // translations and price points belong to that content.
        engine::Resources::SetContentRoot(ContentRoot());
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        StartGame();
        // _tiles is built from *_config, and the warehouse and the chest manager from both, so
        // these two come first. TearDown does not reset them; they live until the fixture itself
        // is destroyed.
        _config = std::make_unique<Properties>(ConfigurationText{ShopConfig}, OrderedStringDictionary());
        _tiles = std::make_unique<PropertiesTileConfiguration>(*_config);
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _warehouse = std::make_unique<BuildingWarehouseManager>(
            StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager"), State(), *_tiles,
            _config->BuildingWarehouseProperties(), Popups());
        _buildings = std::make_unique<BuildingsManager>(StorageController::GameRoot().GetStorageDict("BuildingsManager"),
                                                        State(), Stats());
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
        // The factory wraps each product's metadata in a QuenStoreProduct, the type FindProduct
        // hands back. The store gets the address of _orders, which is declared after it and would
        // be destroyed before it; the explicit reset in TearDown makes the store go first.
        _store = std::make_unique<IAPStore>(
            Runner(), [](const StorageDictionary& metadata) { return std::make_unique<QuenStoreProduct>(metadata); },
            &_orders);
        // These are plain pointers without ownership, into the base fixture, this fixture and
        // *_config. Everything they name must outlive _chests, so TearDown resets _chests before
        // the other managers.
        TreasureChestManager::Services chests;
        chests.gameState = &State();
        chests.craneManager = _cranes.get();
        chests.warehouse = _warehouse.get();
        chests.routineRunner = &Runner();
        chests.popupManager = &Popups();
        chests.gameStats = &Stats();
        chests.properties = &_config->TreasureChestManagerProperties();
        chests.allBuildings = &_config->AllBuildingProperties();
        chests.configuration = _tiles.get();
        chests.multipliers = &GameMultipliers();
        chests.tutorialIntermediary = &_tutorials;
        _chests = std::make_unique<TreasureChestManager>(StorageController::GameRoot().GetStorageDict("TreasureChestManager"),
                                                         chests, KorGameVersion(1, 7, 0));
        // The component belongs to its game object, hence the raw pointer; it is removed by
        // destroying that object.
        _handler = &engine::GameObject::Create("PurchaseHandler").AddComponent<PurchaseHandler>();
        _handler->Initialize(*_store, Popups(), _critical, Stats(), *_cranes, *_timing, &State(), _chests.get(),
                             _warehouse.get(), nullptr, nullptr);
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        // The braces value-initialise the array, so the shop is created with three null badge
        // pointers.
        std::array<NewBuildingsBadge*, 3> badges{};
        _shop = &ShopPopup::Create(canvas, badges);
        _view->AddPopup(*_shop);
        _view->Initialize(Popups(), nullptr);
        _shop->Initialize(*_handler);
        // This comes last because it copies pointers to the managers above and calls into _shop.
        GiveServices();
    }
    // GoogleTest calls TearDown even when SetUp failed. The raw pointers start as null, so the
    // checks cover a SetUp that ended before creating these objects.
    void TearDown() override {
        if (_handler != nullptr) engine::Object::Destroy(_handler->GetGameObject());
        if (_shop != nullptr) engine::Object::Destroy(_shop->GetGameObject());
        // One frame of zero length lets the destroyed objects go while the managers they point to
        // are still alive.
        Harness().Step(1, 0.0f);
        // From here the order is the reverse of construction: the chest manager points to the
        // cranes and the warehouse, and the cranes were built on the timing.
        _chests.reset();
        _store.reset();
        _cranes.reset();
        _buildings.reset();
        _warehouse.reset();
        _timing.reset();
        // The current culture is global, so the choice of English would otherwise carry over into
        // the next test.
        Localization::ResetForTesting();
        GameStatsTest::TearDown();
    }

    // The pointers are copied as they are at this moment. A test that assigns _sale after SetUp
    // has to call this again before the shop can see the sale.
    void GiveServices() {
        ShopPopup::Services services;
        services.buildingsManager = _buildings.get();
        services.gameState = &State();
        services.gameStats = &Stats();
        services.warehouse = _warehouse.get();
        services.configuration = _tiles.get();
        // The lambdas for the world map and the language read the fixture's fields at each call,
        // so changing those fields needs no new call of GiveServices.
        services.worldMapVisible = [this] { return _worldMap; };
        services.store = _store.get();
        services.cranes = _cranes.get();
        services.saleManager = _sale.get();
        services.chests = _chests.get();
        services.featureFlags = &_config->FeatureFlagProperties();
        services.landmarks = _config->AllLandmarkBuildings();
        services.languageCode = [this] { return _language; };
        services.popupManager = &Popups();
        _shop->SetServices(std::move(services));
    }
    // An empty tab requests the shop without naming one. Thirty steps of 0.05 s give the popup 1.5
    // s to open. A failed ASSERT_TRUE returns from this helper only, and the calling test
    // continues.
    void Open(std::optional<ShopMenuTabs> tab) {
        Popups().RequestPopup(std::make_shared<ShopPopupRequest>(tab, false));
        Harness().Step(30, 0.05f);
        ASSERT_TRUE(_shop->IsOpen());
    }
    // The dynamic_cast passes over views of other classes, so a tab that mixes item kinds yields
    // just those of type T, in the shop's order. Hidden views are included, unlike in Visible. The
    // pointers remain the shop's.
    template <class T>
    std::vector<T*> Items(ShopType type) const {
        std::vector<T*> items;
        for (ShopItem* item : _shop->GetShopItemViews(type))
            if (T* typed = dynamic_cast<T*>(item)) items.push_back(typed);
        return items;
    }
    // Views of every item class are kept, in the shop's order; a view that exists but is hidden is
    // left out.
    std::vector<ShopItem*> Visible(ShopType type) const {
        std::vector<ShopItem*> shown;
        for (ShopItem* item : _shop->GetShopItemViews(type))
            if (item->IsVisible()) shown.push_back(item);
        return shown;
    }
    // The product of that identifier made unavailable, as a catalogue without it would leave it.
    void Withdraw(const std::vector<std::string>& identifiers) {
        // An identifier the store does not know is passed over silently, so a misspelt one changes
        // nothing.
        for (const std::string& id : identifiers)
            if (QuenStoreProduct* product = _store->FindProduct(id)) product->SetAvailable(false);
        // One refresh after all the changes is enough for the item views to take up the new
        // availability.
        _shop->UpdateIapItems();
    }

    // Members are destroyed in reverse order of declaration, so _tiles goes before the _config it
    // was built from. Keep that order when adding fields.
    std::unique_ptr<Properties> _config;
    std::unique_ptr<PropertiesTileConfiguration> _tiles;
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<BuildingWarehouseManager> _warehouse;
    std::unique_ptr<BuildingsManager> _buildings;
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<IAPStore> _store;
    TutorialIntermediary _tutorials;
    std::unique_ptr<TreasureChestManager> _chests;
    // Null unless a test assigns it, so by default the shop is given no sale manager.
    std::unique_ptr<ISaleManager> _sale;
    RecordingPaymentOrders _orders;
    CriticalProcesses _critical;
    // These three are not owned here: they are components of game objects, and null until SetUp
    // creates them.
    PurchaseHandler* _handler = nullptr;
    PopupManagerView* _view = nullptr;
    ShopPopup* _shop = nullptr;
    bool _worldMap = false;
    std::string _language = "en";
};

}  // namespace kor::testing
