// The price-points text: lines to product metadata, and when a text can be used at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/storage/StorageTestSupport.h"
#include "purchases/PricePoints.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {
namespace {

TEST(PricePointsTest, LinesBecomeProductMetadata) {
    testing::LogRecorder log;
    std::int32_t version = 0;
    const std::vector<StorageDictionary> products = PricePoints::Parse(
        "version = 3\r\n"
        "no equals sign here\r\n"
        "gold50.name = kor5.pp4.gold.50\r\n"
        "gold50.dollar = 1,000.5\r\n"
        "gold50.available = true\r\n"
        "gold50.game_category = shop\r\n"
        "gold50.gold_value = 50\r\n"
        "nodot = 1\n"
        "cash.name = kor5.pp4.cash.2500000\n"
        "cash.dollar = 0.99\n"
        "cash.euro = 0.9\n"
        "cash.description = a = b\n"
        "cash.available = maybe\n"
        "broken.name = kor5.pp4.broken\n"
        "broken.dollar = cheap\n"
        "broken.gold_value = 1\n"
        "broken.gold_value = 2\n",
        version);
    EXPECT_EQ(version, 3);
    ASSERT_EQ(products.size(), 3u);

    const QuenStoreProduct gold(products[0]);
    EXPECT_EQ(gold.Identifier(), "kor5.pp4.gold.50");
    EXPECT_EQ(Decimal::Compare(gold.Price(), Decimal::Parse("1000.5")), 0);
    EXPECT_EQ(Decimal::Compare(gold.DollarPrice(), Decimal::Parse("1000.5")), 0);
    EXPECT_EQ(gold.FormattedPrice(), "$ 1000.50");
    EXPECT_EQ(gold.CurrencyCode(), "USD");
    EXPECT_TRUE(gold.Available());
    EXPECT_EQ(gold.Category(), StoreProductCategory::Shop);  // carriage returns are trimmed away
    EXPECT_EQ(gold.Currencies(), Currencies::Parse("Gold,50"));

    // The later of dollar and euro sets the price; values keep their own "=".
    const QuenStoreProduct cash(products[1]);
    EXPECT_EQ(Decimal::Compare(cash.Price(), Decimal::Parse("0.9")), 0);
    EXPECT_EQ(Decimal::Compare(cash.DollarPrice(), Decimal::Parse("0.99")), 0);
    EXPECT_EQ(cash.FormattedPrice(), "\xE2\x82\xAC 0.90");
    EXPECT_EQ(cash.CurrencyCode(), "EUR");
    EXPECT_EQ(cash.Description(), "a = b");
    EXPECT_FALSE(cash.Available());  // "maybe" is no bool: never available
    EXPECT_FALSE(products[1].Contains("CustomProperties"));

    // A price that is not a number sets nothing; a repeated key warns and its later value wins.
    EXPECT_FALSE(products[2].Contains("ProductPrice"));
    EXPECT_EQ(QuenStoreProduct(products[2]).Currencies(), Currencies::Parse("Gold,2"));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Result dictionary already contains key 'broken.gold_value'"), 1);
}

TEST(PricePointsTest, VersionsAndSplitProducts) {
    testing::LogRecorder log;
    std::int32_t version = 0;
    EXPECT_TRUE(PricePoints::Parse("", version).empty());
    EXPECT_EQ(version, -1);
    EXPECT_EQ(PricePoints::Parse("version = one\na.name = x\n", version).size(), 1u);
    EXPECT_EQ(version, -1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Failed to parse pricepoints version 'one' to int."), 1);

    // A product's lines interrupted by another product's start a second entry, which lacks what the
    // first one had.
    const std::vector<StorageDictionary> split =
        PricePoints::Parse("a.name = x\na.dollar = 1\nb.name = y\na.gold_value = 5\n", version);
    ASSERT_EQ(split.size(), 3u);
    EXPECT_EQ(split[0].Get<std::string>("ProductIdentifier", ""), "x");
    EXPECT_EQ(split[1].Get<std::string>("ProductIdentifier", ""), "y");
    EXPECT_FALSE(split[2].Contains("ProductIdentifier"));
    EXPECT_EQ(split[2].GetDictionary<std::string>("CustomProperties").at("gold_value"), "5");
}

TEST(PricePointsTest, UsableOnlyWhenTheFirstProductIsComplete) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"a.name = x\na.dollar = 1\na.game_category = shop\nb.name = y\n", true},
        {"a.name = x\na.dollar = 1\nb.name = y\nb.dollar = 1\nb.game_category = shop\n", false},  // no custom line first
        {"a.name = x\na.dollar = free\na.game_category = shop\n", false},
        {"a.dollar = 1\na.game_category = shop\n", false},
        {"version = 2\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::vector<StorageDictionary> products;
        std::int32_t version = 0;
        EXPECT_EQ(PricePoints::Validate(c.text, products, version), c.valid) << c.text;
    }
}

}  // namespace
}  // namespace kor
