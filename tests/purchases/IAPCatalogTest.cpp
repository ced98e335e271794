// The product catalogue: filled from the default price points at every start and kept in the
// purchase root of the save, so that a restart keeps every product it ever knew.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "purchases/IAPCatalog.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {
namespace {

using Catalog = IAPCatalog<QuenStoreProduct>;

// Each test has a temporary content folder for the price-points text and a temporary save folder
// for the storage. Restart drops the catalogue and loads storage from the same save again,
// ShipPricePoints replaces the text, and Open builds a catalogue from both. The text has to be in
// place before Open, because the catalogue reads it while it is being built.
class IAPCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetContentRoot(_content.Path());
        Restart();
    }
    void TearDown() override {
        // The trusted clock's server request ends with the test, not at process exit.
        AntiCheatDateTime::ResetForTesting();
        // Storage and content root are global, while the two folders are members that outlive
        // TearDown, so both globals are pointed elsewhere while the folders still exist.
        StorageController::Initialize(std::nullopt);
        engine::Resources::SetContentRoot({});
    }

    // The game closed and started again on the same save.
    void Restart() {
        // The catalogue goes first, so none built on the old storage is alive when storage is
        // initialised again. On the call from SetUp the pointer is still null and reset does
        // nothing.
        _catalog.reset();
        StorageController::Initialize(_save / "Storage");
    }
    void ShipPricePoints(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is
        // complete on disk before Open runs. Opening it truncates the file, so a second text
        // replaces the first instead of adding to it.
        std::ofstream(_content / "defaultpricepoints-android.txt", std::ios::binary) << text;
    }
    // The reference stays valid until the next Open or Restart, which destroys the catalogue
    // behind it; tests therefore take a new one after each restart.
    Catalog& Open() {
        _catalog = std::make_unique<Catalog>(
            [](const StorageDictionary& metadata) { return std::make_unique<QuenStoreProduct>(metadata); });
        return *_catalog;
    }
    static std::vector<std::string> Identifiers(const std::vector<QuenStoreProduct*>& products) {
        std::vector<std::string> identifiers;
        for (const QuenStoreProduct* product : products) identifiers.push_back(product->Identifier());
        return identifiers;
    }
    // Accepts every product, so the second argument of GetProducts alone decides whether
    // unavailable ones are listed.
    static bool Any(const QuenStoreProduct&) { return true; }

    testing::TempFolder _content;
    testing::TempFolder _save;
    std::unique_ptr<Catalog> _catalog;
};

const char* const FirstRelease =
    "version = 1\n"
    "g.name = gold.big\ng.dollar = 2.99\ng.available = True\ng.game_category = shop\ng.gold_value = 200\n"
    "c.name = cash.small\nc.dollar = 0.99\nc.available = True\nc.game_category = shop\nc.cash_value = 10\n"
    "o.name = gold.old\no.dollar = 0.99\no.available = True\no.game_category = shop\no.gold_value = 50\n";

TEST_F(IAPCatalogTest, ARestartKeepsProductsTheCurrentTextNoLongerLists) {
    ShipPricePoints(FirstRelease);
    Catalog& first = Open();
    EXPECT_EQ(Identifiers(first.AvailableProducts()), (std::vector<std::string>{"gold.big", "cash.small", "gold.old"}));
    // AvailableProducts keeps the order of the text, while GetProducts sorts: the two products at
    // 0.99 come before the one at 2.99, and between those two cash goes before gold.
    EXPECT_EQ(Identifiers(first.GetProducts(Any, false)), (std::vector<std::string>{"cash.small", "gold.old", "gold.big"}));
    EXPECT_EQ(first.DefaultPricePointsVersion(), 1);

    Restart();
    // The second text drops gold.old and changes gold.big from 2.99 and 200 gold to 1.99 and 250
    // gold.
    ShipPricePoints("version = 2\n"
                    "g.name = gold.big\ng.dollar = 1.99\ng.available = True\ng.game_category = shop\n"
                    "g.gold_value = 250\n"
                    "c.name = cash.small\nc.dollar = 0.99\nc.available = True\nc.game_category = shop\n"
                    "c.cash_value = 10\n");
    Catalog& second = Open();
    EXPECT_EQ(second.DefaultPricePointsVersion(), 2);
    EXPECT_EQ(Identifiers(second.AvailableProducts()), (std::vector<std::string>{"gold.big", "cash.small"}));
    QuenStoreProduct* old = second.FindProduct("gold.old");
    ASSERT_NE(old, nullptr);
    // The product comes back from the save with its 50 gold, but it can no longer be bought
    // because the current text does not list it.
    EXPECT_FALSE(old->Available());
    EXPECT_EQ(old->Currencies(), Currencies::Parse("Gold,50"));
    EXPECT_EQ(Identifiers(second.GetProducts(Any, true)), (std::vector<std::string>{"cash.small", "gold.old", "gold.big"}));
    // With false the search skips unavailable products, whereas the lookup by identifier above
    // finds them.
    EXPECT_EQ(second.FindProduct([](const QuenStoreProduct& p) { return p.Identifier() == "gold.old"; }, false), nullptr);
    EXPECT_EQ(second.FindProduct("gold.big")->Currencies(), Currencies::Parse("Gold,250"));

    // A text that cannot be used (its first product has no custom property) changes nothing.
    Restart();
    ShipPricePoints("version = 3\nx.name = gold.big\nx.dollar = 9.99\nx.available = True\n");
    {
        // The recorder has to exist before Open, since the warning is logged while the catalogue
        // is built.
        testing::LogRecorder log;
        Catalog& third = Open();
        EXPECT_EQ(log.Count(engine::LogType::Warning, "Invalid default pricepoints. - Not using them."), 1);
        EXPECT_EQ(Identifiers(third.AvailableProducts()), (std::vector<std::string>{"gold.big", "cash.small"}));
        // The price is still the 1.99 saved from the second text, not the 9.99 of the rejected
        // one.
        EXPECT_EQ(third.FindProduct("gold.big")->FormattedPrice(), "$ 1.99");
    }

    // Without the text the saved products stay too, and the version read is none.
    Restart();
    std::filesystem::remove(_content / "defaultpricepoints-android.txt");
    testing::LogRecorder log;
    Catalog& fourth = Open();
    EXPECT_EQ(log.Count(engine::LogType::Error, "Unable to open TextAsset defaultpricepoints-android."), 1);
    EXPECT_EQ(fourth.DefaultPricePointsVersion(), -1);
    EXPECT_EQ(fourth.GetProducts(Any, true).size(), 3u);
}

TEST_F(IAPCatalogTest, UpdatesKeepEachProductsIdentity) {
    ShipPricePoints(FirstRelease);
    Restart();
    Catalog& catalog = Open();
    QuenStoreProduct* gold = catalog.FindProduct("gold.big");
    ASSERT_NE(gold, nullptr);
    // A second entry for the same identifier updates the same product; what it lacks falls back to
    // its default.
    std::int32_t version = 0;
    catalog.UpdateProducts(Catalog::ParsePricePoints("a.name = gold.big\na.dollar = 0.49\n", version));
    // The pointer itself must stay the same, so code holding a product across an update keeps
    // seeing current values.
    EXPECT_EQ(catalog.FindProduct("gold.big"), gold);
    EXPECT_FALSE(gold->Available());
    EXPECT_EQ(gold->Category(), StoreProductCategory::Unknown);
    EXPECT_EQ(gold->Currencies().KeyCount(), 0);
    // The update lists gold.big alone and without availability, so the other two products stop
    // being available as well, though all three remain known.
    EXPECT_TRUE(catalog.AvailableProducts().empty());
    EXPECT_EQ(catalog.GetProducts(Any, true).size(), 3u);
    EXPECT_EQ(catalog.FindProduct("nothing.like.it"), nullptr);
}

TEST_F(IAPCatalogTest, FetchedPricePointsAgeOutAfterADay) {
    ShipPricePoints(FirstRelease);
    Restart();
    Catalog& catalog = Open();
    // Loading the default text does not count as a fetch, so a new catalogue starts out as
    // outdated.
    EXPECT_TRUE(catalog.AreCachedPricePointsOutDated());
    std::int32_t version = 0;
    catalog.UpdateRemoteProducts(Catalog::ParsePricePoints(FirstRelease, version));
    EXPECT_FALSE(catalog.AreCachedPricePointsOutDated());
    // Values set through this dictionary reach the catalogue, which looks at the stored time and
    // version again on each query.
    StorageDictionary stored = StorageController::PurchaseRoot().GetStorageDict(Catalog::StorageKey);
    stored.Set(Catalog::CacheDateTimeKey, AntiCheatDateTime::UtcNow() - TimeSpan::FromHours(25));
    EXPECT_TRUE(catalog.AreCachedPricePointsOutDated());
    stored.Set(Catalog::CacheDateTimeKey, AntiCheatDateTime::UtcNow() - TimeSpan::FromHours(23));
    EXPECT_FALSE(catalog.AreCachedPricePointsOutDated());
    // The stored time is still 23 hours old here, so the differing game version alone makes the
    // prices outdated.
    stored.Set(Catalog::GameVersionKey, std::string("1.0.0"));
    EXPECT_TRUE(catalog.AreCachedPricePointsOutDated());
}

}  // namespace
}  // namespace kor
