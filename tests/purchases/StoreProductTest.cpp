// The game's store product as the game state reads it: its category and what it grants, derived
// from the custom properties of its metadata.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/storage/StorageTestSupport.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {
namespace {

// Builds the smallest metadata these tests need: a fixed identifier plus the given custom
// properties. It sets no price and no availability, so a test that depends on either has to add
// it.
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
    // The match is case-sensitive: "shop" gives Shop while "Shop" gives Unknown. The metadata text
    // can also differ from the enumerator, as "crane" does for Cranes and "starterpack" for
    // StarterDeal.
    const CategoryCase cases[] = {
        {"shop", StoreProductCategory::Shop},         {"Shop", StoreProductCategory::Unknown},
        {"shopSale", StoreProductCategory::ShopSale}, {"craneOffer", StoreProductCategory::CraneOffer},
        {"crane", StoreProductCategory::Cranes},      {"starterpack", StoreProductCategory::StarterDeal},
        {"chest", StoreProductCategory::Chest},       {"chestOTO", StoreProductCategory::ChestOTO},
        {"landmark", StoreProductCategory::Landmark}, {"flyingStartDeal", StoreProductCategory::FlyingStartDeal},
        {"", StoreProductCategory::Unknown}};
    for (const CategoryCase& c : cases)
        EXPECT_EQ(QuenStoreProduct(Metadata({{"game_category", c.text}})).Category(), c.category) << c.text;
    // The printed name is the enumerator's, with a capital S, not the metadata text "shopSale".
    // Feeding it back as a game_category would therefore not match.
    EXPECT_EQ(ToString(StoreProductCategory::ShopSale), "ShopSale");
}

TEST(QuenStoreProductTest, GrantsGoldThenCash) {
    // The result is compared as text because the order matters here: gold comes first although
    // cash_value is written first and also sorts first in the map.
    const QuenStoreProduct both(Metadata({{"cash_value", "2500000"}, {"gold_value", "50"}}));
    EXPECT_EQ(both.Currencies().ToString(), Currencies::Parse("Gold,50,Cash,2500000").ToString());

    // An amount that is not a whole number drops its own currency and leaves the other one: "50.5"
    // gold is neither rounded nor cut to 50, and the 10 cash stays.
    const QuenStoreProduct fraction(Metadata({{"gold_value", "50.5"}, {"cash_value", "10"}}));
    EXPECT_EQ(fraction.Currencies().ToString(), Currencies::Parse("Cash,10").ToString());
    // With no readable amount the currencies hold no key at all, rather than a Gold entry of zero.
    const QuenStoreProduct word(Metadata({{"gold_value", "fifty"}}));
    EXPECT_EQ(word.Currencies().KeyCount(), 0);
}

TEST(QuenStoreProductTest, EmptyMetadataAndUpdates) {
    // Missing keys are legal and give defaults: the identifier reads "unknown", the category
    // Unknown, and the grants and custom properties are empty.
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
    // The second metadata has neither game_category nor gold_value, so Shop and the 5 gold would
    // still be here if an update merged with the previous state.
    EXPECT_EQ(product.Category(), StoreProductCategory::Unknown);
    EXPECT_EQ(product.Currencies().ToString(), Currencies::Parse("Cash,7").ToString());
}

TEST(QuenStoreProductTest, ReadingLeavesTheMetadataAlone) {
    StorageDictionary metadata;
    // Building a product from metadata without custom properties must not insert an empty entry
    // into the caller's dictionary while looking the key up.
    QuenStoreProduct product(metadata);
    EXPECT_FALSE(metadata.Contains("CustomProperties"));
    StorageDictionary wrong;
    // A key that is present with the wrong type throws. The "unknown" fallback covers an absent
    // identifier, not an integer stored where a string belongs.
    wrong.Set("ProductIdentifier", std::int32_t{5});
    EXPECT_ANY_THROW(QuenStoreProduct{wrong});
}


// The game properties of "properties": pairs split at commas and colons; bad pieces are logged and
// skipped, and the values read from them fall back to their defaults.
TEST(QuenStoreProductTest, GamePropertiesFromTheirText) {
    // The errors field is the number of logged errors for pieces that do not split into exactly
    // one key and one value.
    struct Case {
        const char* text;
        std::map<std::string, std::string> properties;
        const char* gameProductName;
        std::int32_t craneCount;
        std::optional<std::string> landmark;
        int errors;
    };
    // "a:b:c" has three parts and the trailing comma leaves an empty piece, so each logs one
    // error, yet a wholly empty text logs none. "crane_count:two" is a well-formed pair, so it is
    // kept without an error and the count falls back to 0. For a repeated key the later value
    // wins, 7 over 1. The key " name " keeps its spaces and so yields no landmark.
    const Case cases[] = {
        {"game_product_name:craneoffer_2,crane_count:2", {{"game_product_name", "craneoffer_2"}, {"crane_count", "2"}},
         "craneoffer_2", 2, std::nullopt, 0},
        {"name:landmarkClockTower,a:b:c", {{"name", "landmarkClockTower"}}, "", 0, "landmarkClockTower", 1},
        {"crane_count:4,", {{"crane_count", "4"}}, "", 4, std::nullopt, 1},
        {"crane_count:two", {{"crane_count", "two"}}, "", 0, std::nullopt, 0},
        {"crane_count:1,crane_count:7", {{"crane_count", "7"}}, "", 7, std::nullopt, 0},
        {" name : x", {{" name ", " x"}}, "", 0, std::nullopt, 0},  // nothing is trimmed
        {"", {}, "", 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the counts apart. It exists before the product is
        // built and is read after the getters, so a bad piece logged again on each read would push
        // the count above one.
        testing::LogRecorder log;
        const QuenStoreProduct product(Metadata({{"game_category", "crane"}, {"properties", c.text}}));
        EXPECT_EQ(product.Properties(), c.properties) << c.text;
        EXPECT_EQ(product.GameProductName(), c.gameProductName) << c.text;
        EXPECT_EQ(product.CraneCount(), c.craneCount) << c.text;
        EXPECT_EQ(product.LandmarkName(), c.landmark) << c.text;
        EXPECT_EQ(log.Count(engine::LogType::Error, "into key/value."), c.errors) << c.text;
    }
    // The landmark's name is a game property; a custom property of that name is not.
    EXPECT_EQ(QuenStoreProduct(Metadata({{"name", "landmarkClockTower"}})).LandmarkName(), std::nullopt);
}

// What is offered: available products whose category something in the game grants.
TEST(QuenStoreProductTest, OnlyGrantableProductsAreOffered) {
    struct Case {
        const char* category;
        bool available;
        bool offered;
    };
    // Availability and category must both allow the offer. "starterpack" is a known category but
    // is refused even when available. "landmark" is offered here without naming a landmark, so the
    // answer does not depend on that property.
    const Case cases[] = {{"shop", true, true},         {"shop", false, false},       {"crane", true, true},
                          {"starterpack", true, false}, {"unknown", true, false},     {"landmark", true, true},
                          {"chestOTO", true, true},    {"flyingStartDeal", true, true},
                          {"craneOffer", true, true},  {"chest", true, true},       {"chest", false, false}};
    for (const Case& c : cases) {
        StorageDictionary metadata = Metadata({{"game_category", c.category}});
        metadata.Set("Available", c.available);
        EXPECT_EQ(QuenStoreProduct(metadata).IsOffered(), c.offered) << c.category << " " << c.available;
    }
}

// The argument order is price, euro, dollar. The tests pass "0" for a price the product does not
// have.
StorageDictionary Priced(const char* identifier, const char* price, const char* euro, const char* dollar,
                         const std::map<std::string, std::string>& custom) {
    StorageDictionary metadata;
    metadata.Set("ProductIdentifier", std::string(identifier));
    metadata.Set("ProductPrice", Decimal::Parse(price));
    metadata.Set("ProductEuroPrice", Decimal::Parse(euro));
    metadata.Set("ProductDollarPrice", Decimal::Parse(dollar));
    metadata.Set("CustomProperties", custom);
    return metadata;
}

// At 0.99 the two cash products precede the gold one, smaller amount first: 2500000, then 5000000,
// then 50 gold. "dear" grants just 1 cash but comes last, because its price of 1.99 decides before
// any grant is looked at.
TEST(QuenStoreProductTest, SortsByPriceThenCashBeforeGoldThenByAmount) {
    std::vector<QuenStoreProduct> products{
        QuenStoreProduct(Priced("gold-cheap", "0.99", "0", "0", {{"gold_value", "50"}})),
        QuenStoreProduct(Priced("dear", "1.99", "0", "0", {{"cash_value", "1"}})),
        QuenStoreProduct(Priced("cash-big", "0.99", "0", "0", {{"cash_value", "5000000"}})),
        QuenStoreProduct(Priced("cash-small", "0.99", "0", "0", {{"cash_value", "2500000"}})),
    };
    std::stable_sort(products.begin(), products.end(),
                     [](const QuenStoreProduct& a, const QuenStoreProduct& b) { return a.CompareTo(b) < 0; });
    std::vector<std::string> order;
    for (const QuenStoreProduct& product : products) order.push_back(product.Identifier());
    EXPECT_EQ(order, (std::vector<std::string>{"cash-small", "cash-big", "gold-cheap", "dear"}));

    // Without a price, this product's euro price, then its dollar price, against the same of the other.
    struct Case {
        const char* a[3];
        const char* b[3];
        int sign;
    };
    // The left product chooses which price is compared. In the first row its price is 0, so the
    // other's price of 5 is ignored and euro 2 against 1 gives 1. In the third row it has no price
    // to compare, so the result is 0 even against a product costing 5.
    const Case cases[] = {
        {{"0", "2", "9"}, {"5", "1", "1"}, 1},   // euro 2 against 1
        {{"0", "0", "1"}, {"5", "9", "2"}, -1},  // dollar 1 against 2
        {{"0", "0", "0"}, {"5", "9", "2"}, 0},   // no price at all: equal
        {{"3", "0", "0"}, {"3", "1", "9"}, 0},   // equal prices decide before the others
    };
    for (const Case& c : cases) {
        // The custom properties are empty, so no cash or gold amount can break a tie and the
        // prices alone give the result.
        const StoreProduct a(Priced("a", c.a[0], c.a[1], c.a[2], {}));
        const StoreProduct b(Priced("b", c.b[0], c.b[1], c.b[2], {}));
        // CompareTo is held to the sign of its result, not its size, so the check below reduces it
        // to -1, 0 or 1.
        const int result = a.CompareTo(b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a[0] << "/" << c.a[1] << "/" << c.a[2];
    }
}

TEST(QuenStoreProductTest, SerializeThenBuildGivesTheSameProduct) {
    // Priced sets five keys and the lines below add five more, which makes the ten entries
    // expected after the round trip.
    StorageDictionary metadata = Priced("kor5.pp4.craneoffer.2", "0.49", "0.45", "0.49",
                                        {{"game_category", "craneOffer"},
                                         {"cash_value", "10"},
                                         {"properties", "game_product_name:craneoffer_2,crane_count:2"}});
    metadata.Set("Available", true);
    metadata.Set("ProductTitle", std::string("Cranes"));
    metadata.Set("ProductDescription", std::string("Two cranes"));
    metadata.Set("ProductCurrencyCode", std::string("USD"));
    metadata.Set("ProductFormattedPrice", std::string("$ 0.49"));
    const QuenStoreProduct original(metadata);
    const StorageDictionary stored = original.Serialize();
    const QuenStoreProduct copy(stored);
    // Ten entries also means that derived values such as the category and crane count are not
    // stored as keys of their own. The copy works them out again from the custom properties, as
    // the last checks confirm.
    EXPECT_EQ(copy.Serialize().InternalDictionary()->Size(), 10u);
    // Both sides are dereferenced so that the contents are compared, not the identity of two
    // separate dictionaries.
    EXPECT_TRUE(*copy.Serialize().InternalDictionary() == *stored.InternalDictionary());
    EXPECT_EQ(copy.ToString(), "[StoreProduct: kor5.pp4.craneoffer.2; Available: True]");
    EXPECT_EQ(copy.Title(), "Cranes");
    EXPECT_EQ(copy.FormattedPrice(), "$ 0.49");
    EXPECT_EQ(Decimal::Compare(copy.EuroPrice(), Decimal::Parse("0.45")), 0);
    EXPECT_EQ(copy.Category(), StoreProductCategory::CraneOffer);
    EXPECT_EQ(copy.CraneCount(), 2);
    EXPECT_EQ(copy.GameProductName(), "craneoffer_2");
    EXPECT_EQ(copy.Currencies(), original.Currencies());
}

}  // namespace
}  // namespace kor
