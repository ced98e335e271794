// The game's store product as the game state reads it: its category and what it grants, derived
// from the custom properties of its metadata.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "purchases/QuenStoreProduct.h"

namespace kor {
namespace {

StorageDictionary Metadata(const std::map<std::string, std::string>& custom) {
    StorageDictionary metadata;
    metadata.Set("ProductIdentifier", std::string("kor5.pp4.gold.50"));
    metadata.Set("CustomProperties", custom);
    return metadata;
}

struct CategoryCase {
    const char* text;
    StoreProductCategory category;
};

TEST(QuenStoreProductTest, CategoryByExactText) {
    const CategoryCase cases[] = {
        {"shop", StoreProductCategory::Shop},         {"Shop", StoreProductCategory::Unknown},
        {"shopSale", StoreProductCategory::ShopSale}, {"craneOffer", StoreProductCategory::CraneOffer},
        {"crane", StoreProductCategory::Cranes},      {"starterpack", StoreProductCategory::StarterDeal},
        {"chest", StoreProductCategory::Chest},       {"chestOTO", StoreProductCategory::ChestOTO},
        {"landmark", StoreProductCategory::Landmark}, {"flyingStartDeal", StoreProductCategory::FlyingStartDeal},
        {"", StoreProductCategory::Unknown}};
    for (const CategoryCase& c : cases)
        EXPECT_EQ(QuenStoreProduct(Metadata({{"game_category", c.text}})).Category(), c.category) << c.text;
    EXPECT_EQ(ToString(StoreProductCategory::ShopSale), "ShopSale");
}

TEST(QuenStoreProductTest, GrantsGoldThenCash) {
    const QuenStoreProduct both(Metadata({{"cash_value", "2500000"}, {"gold_value", "50"}}));
    EXPECT_EQ(both.Currencies().ToString(), Currencies::Parse("Gold,50,Cash,2500000").ToString());

    const QuenStoreProduct fraction(Metadata({{"gold_value", "50.5"}, {"cash_value", "10"}}));
    EXPECT_EQ(fraction.Currencies().ToString(), Currencies::Parse("Cash,10").ToString());
    const QuenStoreProduct word(Metadata({{"gold_value", "fifty"}}));
    EXPECT_EQ(word.Currencies().KeyCount(), 0);
}

TEST(QuenStoreProductTest, EmptyMetadataAndUpdates) {
    QuenStoreProduct product{StorageDictionary()};
    EXPECT_EQ(product.Identifier(), "unknown");
    EXPECT_EQ(product.Category(), StoreProductCategory::Unknown);
    EXPECT_EQ(product.Currencies().KeyCount(), 0);
    EXPECT_TRUE(product.CustomProperties().empty());

    product.Update(Metadata({{"game_category", "shop"}, {"gold_value", "5"}}));
    EXPECT_EQ(product.Identifier(), "kor5.pp4.gold.50");
    EXPECT_EQ(product.Category(), StoreProductCategory::Shop);
    EXPECT_EQ(product.Currencies(), Currencies::Parse("Gold,5"));
    // Every update derives from scratch.
    product.Update(Metadata({{"cash_value", "7"}}));
    EXPECT_EQ(product.Category(), StoreProductCategory::Unknown);
    EXPECT_EQ(product.Currencies().ToString(), Currencies::Parse("Cash,7").ToString());
}

TEST(QuenStoreProductTest, ReadingLeavesTheMetadataAlone) {
    StorageDictionary metadata;
    QuenStoreProduct product(metadata);
    EXPECT_FALSE(metadata.Contains("CustomProperties"));
    StorageDictionary wrong;
    wrong.Set("ProductIdentifier", std::int32_t{5});
    EXPECT_ANY_THROW(QuenStoreProduct{wrong});
}

}  // namespace
}  // namespace kor
