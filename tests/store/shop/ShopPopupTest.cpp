// The shop in a popup view over a game with the shipped store products and four chests: its pack
// items with their value badges, the sale switch with the screen names, the build tabs on the world
// map, the chests tab (the free chest's countdown, a tile bought with keys, a chest without its
// product), the balances and the scroll cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/TabButtonView.h"
#include "presentation/widgets/TabView.h"
#include "store/shop/BuildingShopItem.h"
#include "store/shop/CurrencyIAPShopItem.h"
#include "store/shop/LandmarkIAPShopItem.h"
#include "store/shop/RegularChestShopItem.h"
#include "currency/FlyingCurrenciesData.h"
#include "store/shop/ShopTestSupport.h"
#include "store/shop/TreasureChestContentsPopupRequest.h"
#include "store/shop/WoodenChestShopItem.h"

namespace kor::testing {
namespace {

class ShopPopupTest : public ShopTest {
protected:
    std::string ContentRoot() const override { return KOR5_CONTENT_DIR; }
    bool TabShown(ShopMenuTabs tab) {
        TabButtonView* button = nullptr;
        for (TabView* bar : engine::Object::FindObjectsOfType<TabView>(true)) button = bar->GetTab(static_cast<std::size_t>(tab));
        return button != nullptr && button->GetGameObject().ActiveSelf();
    }
    std::shared_ptr<GenericPopupRequest> LastGeneric() {
        for (auto it = _requested.rbegin(); it != _requested.rend(); ++it)
            if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(*it)) return generic;
        return nullptr;
    }
    void Record() {
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) { _requested.push_back(request); };
    }
    std::vector<PopupRequestPtr> _requested;
};

// The packs of each kind, cheapest first: what each is worth per whole price against the cheapest
// regular pack of its kind, as its badge shows it, and the popular and best-value labels.
TEST_F(ShopPopupTest, PacksWearTheirValueAgainstTheCheapest) {
    struct Row {
        ShopType type;
        int index;
        const char* identifier;
        const char* badge;  // empty: none shown
        const char* extra;
    };
    const Row rows[] = {
        {ShopType::Shop_gold, 0, "kor5.pp4.gold.50", "", ""},
        {ShopType::Shop_gold, 1, "kor5.pp4.gold.200", "133%", ""},
        {ShopType::Shop_gold, 2, "kor5.pp4.gold.650", "144%", "Popular choice"},
        {ShopType::Shop_gold, 3, "kor5.pp4.gold.1750", "175%", "Best value"},
        // Sale packs are measured against the regular cheapest: twice the gold for the price.
        {ShopType::Shop_goldSale, 0, "kor5.pp4.gold.50.sale", "200%", ""},
        {ShopType::Shop_cash, 0, "kor5.pp4.cash.2500000", "", ""},
        {ShopType::Shop_cash, 1, "kor5.pp4.cash.10000000", "400%", ""},
        {ShopType::Shop_cash, 3, "kor5.pp4.cash.90000000", "514%", "Best value"},
    };
    for (const Row& row : rows) {
        std::vector<CurrencyIAPShopItem*> items = Items<CurrencyIAPShopItem>(row.type);
        // Built from the dearest down; the place among the kind is the pack's index.
        CurrencyIAPShopItem* found = nullptr;
        for (CurrencyIAPShopItem* item : items)
            if (item->Product()->Identifier() == row.identifier) found = item;
        ASSERT_NE(found, nullptr) << row.identifier;
        EXPECT_EQ(found->BadgeShown(), std::string(row.badge) != "") << row.identifier;
        std::string badge, extra;
        for (engine::Text* text : found->GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
            if (text->GetGameObject().Name() == "ValueText" && found->BadgeShown()) badge = text->GetText();
            if (text->GetGameObject().Name() == "ExtraText" && text->GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf())
                extra = text->GetText();
        }
        EXPECT_EQ(badge, row.badge) << row.identifier;
        EXPECT_EQ(extra, row.extra) << row.identifier;
        EXPECT_EQ(found->RaysPlaying(), row.type == ShopType::Shop_goldSale) << row.identifier;
    }
    EXPECT_EQ(Items<CurrencyIAPShopItem>(ShopType::Shop_gold).size(), 4u);
    EXPECT_EQ(Items<CurrencyIAPShopItem>(ShopType::Shop_cashSale).size(), 4u);
}

TEST_F(ShopPopupTest, WithoutRegularGoldPacksNoGoldPackWearsABadge) {
    Withdraw({"kor5.pp4.gold.50", "kor5.pp4.gold.200", "kor5.pp4.gold.650", "kor5.pp4.gold.1750"});
    EXPECT_TRUE(Items<CurrencyIAPShopItem>(ShopType::Shop_gold).empty());
    const auto sale = Items<CurrencyIAPShopItem>(ShopType::Shop_goldSale);
    ASSERT_EQ(sale.size(), 4u);
    for (CurrencyIAPShopItem* item : sale) EXPECT_FALSE(item->BadgeShown()) << item->Product()->Identifier();
    // Cash keeps its own reference.
    EXPECT_TRUE(Items<CurrencyIAPShopItem>(ShopType::Shop_cash)[0]->BadgeShown());
}

// During a gold sale the gold tab shows its sale packs only, counts down to the sale's end and names
// itself after them; the cash tab stays regular.
TEST_F(ShopPopupTest, AGoldSaleSwitchesTheGoldTab) {
    _sale = std::make_unique<FixedSale>(true, false, AntiCheatDateTime::UtcNow().AddSeconds(3661));
    GiveServices();
    Open(ShopMenuTabs::Gold);
    EXPECT_EQ(_shop->CurrentCategory(), ShopType::Shop_goldSale);
    EXPECT_EQ(_shop->AnalyticsScreenName(), "shop_Shop_goldSale");
    EXPECT_EQ(Visible(ShopType::Shop_goldSale).size(), 4u);
    EXPECT_TRUE(Visible(ShopType::Shop_gold).empty());
    EXPECT_TRUE(_shop->SaleTimerRunning());
    engine::Text* timer = nullptr;
    for (engine::Text* text : _shop->GetGameObject().GetComponentsInChildren<engine::Text>(true))
        if (text->GetGameObject().Name() == "SaleTimerText") timer = text;
    ASSERT_NE(timer, nullptr);
    const std::string before = timer->GetText();
    EXPECT_FALSE(before.empty());
    Harness().RunFor(2.0, 0.25f);
    EXPECT_NE(timer->GetText(), before);

    _shop->Show(ShopMenuTabs::Cash);
    EXPECT_EQ(_shop->AnalyticsScreenName(), "shop_Shop_cash");
    EXPECT_EQ(Visible(ShopType::Shop_cash).size(), 4u);
    EXPECT_TRUE(Visible(ShopType::Shop_goldSale).empty());
    EXPECT_FALSE(_shop->SaleTimerRunning());
    _shop->Show(ShopMenuTabs::Community);
    EXPECT_EQ(_shop->AnalyticsScreenName(), "shop_Shop_community");
}

TEST_F(ShopPopupTest, TheWorldMapHidesTheBuildTabsButABuildTabAskedForStillShows) {
    _worldMap = true;
    Open(ShopMenuTabs::Commercial);
    for (ShopMenuTabs tab : {ShopMenuTabs::Residential, ShopMenuTabs::Commercial, ShopMenuTabs::Community,
                             ShopMenuTabs::Decorations})
        EXPECT_FALSE(TabShown(tab)) << static_cast<int>(tab);
    for (ShopMenuTabs tab : {ShopMenuTabs::Gold, ShopMenuTabs::Cash, ShopMenuTabs::Chests, ShopMenuTabs::Landmarks})
        EXPECT_TRUE(TabShown(tab)) << static_cast<int>(tab);
    EXPECT_EQ(_shop->CurrentCategory(), ShopType::Shop_commercial);
    ASSERT_EQ(_shop->ShownBuildings().size(), 1u);
    EXPECT_EQ(_shop->ShownBuildings()[0].Building->BaseKey(), "shop");

    Popups().CloseAllPopups(true);
    Harness().Step(10, 0.1f);
    _worldMap = false;
    Open(std::nullopt);
    EXPECT_TRUE(TabShown(ShopMenuTabs::Residential));
    EXPECT_EQ(_shop->LastOpenedTab(), ShopMenuTabs::Commercial);
}

// A building seen for the first time wears the new label through this opening; a decoration never.
TEST_F(ShopPopupTest, NewBuildingsWearTheLabelDecorationsNever) {
    Open(ShopMenuTabs::Residential);
    std::vector<BuildingShopItem*> shown;
    for (BuildingShopItem* item : _shop->GetGameObject().GetComponentsInChildren<BuildingShopItem>(false))
        if (item->Building() != nullptr) shown.push_back(item);
    ASSERT_EQ(shown.size(), 3u);  // the house now, the villa at 3 and the house again at 5
    int newLabels = 0;
    for (BuildingShopItem* item : shown) newLabels += item->NewLabelShown() ? 1 : 0;
    EXPECT_EQ(newLabels, 1);
    _shop->Show(ShopMenuTabs::Decorations);
    bool anyNew = false;
    for (BuildingShopItem* item : _shop->GetGameObject().GetComponentsInChildren<BuildingShopItem>(false))
        anyNew = anyNew || item->NewLabelShown();
    EXPECT_FALSE(anyNew);
    EXPECT_EQ(_shop->ShownBuildings().size(), 1u);
}

TEST_F(ShopPopupTest, LeavingATabCachesItsScrollPosition) {
    Open(ShopMenuTabs::Landmarks);
    engine::ScrollRect* scroll = nullptr;
    for (engine::ScrollRect* found : _shop->GetGameObject().GetComponentsInChildren<engine::ScrollRect>(true)) scroll = found;
    ASSERT_NE(scroll, nullptr);
    // The tab bar's change, as a tap makes it.
    TabView* bar = nullptr;
    for (TabView* found : engine::Object::FindObjectsOfType<TabView>(true)) bar = found;
    ASSERT_NE(bar, nullptr);
    bar->SetActiveTab(static_cast<int>(ShopMenuTabs::Gold));
    ASSERT_TRUE(_shop->CachedScroll(ShopMenuTabs::Landmarks).has_value());
    EXPECT_FLOAT_EQ(_shop->CachedScroll(ShopMenuTabs::Landmarks)->ContentWidth, 270.0f);
    EXPECT_EQ(_shop->LastOpenedTab(), ShopMenuTabs::Gold);
    ASSERT_EQ(Analytics::RecordedEvents().empty(), false);
    EXPECT_EQ(AnalyticsEvents("shop_tab_clicked").size(), 1u);
}

TEST_F(ShopPopupTest, TheBalancesAndTheFreeCranes) {
    Open(ShopMenuTabs::Gold);
    const auto text = [this](const char* name) {
        for (engine::Text* label : _shop->GetGameObject().GetComponentsInChildren<engine::Text>(true))
            if (label->GetGameObject().Name() == "Amount" &&
                label->GetGameObject().GetTransform().Parent()->GetGameObject().Name() == name)
                return label->GetText();
        return std::string("missing");
    };
    EXPECT_EQ(text("Cranes"), std::to_string(_cranes->MaxBuildCount()) + "/" + std::to_string(_cranes->MaxBuildCount()));
    State().EarnCurrencies(Currencies("SilverKey", Decimal(7)), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    EXPECT_EQ(text("SilverKeys"), "7");
    EXPECT_EQ(text("Gold"), Localization::Integer(State().Balance().GetValue("Gold"))->Translate());
}

// The free chest's time left changes once per real second while the chests tab shows, and not after.
TEST_F(ShopPopupTest, TheWoodenChestCountsDownOncePerRealSecondWhileShown) {
    Open(ShopMenuTabs::Chests);
    const auto wooden = Items<WoodenChestShopItem>(ShopType::Shop_chests);
    ASSERT_EQ(wooden.size(), 1u);
    ASSERT_FALSE(wooden[0]->Openable());
    ASSERT_TRUE(wooden[0]->TimerRunning());
    // Waiting, neither its open button nor the tile itself can be pressed.
    ASSERT_NE(wooden[0]->ActiveOpenButton(), nullptr);
    EXPECT_FALSE(wooden[0]->ActiveOpenButton()->Interactable());
    EXPECT_FALSE(wooden[0]->GetGameObject().GetComponent<engine::Button>()->Interactable());
    std::vector<std::string> shown{wooden[0]->PriceText()};
    for (int frame = 0; frame < 20; ++frame) {  // 5 s in quarter seconds
        Harness().Step(1, 0.25f);
        if (wooden[0]->PriceText() != shown.back()) shown.push_back(wooden[0]->PriceText());
    }
    // The first showing and one a second after it, each a second less than the one before.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].substr(0, 7), "7h 59m ");
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(std::stoi(shown[i].substr(7)), std::stoi(shown[i - 1].substr(7)) - 1) << shown[i];

    _shop->Show(ShopMenuTabs::Gold);
    EXPECT_FALSE(wooden[0]->TimerRunning());
    const std::string left = wooden[0]->PriceText();
    Harness().RunFor(3.0, 0.25f);
    EXPECT_EQ(wooden[0]->PriceText(), left);
}

// The tile of a chest buys with keys when they suffice (the confirmation), else in the store.
TEST_F(ShopPopupTest, AChestTileBuysWithKeysWhenTheyAreThere) {
    Record();
    Open(ShopMenuTabs::Chests);
    RegularChestShopItem* silver = nullptr;
    for (RegularChestShopItem* item : Items<RegularChestShopItem>(ShopType::Shop_chests))
        if (item->ChestType() == TreasureChestType::Silver) silver = item;
    ASSERT_NE(silver, nullptr);
    silver->OnItemClicked();
    EXPECT_EQ(_orders.Paid, std::vector<std::string>{"kor5.pp4.chest.silver"});
    EXPECT_EQ(LastGeneric(), nullptr);

    State().EarnCurrencies(Currencies("SilverKey", Decimal(10)), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    silver->OnItemClicked();
    Harness().Step(2, 0.05f);
    EXPECT_EQ(_orders.Paid.size(), 1u);
    auto confirm = LastGeneric();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->AnalyticsScreenName(), "buy_chest_confirm");
    EXPECT_EQ(confirm->GreenButton()->Text()->Translate(), "10");
    EXPECT_EQ(confirm->RedButton()->Text()->Translate(), "Cancel");

    Popups().ClosePopup(confirm, true);
    Harness().Step(2, 0.05f);
    silver->OnContentsClicked();
    Harness().Step(2, 0.05f);
    ASSERT_FALSE(_requested.empty());
    auto contents = std::dynamic_pointer_cast<TreasureChestContentsPopupRequest>(_requested.back());
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(&contents->Chest(), silver->Chest());
    EXPECT_EQ(contents->StoreProduct().Identifier(), "kor5.pp4.chest.silver");
}

TEST_F(ShopPopupTest, AChestWithoutItsProductIsLeftOutTheFreeChestStays) {
    ASSERT_EQ(Items<ShopItem>(ShopType::Shop_chests).size(), 4u);
    Withdraw({"kor5.pp4.chest.gold"});
    const auto chests = Items<ChestShopItem>(ShopType::Shop_chests);
    std::vector<TreasureChestType> kinds;
    for (ChestShopItem* item : chests) kinds.push_back(item->ChestType());
    EXPECT_EQ(kinds, (std::vector<TreasureChestType>{TreasureChestType::Wooden, TreasureChestType::Silver,
                                                     TreasureChestType::Platinum}));
}

TEST_F(ShopPopupTest, LandmarksShowOnlyWithTheirSwitch) {
    const auto landmarks = Items<LandmarkIAPShopItem>(ShopType::Shop_landmarks);
    ASSERT_EQ(landmarks.size(), 1u);
    EXPECT_EQ(landmarks[0]->Product()->Identifier(), "kor5.pp4.landmark.china");
    Open(ShopMenuTabs::Landmarks);
    EXPECT_TRUE(TabShown(ShopMenuTabs::Landmarks));
    EXPECT_FALSE(landmarks[0]->CheckmarkShown());
    _warehouse->SaveBuilding(*_config->GetProperties<BuildingProperties>("landmarkChina"), 0, false, true,
                             WarehouseSource::LandmarkShop);
    EXPECT_TRUE(landmarks[0]->CheckmarkShown());
}

}  // namespace
}  // namespace kor::testing
