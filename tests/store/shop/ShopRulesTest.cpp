// The shop's rules that need no scene: what a pack is worth against the cheapest of its kind and the
// badge it wears, which tabs a sale switches, how a tab's scroll position comes back on content of
// another width, and which buildings a build tab lists available and locked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "foundation/storage/StorageDictionary.h"
#include "purchases/QuenStoreProduct.h"
#include "registry/Properties.h"
#include "store/shop/CachedScrollPosition.h"
#include "store/shop/CurrencyIAPShopItem.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/ShopTestSupport.h"

namespace kor::testing {
namespace {

QuenStoreProduct Pack(const char* price, const char* gold) {
    StorageDictionary metadata;
    metadata.Set(StoreProduct::IdentifierKey, std::string("pack"));
    metadata.Set(StoreProduct::PriceKey, Decimal::Parse(price));
    metadata.Set(StoreProduct::AvailableKey, true);
    metadata.Set(StoreProduct::CustomPropertiesKey,
                 std::map<std::string, std::string>{{std::string(QuenStoreProduct::GoldValueKey), gold},
                                                    {std::string(QuenStoreProduct::GameCategoryKey), "shop"}});
    return QuenStoreProduct(metadata);
}

TEST(ShopRulesTest, AmountPerWholePriceAndTheValueRatio) {
    struct Case {
        const char* price;
        const char* gold;
        double amountPerPrice;
    };
    // The price goes to the nearest whole number, halves to even; a price that becomes 0 gives 0.
    const Case cases[] = {{"0.99", "50", 50}, {"2.99", "200", 200.0 / 3}, {"2.5", "100", 50}, {"3.5", "100", 25},
                          {"0.4", "100", 0},  {"0", "100", 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ShopPopup::AmountPerPrice(Pack(c.price, c.gold)), c.amountPerPrice) << c.price << " " << c.gold;
    EXPECT_DOUBLE_EQ(ShopPopup::ValueRatio(62.5, 50), 1.25);
    EXPECT_DOUBLE_EQ(ShopPopup::ValueRatio(50, 50), 1.0);
    // Without a cheapest pack to compare with, nothing is worth more.
    EXPECT_DOUBLE_EQ(ShopPopup::ValueRatio(80, 0), 0.0);
}

TEST(ShopRulesTest, TheBadgeOfAPack) {
    struct Case {
        int index;
        int badgeCount;
        int badge;
    };
    // The fifth pack of four badges wears the last one.
    const Case cases[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 3}, {9, 4, 3}, {1, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(CurrencyIAPShopItem::BadgeIndex(c.index, c.badgeCount), c.badge) << c.index;
    EXPECT_FALSE(CurrencyIAPShopItem::ShowsBadge(1.0));
    EXPECT_FALSE(CurrencyIAPShopItem::ShowsBadge(0.0));
    EXPECT_TRUE(CurrencyIAPShopItem::ShowsBadge(1.0001));
    EXPECT_EQ(CurrencyIAPShopItem::BadgePercentage(1.25), 125);
    EXPECT_EQ(CurrencyIAPShopItem::BadgePercentage(200.0 / 150), 133);
    EXPECT_EQ(CurrencyIAPShopItem::ExtraLabelKey(2), "iap.popular_choice");
    EXPECT_EQ(CurrencyIAPShopItem::ExtraLabelKey(3), "iap.best_value");
    for (int index : {0, 1, 4}) EXPECT_EQ(CurrencyIAPShopItem::ExtraLabelKey(index), "") << index;
}

TEST(ShopRulesTest, ASaleSwitchesOnlyItsOwnTab) {
    struct Case {
        ShopMenuTabs tab;
        bool goldSale;
        bool cashSale;
        ShopType shown;
    };
    const Case cases[] = {
        {ShopMenuTabs::Gold, false, false, ShopType::Shop_gold},
        {ShopMenuTabs::Gold, true, false, ShopType::Shop_goldSale},
        {ShopMenuTabs::Gold, false, true, ShopType::Shop_gold},
        {ShopMenuTabs::Cash, false, true, ShopType::Shop_cashSale},
        {ShopMenuTabs::Cash, true, false, ShopType::Shop_cash},
        {ShopMenuTabs::Chests, true, true, ShopType::Shop_chests},
        {ShopMenuTabs::Landmarks, true, true, ShopType::Shop_landmarks},
        {ShopMenuTabs::Decorations, true, true, ShopType::Shop_decorations},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopPopup::CategoryOf(c.tab, c.goldSale, c.cashSale), c.shown) << static_cast<int>(c.tab);
    EXPECT_EQ(ToString(ShopType::Shop_goldSale), "Shop_goldSale");
    EXPECT_EQ(ToString(ShopType::Shop_residential), "Shop_residential");
}

TEST(ShopRulesTest, AScrollPositionComesBackByDistance) {
    struct Case {
        CachedScrollPosition cached;
        float currentWidth;
        float restored;
    };
    // Half of 2000 units is the end of 1000.
    const Case cases[] = {{{2000, 0.5f}, 1000, 1.0f}, {{1000, 0.5f}, 1000, 0.5f}, {{1000, 1.0f}, 2000, 0.5f},
                          {{1000, 0.3f}, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.cached.RestoredPosition(c.currentWidth), c.restored) << c.cached.ContentWidth;
}

TEST(ShopRulesTest, ABuildingUnlockedNowAndLaterIsListedInBothParts) {
    Properties config(ConfigurationText{ShopConfig}, OrderedStringDictionary());
    std::vector<const BuildingProperties*> buildings{config.GetProperties<BuildingProperties>("house"),
                                                     config.GetProperties<BuildingProperties>("villa")};
    std::size_t firstLocked = 0;
    const auto items = ShopPopup::FilterBuildings(buildings, 2, 50, true, {}, &firstLocked);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(firstLocked, 1u);
    EXPECT_EQ(items[0].Building->BaseKey(), "house");
    EXPECT_FALSE(items[0].Locked);
    // villa (next at 3) before the house's next copy (at 5).
    EXPECT_EQ(items[1].Building->BaseKey(), "villa");
    EXPECT_TRUE(items[1].Locked);
    EXPECT_EQ(items[2].Building->BaseKey(), "house");
    EXPECT_TRUE(items[2].Locked);

    // Without the switch an unlocked building that cannot be built now is not offered.
    const auto strict = ShopPopup::FilterBuildings(buildings, 2, 50, false,
                                                   [](const BuildingProperties&) { return false; }, &firstLocked);
    EXPECT_EQ(firstLocked, 0u);
    EXPECT_EQ(strict.size(), 2u);
    // A building first unlocked beyond the game's last level is never listed.
    EXPECT_TRUE(ShopPopup::FilterBuildings({buildings[1]}, 1, 2, true, {}).empty());
}

}  // namespace
}  // namespace kor::testing
