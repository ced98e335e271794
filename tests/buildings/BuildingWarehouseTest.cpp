// The warehouse: counts and slot prices of a new game and after purchases; its lists survive a
// restart; slot purchases read the price when confirmed, never charge twice for one slot and never
// go below zero locked slots; landmark products; and the buildings manager's purchases (their
// reasons, the crane hire paid with the price) and viewed history.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

#include "BuildModeTestSupport.h"
#include "buildings/BuildingsManager.h"
#include "buildings/NewBuildingsBadge.h"
#include "buildings/cranes/CraneManager.h"
#include "city/commands/PlaceNewBuilding.h"
#include "buildings/warehouse/BuildingWarehousePopup.h"
#include "buildings/warehouse/BuildingWarehousePopupRequest.h"
#include "buildings/warehouse/HUDWarehouseButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "buildings/image/BuildingImage.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/ShopFrameStyleAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "purchases/QuenStoreProduct.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor::testing {
namespace {

Currencies C(const char* text) { return Currencies::Parse(text); }

QuenStoreProduct Product(const char* category, std::map<std::string, std::string> custom) {
    StorageDictionary metadata;
    custom["game_category"] = category;
    metadata.Set("ProductIdentifier", std::string("kor5.landmark"));
    metadata.Set("CustomProperties", custom);
    return QuenStoreProduct(metadata);
}

class BuildingWarehouseTest : public BuildModeTest {};

TEST_F(BuildingWarehouseTest, CountsAndPricesOfANewGameAndAfterPurchases) {
    struct Row {
        std::int32_t unlocked, locked, all, vacant;
        std::optional<std::int32_t> next, last;
    };
    // Prices [100, 200, 400, 800]; the game starts with 1000 cash.
    const std::vector<Row> rows{
        {1, 4, 5, 1, 100, 800},
        {2, 3, 5, 2, 200, 800},
        {3, 2, 5, 3, 400, 800},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(_warehouse->UnlockedSlots(), row.unlocked) << i;
        EXPECT_EQ(_warehouse->LockedSlots(), row.locked) << i;
        EXPECT_EQ(_warehouse->AllCount(), row.all) << i;
        EXPECT_EQ(_warehouse->VacantUnlockedSlots(), row.vacant) << i;
        EXPECT_EQ(_warehouse->GetUnlockPrice(0), row.next) << i;
        EXPECT_EQ(_warehouse->GetUnlockPrice(row.locked - 1), row.last) << i;
        EXPECT_EQ(_warehouse->GetUnlockPrice(row.locked), std::nullopt) << i;
        EXPECT_EQ(_warehouse->GetUnlockPrice(-1), std::nullopt) << i;
        if (i + 1 < rows.size()) {
            ASSERT_TRUE(_warehouse->PurchaseSlot(_warehouse->UnlockedSlots()));
        }
    }
    EXPECT_EQ(State().Balance().Filter({"Gold", "XP"}), C("Cash,700"));  // 1000 - 100 - 200
    // Written at once: a restart finds three slots.
    StartIsland();
    EXPECT_EQ(_warehouse->UnlockedSlots(), 3);
}

TEST_F(BuildingWarehouseTest, LockedSlotsNeverGoBelowZeroAndTheLastSlotIsTheEnd) {
    StorageDictionary storage = StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager");
    for (const auto& [stored, unlocked, locked] : std::vector<std::tuple<int, int, int>>{{5, 5, 0}, {9, 9, 0}, {0, 1, 4}, {-3, 1, 4}}) {
        storage.Set(BuildingWarehouseManager::UnlockedSlotsKey, stored);
        StartIsland();
        EXPECT_EQ(_warehouse->UnlockedSlots(), unlocked) << stored;
        EXPECT_EQ(_warehouse->LockedSlots(), locked) << stored;
        EXPECT_EQ(_warehouse->AllCount(), unlocked + locked) << stored;
    }
    // All bought: no dialog, no purchase.
    storage.Set(BuildingWarehouseManager::UnlockedSlotsKey, 5);
    StartIsland();
    EXPECT_EQ(_warehouse->MakeUnlockSlotRequest(), nullptr);
    EXPECT_FALSE(_warehouse->PurchaseSlot(5));
    EXPECT_EQ(State().Balance().Filter({"Gold", "XP"}), C("Cash,1000"));
}

TEST_F(BuildingWarehouseTest, TwoSlotDialogsChargeOnce) {
    int unlocked = 0;
    _warehouse->SlotUnlockedEvent += [&unlocked] { ++unlocked; };
    std::shared_ptr<GenericPopupRequest> first = _warehouse->MakeUnlockSlotRequest();
    std::shared_ptr<GenericPopupRequest> second = _warehouse->MakeUnlockSlotRequest();
    ASSERT_TRUE(first && second && first->GreenButton() && second->GreenButton());
    first->GreenButton()->OnClick()();
    second->GreenButton()->OnClick()();
    EXPECT_EQ(_warehouse->UnlockedSlots(), 2);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(State().Balance().Filter({"Gold", "XP"}), C("Cash,900"));
    // A dialog opened now sells the next slot at its own price, read when confirmed.
    std::shared_ptr<GenericPopupRequest> third = _warehouse->MakeUnlockSlotRequest();
    third->GreenButton()->OnClick()();
    EXPECT_EQ(State().Balance().Filter({"Gold", "XP"}), C("Cash,700"));
    EXPECT_EQ(_warehouse->UnlockedSlots(), 3);
}

TEST_F(BuildingWarehouseTest, SlotWithoutEnoughCashWaitsForTheTopUpAndBlocksASecondSpend) {
    State().SpendCurrencies(C("Cash,950"), CurrenciesSpentReason::CheatMenu);
    EXPECT_TRUE(_warehouse->PurchaseSlot(1));  // waiting for the top-up popup
    EXPECT_EQ(_warehouse->UnlockedSlots(), 1);
    EXPECT_FALSE(_warehouse->PurchaseSlot(1));
    EXPECT_EQ(State().Balance().Filter({"Gold", "XP"}), C("Cash,50"));
}

// The slot purchase goes through its command: without enough cash the more-cash-or-gold popup only
// offers what is missing, and its answer, which comes later, buys the slot with the offer taken, or
// charges nothing when the slot was bought meanwhile. Nothing is ever paid back.
TEST_F(BuildingWarehouseTest, ALateTopUpBuysTheSlotWithTheOfferOrChargesNothing) {
    std::shared_ptr<MoreCashGoldPopupRequest> moreCash;
    Popups().PopupOpenedEvent.Add([&moreCash](const PopupRequestPtr& request) {
        if (auto typed = std::dynamic_pointer_cast<MoreCashGoldPopupRequest>(request)) moreCash = typed;
    });
    for (const bool boughtMeanwhile : {false, true}) {
        SCOPED_TRACE(boughtMeanwhile ? "the slot was bought meanwhile" : "the slot is still for sale");
        StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager").Set(BuildingWarehouseManager::UnlockedSlotsKey, 1);
        StartIsland();
        State().SpendCurrencies(State().Balance().Filter({"XP"}), CurrenciesSpentReason::CheatMenu);
        State().EarnCurrencies(C("Cash,60,Gold,5"), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 0));
        moreCash = nullptr;
        int unlocked = 0, saves = 0;
        _warehouse->SlotUnlockedEvent += [&unlocked] { ++unlocked; };
        _warehouse->SetRequestSave([&saves] { ++saves; });
        const Currencies spentBefore = State().CurrenciesSpent();

        EXPECT_TRUE(_warehouse->PurchaseSlot(1));  // 100 cash asked, 60 held: waiting for the top-up
        ASSERT_NE(moreCash, nullptr);
        EXPECT_TRUE(moreCash->CallerPays());
        EXPECT_EQ(_warehouse->UnlockedSlots(), 1);
        EXPECT_EQ(State().CurrenciesSpent(), spentBefore);
        if (boughtMeanwhile) {
            // The slot is bought meanwhile by another way than this purchase.
            _warehouse->AddSlot();
        }
        moreCash->PurchaseCallback()(true, C("Cash,60,Gold,2"));
        if (boughtMeanwhile) {
            EXPECT_EQ(_warehouse->UnlockedSlots(), 2);
            EXPECT_EQ(unlocked, 0);
            EXPECT_EQ(saves, 0);
            EXPECT_EQ(State().CurrenciesSpent(), spentBefore);
            EXPECT_EQ(State().Balance().Filter({"XP"}), C("Cash,60,Gold,5"));
        } else {
            EXPECT_EQ(_warehouse->UnlockedSlots(), 2);
            EXPECT_EQ(unlocked, 1);
            EXPECT_EQ(saves, 1);
            EXPECT_EQ(State().Balance().Filter({"XP"}), C("Cash,0,Gold,3"));
            // Written at once: a restart finds the slot.
            StartIsland();
            EXPECT_EQ(_warehouse->UnlockedSlots(), 2);
        }
        // The top-up has answered: the next purchase (200 cash, not held) asks it again.
        moreCash = nullptr;
        EXPECT_TRUE(_warehouse->PurchaseSlot(_warehouse->UnlockedSlots()));
        EXPECT_NE(moreCash, nullptr);
    }
}

TEST_F(BuildingWarehouseTest, ListsCountsAndRemoval) {
    std::vector<std::string> added;
    std::vector<std::pair<int, int>> removed;
    _warehouse->WarehouseBuildingAddedEvent += [&added](const BuildingProperties& p) { added.push_back(p.BaseKey()); };
    _warehouse->WarehouseBuildingRemovedEvent += [&removed](int oldCount, int newCount) {
        removed.emplace_back(oldCount, newCount);
    };
    _warehouse->SaveBuilding(Building("house"), 3, true, false, WarehouseSource::OnePointFive);
    _warehouse->SaveBuilding(Building("house"), 0, false, true, WarehouseSource::Chest);
    _warehouse->SaveBuilding(Building("tower"), 0, false, true, WarehouseSource::Gift);
    EXPECT_EQ(added, (std::vector<std::string>{"house", "house", "tower"}));
    EXPECT_EQ(_warehouse->NewBuildingCount(), 2);
    EXPECT_EQ(_warehouse->StoredBuildingCount(), 1);
    EXPECT_EQ(_warehouse->AllBuildingsCount(), 3);
    EXPECT_EQ(_warehouse->VacantUnlockedSlots(), 0);  // a new building takes no slot
    EXPECT_EQ(_warehouse->AllCount(), 2 + 1 + 4);
    EXPECT_EQ(_warehouse->GetBuildingCount("house"), 2);
    EXPECT_EQ(_warehouse->GetCashBuildingCount("house"), 1);

    const auto stored = _warehouse->TryGetBuilding(0, false);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->BuildingProperties, &Building("house"));
    EXPECT_EQ(stored->Level, 3);
    EXPECT_TRUE(stored->IsCashBuilding);
    EXPECT_FALSE(_warehouse->TryGetBuilding(1, false));
    EXPECT_FALSE(_warehouse->TryGetBuilding(-1, true));

    // A restart reads the same lists; a name without configuration cannot be placed.
    _warehouse->SaveBuilding(Building("hut"), 0, false, true, WarehouseSource::Chest);
    StorageDictionary storage = StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager");
    StartIsland();
    EXPECT_EQ(_warehouse->AllBuildingsCount(), 4);
    EXPECT_EQ(_warehouse->TryGetBuilding(2, true)->BuildingProperties, &Building("hut"));

    _warehouse->WarehouseBuildingRemovedEvent += [&removed](int oldCount, int newCount) {
        removed.emplace_back(oldCount, newCount);
    };
    _warehouse->RemoveBuilding(0, true);
    _warehouse->RemoveBuilding(5, true);  // nothing there
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(_warehouse->TryGetBuilding(0, true)->BuildingProperties, &Building("tower"));
    const auto events = AnalyticsEvents("building_from_warehouse");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Parameters[0].Value, "house");
}

TEST_F(BuildingWarehouseTest, RemovingTheLastNewBuildingReportsOneToZero) {
    _warehouse->SaveBuilding(Building("tower"), 0, false, true, WarehouseSource::Keydeal);
    std::vector<std::pair<int, int>> removed;
    _warehouse->WarehouseBuildingRemovedEvent += [&removed](int oldCount, int newCount) {
        removed.emplace_back(oldCount, newCount);
    };
    _warehouse->RemoveBuilding(0, true);
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(BuildingWarehouseTest, LandmarkProducts) {
    struct Case {
        const char* name;
        QuenStoreProduct product;
        bool consumed;
    };
    const std::vector<Case> cases{
        {"a landmark", Product("landmark", {{"properties", "name:statue"}}), true},
        {"another category", Product("shop", {{"properties", "name:statue"}}), false},
        {"no name", Product("landmark", {}), false},
        {"a custom property is no game property", Product("landmark", {{"name", "statue"}}), false},
        {"a name that is no landmark", Product("landmark", {{"properties", "name:house"}}), false},
        {"an unknown name", Product("landmark", {{"properties", "name:pyramid"}}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(_warehouse->ConsumeProduct(c.product), c.consumed) << c.name;
    ASSERT_EQ(_warehouse->NewBuildingCount(), 1);
    EXPECT_EQ(_warehouse->NewBuildings()[0].Name(), "statue");
    EXPECT_EQ(_warehouse->NewBuildings()[0].Source(), WarehouseSource::LandmarkShop);
    EXPECT_EQ(_warehouse->NewBuildings()[0].Level(), 0);
}

TEST_F(BuildingWarehouseTest, BuyBuildingSpendsPriceAndCraneHireOnceWithItsReason) {
    BuildingsManager manager(StorageController::GameRoot().GetStorageDict("BuildingsManager"), State(), Stats());
    CraneManager cranes(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing, Popups());
    struct Case {
        const char* building;
        const char* cost;
        int hireGold;      // the crane the player agreed to hire (0: none)
        bool cranesBusy;   // every crane is busy
        bool instant;
        GridIndex at;
        CommandReason answer;
        CurrenciesSpentReason reason;
        const char* balanceAfter;
    };
    // Start: 1000 cash, 10 gold.
    const std::vector<Case> cases{
        {"house", "Cash,500", 0, false, false, {3, 3}, CommandReason::Allowed, CurrenciesSpentReason::CashBuilding,
         "Cash,500,Gold,10"},
        {"house", "Gold,4", 0, true, true, {6, 3}, CommandReason::Allowed, CurrenciesSpentReason::CashBuildingInstant,
         "Cash,500,Gold,6"},
        {"tower", "Gold,3", 1, true, false, {8, 8}, CommandReason::Allowed, CurrenciesSpentReason::GoldBuilding,
         "Cash,500,Gold,2"},
        {"tower", "Gold,1", 0, true, true, {9, 8}, CommandReason::Allowed, CurrenciesSpentReason::GoldBuildingInstant,
         "Cash,500,Gold,1"},
        // A hire agreed to while a crane is free after all is not charged.
        {"tower", "Gold,1", 1, false, false, {10, 8}, CommandReason::Allowed, CurrenciesSpentReason::GoldBuilding,
         "Cash,500"},
        {"house", "Cash,900", 0, false, false, {3, 7}, CommandReason::NotEnoughCurrency,
         CurrenciesSpentReason::CashBuilding, "Cash,500"},
        {"tower", "Gold,1", 0, true, false, {5, 7}, CommandReason::NoCraneAvailable, CurrenciesSpentReason::GoldBuilding,
         "Cash,500"},
    };
    std::vector<CurrenciesSpentReason> reasons;
    std::vector<Currencies> spent;
    State().CurrenciesSpentEvent += [&](const Currencies& c, CurrenciesSpentReason reason) {
        reasons.push_back(reason);
        spent.push_back(c);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building + std::string(" for ") + c.cost);
        EXPECT_EQ(BuildingsManager::PurchaseReason(Building(c.building), c.instant), c.reason);
        cranes.SetMaxBuildCount(c.cranesBusy ? 0 : CraneManager::InitialCraneCount);
        CommandServices services = _builder->Services();
        services.cranes = &cranes;
        PlaceNewBuilding::Request request;
        request.properties = &Building(c.building);
        request.anchor = c.at;
        request.cost = Currency::Parse(c.cost);
        request.instant = c.instant;
        if (c.hireGold > 0) request.craneHire = Currency::GoldCurrency(Decimal(c.hireGold));
        const std::size_t before = spent.size();
        EXPECT_EQ(manager.BuyBuilding(PlaceNewBuilding(_grid->Model(), services, request)).reason, c.answer);
        if (c.answer == CommandReason::Allowed) {
            ASSERT_EQ(spent.size(), before + 1);
            EXPECT_EQ(reasons.back(), c.reason);
            EXPECT_NE(_grid->GetTileAt(c.at), nullptr);
        } else {
            EXPECT_EQ(spent.size(), before);
            EXPECT_EQ(_grid->GetTileAt(c.at), nullptr);
        }
        EXPECT_EQ(State().Balance().Filter({"XP"}), C(c.balanceAfter));
    }
    // The crane's gold went with the price in one spend.
    EXPECT_EQ(spent.size(), 5u);
    EXPECT_EQ(spent[2], C("Gold,4"));
}

TEST_F(BuildingWarehouseTest, ViewedHistoryGrowsOnceAndSurvives) {
    StorageDictionary storage = StorageController::GameRoot().GetStorageDict("BuildingsManager");
    std::vector<std::size_t> sizes;
    {
        BuildingsManager manager(storage, State(), Stats());
        manager.ViewedBuildingHistoryChangedEvent += [&sizes](const std::vector<std::string>& history) {
            sizes.push_back(history.size());
        };
        EXPECT_TRUE(manager.AddViewedBuilding("house"));
        EXPECT_FALSE(manager.AddViewedBuilding("house"));
        EXPECT_TRUE(manager.AddViewedBuilding("tower"));
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2}));
    BuildingsManager again(storage, State(), Stats());
    EXPECT_EQ(again.ViewedBuildingHistory(), (std::vector<std::string>{"house", "tower"}));
}

// The button's count: the warehouse's at start, up when a stored building's icon lands (at once
// when it came without a flight), rolling down when buildings are taken out.
TEST_F(BuildingWarehouseTest, HUDButtonCountFollowsLandingsAndRemovals) {
    _warehouse->SaveBuilding(Building("tower"), 1, false, true, WarehouseSource::Chest);
    engine::GameObject& object = engine::GameObject::Create("WarehouseButton");
    engine::GameObject& badge = engine::GameObject::Create("Badge", object.GetTransform());
    auto& label = engine::GameObject::Create("Label", badge.GetTransform()).AddComponent<engine::Text>();
    engine::GameObject& firstTime = engine::GameObject::Create("FirstTime", object.GetTransform());
    auto& button = object.AddComponent<HUDWarehouseButton>();
    button.SetCountBadge(CountBadge(&badge, &label));
    button.SetFirstTimeBadge(&firstTime);
    button.SetTweenTime(0.5f);
    button.Initialize(Popups(), *_warehouse);
    // The count at start is shown at once.
    EXPECT_EQ(label.GetText(), "1");
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_FALSE(firstTime.ActiveSelf());

    // Storing two more: the warehouse counts them at once, the button only as they land.
    _warehouse->SaveBuilding(Building("house"), 1, true, false, WarehouseSource::OnePointFive);
    _warehouse->SaveBuilding(Building("hut"), 1, true, false, WarehouseSource::OnePointFive);
    EXPECT_EQ(_warehouse->AllBuildingsCount(), 3);
    EXPECT_EQ(button.EndValue(), Decimal(1));
    const Currency building("Building", Decimal(1));
    button.FlyingCurrencyFinishedPlaying(building, false);  // delivered without a flight: at once
    EXPECT_EQ(button.CurrentValue(), Decimal(2));
    EXPECT_EQ(label.GetText(), "2");
    button.FlyingCurrencyFinishedPlaying(building, true);  // landed: rolls up in half a second
    EXPECT_EQ(button.EndValue(), Decimal(3));
    Harness().Step(15, 1.0f / 60);
    EXPECT_GT(button.CurrentValue(), Decimal(2));
    EXPECT_LT(button.CurrentValue(), Decimal(3));
    Harness().Step(16, 1.0f / 60);
    EXPECT_EQ(button.CurrentValue(), Decimal(3));
    EXPECT_EQ(label.GetText(), "3");

    // Taking all three out: down to 0, and the badge goes.
    _warehouse->RemoveBuilding(0, true);
    _warehouse->RemoveBuilding(0, false);
    _warehouse->RemoveBuilding(0, false);
    EXPECT_EQ(button.EndValue(), Decimal(0));
    EXPECT_TRUE(badge.ActiveSelf());
    Harness().Step(31, 1.0f / 60);
    EXPECT_EQ(button.CurrentValue(), Decimal(0));
    EXPECT_FALSE(badge.ActiveSelf());

    // The first-time badge takes the count badge's place.
    button.FlyingCurrencyFinishedPlaying(building, false);
    EXPECT_TRUE(badge.ActiveSelf());
    button.SetFirstTimeBadgeShown(true);
    EXPECT_FALSE(badge.ActiveSelf());
    button.SetFirstTimeBadgeShown(false);
    EXPECT_TRUE(badge.ActiveSelf());

    // A tap asks for the warehouse popup.
    button.OnClicked();
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingWarehousePopupRequest>(Popups().TopPopup()) != nullptr);

    // Released (the warehouse is going away): it no longer follows.
    button.Release();
    _warehouse->SaveBuilding(Building("hut"), 1, true, false, WarehouseSource::OnePointFive);
    _warehouse->RemoveBuilding(0, false);
    EXPECT_EQ(button.EndValue(), Decimal(1));
}

// The warehouse is the game's and outlives the scene: its popup follows the slots while it is open,
// and lets go when it closes or goes with its scene while still open.
TEST_F(BuildingWarehouseTest, ThePopupFollowsTheSlotsOnlyWhileItIsThere) {
    const std::size_t before = _warehouse->SlotUnlockedEvent.Count();
    for (bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst);
        engine::GameObject& object = engine::GameObject::Create("BuildingWarehousePopup");
        auto& popup = object.AddComponent<BuildingWarehousePopup>();
        popup.SetServices({.warehouse = _warehouse.get(), .islandsManager = nullptr, .currentGrid = nullptr});
        popup.Initialize(nullptr, Popups());
        popup.Open(std::make_shared<BuildingWarehousePopupRequest>());
        EXPECT_EQ(_warehouse->SlotUnlockedEvent.Count(), before + 1);
        if (closeFirst) {
            popup.Close(true);
            EXPECT_EQ(_warehouse->SlotUnlockedEvent.Count(), before);
        }
        engine::Object::Destroy(object);
        Harness().Step();
        EXPECT_EQ(_warehouse->SlotUnlockedEvent.Count(), before);
    }
}

// The popup's empty and locked slots show the slot's picture in the crane style's shop frame, which
// the scene's frame styles hand out.
TEST_F(BuildingWarehouseTest, EmptyAndLockedSlotsStandInTheCraneShopFrame) {
    SpriteLibrary sprites;
    engine::GameObject& styles = engine::GameObject::Create("ShopFrameStyleAssetCollection");
    ShopFrameStyleAssetCollection::AddTo(styles, sprites);
    MaterialAssetCollection::AddTo(styles);
    ASSERT_NE(MaterialAssetCollection::Find(MaterialType::UIClipGreyscale), MaterialAssetCollection::Find(MaterialType::UIClip));
    const engine::Sprite* frame = ShopFrameStyleAssetCollection::FrameOf(ShopFrameStyleType::Cranes);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ShopFrameStyleAssetCollection::FrameOf(ShopFrameStyleType::None), nullptr);
    // The shop's packs stand in frames of their own.
    for (const ShopFrameStyleType pack : {ShopFrameStyleType::Gold, ShopFrameStyleType::Cash}) {
        EXPECT_NE(ShopFrameStyleAssetCollection::FrameOf(pack), nullptr);
        EXPECT_NE(ShopFrameStyleAssetCollection::FrameOf(pack), frame);
    }
    engine::GameObject& canvas = engine::GameObject::Create("PopupCanvas");
    canvas.AddComponent<engine::RectTransform>();
    BuildingWarehousePopup& popup = BuildingWarehousePopup::Create(canvas);
    popup.SetServices({.warehouse = _warehouse.get(), .islandsManager = nullptr, .currentGrid = nullptr});
    popup.Initialize(nullptr, Popups());
    popup.Open(std::make_shared<BuildingWarehousePopupRequest>());
    Harness().Step();
    int framed = 0;
    int greyed = 0;
    for (engine::Image* image : canvas.GetComponentsInChildren<engine::Image>(true))
        if (image->GetSprite() == frame) ++framed;
    for (BuildingImage* picture : canvas.GetComponentsInChildren<BuildingImage>(true)) {
        const engine::Image* slot = picture->MainImage();
        if (slot != nullptr && slot->GetMaterial() == MaterialAssetCollection::Find(MaterialType::UIClipGreyscale))
            ++greyed;
    }
    // A new game's warehouse holds no building: every slot shown is an empty or a locked one, and
    // only the locked ones are greyed.
    const std::int32_t shown = std::min<std::int32_t>(_warehouse->AllCount(), 8);
    EXPECT_EQ(framed, shown);
    EXPECT_GT(framed, 0);
    const std::int32_t empty = std::min<std::int32_t>(_warehouse->AllCount() - _warehouse->LockedSlots(), shown);
    EXPECT_EQ(greyed, shown - empty);
    EXPECT_GT(greyed, 0);
    popup.Close(true);
    engine::Object::Destroy(canvas);
    engine::Object::Destroy(styles);
    Harness().Step();
}

TEST_F(BuildingWarehouseTest, NewBuildingsBadgeCountsUnlockedUnseenBuildings) {
    Properties config(ConfigurationText{
                                "a.type=residential\na.unlocks=[1]\n"
                                "b.type=residential\nb.unlocks=[3]\n"
                                "fixed.type=residential\nfixed.gridPositionX=2\nfixed.gridPositionY=3\n"
                                "c.type=commercial\n"},
                            OrderedStringDictionary());
    std::vector<const BuildingProperties*> buildings;
    for (const char* name : {"a", "b", "fixed", "c"}) buildings.push_back(config.GetProperties<BuildingProperties>(name));
    struct Case {
        std::int32_t level;
        std::vector<std::string> viewed;
        std::int32_t count;
    };
    const std::vector<Case> cases{
        {1, {}, 2},          // a and c; b is locked, fixed has its own place
        {3, {}, 3},          // b unlocks
        {3, {"a", "c"}, 1},  // seen ones do not count
        {3, {"a", "b", "c", "fixed"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewBuildingsBadge::CountNewBuildings(buildings, c.viewed, c.level), c.count) << c.level;

    engine::GameObject& root = engine::GameObject::Create("Badge");
    auto& label = engine::GameObject::Create("Label", root.GetTransform()).AddComponent<engine::Text>();
    auto& badge = root.AddComponent<NewBuildingsBadge>();
    badge.SetBadge(CountBadge(&root, &label));
    badge.Initialize(State());
    badge.UpdateNewBuildingsBadge(buildings, {"a"});
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(label.GetText(), "1");
    badge.UpdateNewBuildingsBadge(buildings, {"a", "c"});
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(badge.Count(), 0);
}

}  // namespace
}  // namespace kor::testing
