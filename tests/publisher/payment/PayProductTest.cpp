// The publisher's price table and the price points the game ships name the same 53 products, and
// every shipped product says what it is and what it grants.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "publisher/payment/PayProduct.h"
#include "purchases/PricePoints.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {
namespace {

// Builds the products from the shipped JSON-independent text resource through the price point
// validator, one per metadata entry, in order. The checks are EXPECT because gtest's ASSERT macros
// need a function returning void; a missing resource is therefore recorded as a failure and
// validation goes on with empty text. The list is returned by value, so a caller that points into
// it must keep it alive.
std::vector<QuenStoreProduct> ShippedProducts() {
    const std::optional<std::string> text = engine::Resources::LoadText("defaultpricepoints-android");
    EXPECT_TRUE(text.has_value());
    std::vector<StorageDictionary> metadata;
    std::int32_t version = 0;
    EXPECT_TRUE(PricePoints::Validate(text.value_or(""), metadata, version));
    EXPECT_GE(version, 1);
    std::vector<QuenStoreProduct> products;
    for (const StorageDictionary& entry : metadata) products.emplace_back(entry);
    return products;
}

// Collects the identifiers of both sources into sets and compares them whole, so a product missing
// on either side fails.
TEST(PayProductTest, ThePriceTableAndTheShippedPricePointsNameTheSameProducts) {
    const std::vector<PayProduct>& table = PayProduct::PriceTable();
    ASSERT_EQ(table.size(), 53u);
    std::set<std::string> tableIdentifiers;
    for (const PayProduct& row : table) {
        tableIdentifiers.insert(row.productId);
        EXPECT_EQ(row.type, 0);
        // The two price fields move together: a row with price 6 must carry price_ZD 300000.
        EXPECT_EQ(row.price_ZD, row.price * 50000) << row.productId;
        EXPECT_FALSE(row.productDesc.empty());
    }
    // A set swallows repeats, so 53 rows with one identifier used twice would leave 52 here.
    EXPECT_EQ(tableIdentifiers.size(), 53u);  // no identifier twice

    std::set<std::string> shipped;
    for (const QuenStoreProduct& product : ShippedProducts()) {
        // The insert reports false for a repeated identifier, which the set comparison below could
        // not reveal.
        EXPECT_TRUE(shipped.insert(product.Identifier()).second) << product.Identifier();
        EXPECT_TRUE(product.Available()) << product.Identifier();
        EXPECT_GT(Decimal::Compare(product.DollarPrice(), Decimal()), 0) << product.Identifier();
    }
    EXPECT_EQ(shipped, tableIdentifiers);
    // An empty description is replaced by a placeholder text when the row is built.
    EXPECT_EQ(PayProduct("kor5.pp4.x", "x", "", 2).productDesc, "EMPTY");
}

// What each kind of product is, grants and is tied to, by its identifier's kind.
TEST(PayProductTest, ShippedProductsByKind) {
    // One row per identifier prefix; count leaves out the .sale and .oto variants. The closing dot
    // matters: without it, "kor5.pp4.crane" would also match the craneoffer identifiers.
    struct Kind {
        const char* prefix;
        StoreProductCategory category;
        int count;
        bool grantsCurrencies;
        bool offered;
    };
    const Kind kinds[] = {
        {"kor5.pp4.gold.", StoreProductCategory::Shop, 4, true, true},
        {"kor5.pp4.cash.", StoreProductCategory::Shop, 4, true, true},
        {"kor5.pp4.landmark.", StoreProductCategory::Landmark, 20, false, true},
        {"kor5.pp4.chest.", StoreProductCategory::Chest, 3, false, true},
        {"kor5.pp4.crane.", StoreProductCategory::Cranes, 4, false, true},
        {"kor5.pp4.craneoffer.", StoreProductCategory::CraneOffer, 3, false, true},
        {"kor5.pp4.flyingstartdeal", StoreProductCategory::FlyingStartDeal, 2, true, true},
        {"kor5.pp4.starterdeal.", StoreProductCategory::StarterDeal, 2, true, false},
    };
    std::map<std::string, int> counted;
    // Holds pointers into products, so that vector must outlive the map and not change.
    std::map<std::string, const QuenStoreProduct*> byIdentifier;
    const std::vector<QuenStoreProduct> products = ShippedProducts();
    // Filled in a pass of its own, so a variant finds its base product whichever of them ships
    // first.
    for (const QuenStoreProduct& product : products) byIdentifier[product.Identifier()] = &product;
    for (const QuenStoreProduct& product : products) {
        const std::string& id = product.Identifier();
        const bool sale = id.ends_with(".sale");
        const bool oto = id.ends_with(".oto");
        for (const Kind& kind : kinds) {
            // "kor5.pp4.gold.50.sale" also starts with the gold prefix, but has another category
            // and would upset the count.
            if (!id.starts_with(kind.prefix) || sale || oto) continue;
            ++counted[kind.prefix];
            EXPECT_EQ(product.Category(), kind.category) << id;
            EXPECT_EQ(product.Currencies().KeyCount() > 0, kind.grantsCurrencies) << id;
            EXPECT_EQ(product.IsOffered(), kind.offered) << id;
        }
        const StoreProductCategory category = product.Category();
        if (category == StoreProductCategory::Landmark) {
            EXPECT_TRUE(product.LandmarkName()) << id;
        }
        if (category == StoreProductCategory::Cranes || category == StoreProductCategory::CraneOffer) {
            // Compares just the first character after the last dot, so this holds for crane counts
            // of one digit.
            EXPECT_EQ(id.substr(id.find_last_of('.') + 1, 1), std::to_string(product.CraneCount())) << id;
        }
        if (category == StoreProductCategory::Chest || category == StoreProductCategory::CraneOffer ||
            category == StoreProductCategory::FlyingStartDeal) {
            EXPECT_FALSE(product.GameProductName().empty()) << id;
        }
        // A sale twin doubles its pack at the same price; a one-time chest offer sells its chest.
        if (sale || oto) {
            // Cuts ".sale" (5 characters) or ".oto" (4): "kor5.pp4.gold.50.sale" becomes
            // "kor5.pp4.gold.50".
            const std::string base = id.substr(0, id.size() - (sale ? 5 : 4));
            // Must stop the test: operator[] on an absent key would insert a null pointer,
            // dereferenced next.
            ASSERT_TRUE(byIdentifier.count(base)) << id;
            const QuenStoreProduct& twin = *byIdentifier[base];
            EXPECT_EQ(product.Category(), sale ? StoreProductCategory::ShopSale : StoreProductCategory::ChestOTO) << id;
            EXPECT_EQ(product.CompareTo(StoreProduct(twin.Serialize())), 0) << id;
            if (sale) {
                // For a pack of 50 gold, the sale twin must grant 100.
                EXPECT_EQ(product.Currencies(), twin.Currencies() + twin.Currencies()) << id;
            } else {
                EXPECT_EQ(product.GameProductName(), twin.GameProductName()) << id;
            }
        }
    }
    // Walks the expected kinds, not the counted ones, so a kind with no shipped product reads as 0
    // and fails.
    for (const Kind& kind : kinds) EXPECT_EQ(counted[kind.prefix], kind.count) << kind.prefix;
}

}  // namespace
}  // namespace kor
