// The key deals: which buildings can be offered and how, their key prices, the set's rotation on the
// trusted clock and its refresh for gold, buying a deal into the warehouse, and the stored set.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/platform/Random.h"
#include "events/offers/KeyDealsManager.h"
#include "events/offers/OffersTestSupport.h"
#include "foundation/config/MultiplierType.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor::testing {
namespace {

// Returns the property lines of a one-tile building on grass. `extra` is appended as it stands, so
// it needs full key names and its own line ends.
std::string Residential(const std::string& name, const std::string& cost, const std::string& extra) {
    return name + ".type=residential\n" + name + ".blocksX=1\n" + name + ".blocksY=1\n" + name +
           ".surface=Grass\n" + name + ".constructionCost=" + cost + "\n" + name + ".people=[2]\n" + extra;
}

// Lookahead 3 levels for cash buildings and 2 for gold ones; sets of 3 deals living 600 s.
const std::string DealsConfig =
    "keyDeals.type=keyDeals\nkeyDeals.refreshTimeSeconds=600\nkeyDeals.amount=3\n"
    "keyDeals.maxLevelsHigherCashBuilding=3\nkeyDeals.maxLevelsHigherGoldBuilding=2\n" +
    Residential("cash", "Cash,100",
                "cash.constructionCostKeysSilver=10\ncash.constructionCostKeysGold=5\ncash.unlocks=[1]\ncash.goldCostAtMax=7\n") +
    Residential("cashEdge", "Cash,100",
                "cashEdge.constructionCostKeysSilver=10\ncashEdge.constructionCostKeysGold=15\ncashEdge.unlocks=[4]\n") +
    Residential("cashFar", "Cash,100",
                "cashFar.constructionCostKeysSilver=10\ncashFar.constructionCostKeysGold=5\ncashFar.unlocks=[5]\n") +
    Residential("cashNoSilver", "Cash,100", "cashNoSilver.constructionCostKeysGold=5\n") +
    Residential("gold", "Gold,20", "gold.constructionCostKeysGold=8\n") +
    Residential("goldEdge", "Gold,20", "goldEdge.constructionCostKeysGold=8\ngoldEdge.unlocks=[3]\n") +
    Residential("goldFar", "Gold,20", "goldFar.constructionCostKeysGold=8\ngoldFar.unlocks=[4]\n") +
    Residential("goldNoKeys", "Gold,20", "") +
    "hut.type=residential\nhut.blocksX=1\nhut.blocksY=1\nhut.surface=Beach\nhut.constructionCost=Cash,10\n"
    "hut.constructionCostKeysSilver=3\nhut.constructionCostKeysGold=3\nhut.people=[1]\n"
    "statue.type=landmark\nstatue.blocksX=1\nstatue.blocksY=1\nstatue.surface=Grass\nstatue.constructionCost=Gold,50\n"
    "statue.constructionCostKeysGold=9\nstatue.constructionCostKeysSilver=9\nstatue.boostPercentage=[10]\n"
    "statue.boostTiles=[1]\n";

// The manager draws and stores the set of deals, while each deal works out its type and price from
// the game state, multipliers and warehouse it is given. Tests hold deals by pointer or reference,
// and these die with the manager that owns them.
class KeyDealsTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        // A fixed seed, set before a manager draws its first set, makes the chosen deals and
        // factors the same in every run. Tests still avoid relying on which deals come out.
        engine::Random::InitState(7);
        UseBuildings(DealsConfig);
    }
    void TearDown() override {
        // The manager refers to the state, warehouse and runner of the base fixture, so it goes
        // first.
        _manager.reset();
        OffersTest::TearDown();
    }

    KeyDealsManager& StartManager() {
        // Ends the old manager before the new one reads the same storage. What is to be kept has
        // to be serialized before, and references to the old manager or its deals must not be used
        // afterwards.
        _manager.reset();
        _manager = std::make_unique<KeyDealsManager>(Storage(), State(), Stats(), GameMultipliers(), Warehouse(), Runner(),
                                                     Config().KeyDealsProperties(), Config().AllBuildingProperties());
        return *_manager;
    }
    // Asks the game root each time instead of keeping the dictionary, so after a restart it is the
    // new root's.
    static StorageDictionary Storage() { return StorageController::GameRoot().GetStorageDict("KeyDealsManager"); }

    const BuildingProperties& Building(std::string_view name) {
        for (const BuildingProperties* building : Config().AllBuildingProperties())
            if (building->BaseKey() == name) return *building;
        // A name that is not in the current configuration fails the test here, as there is no
        // building to refer to.
        throw std::runtime_error("no building");
    }
    // Needs a started manager; before StartManager the pointer in here is null.
    KeyDeal::Collaborators Collaborators() {
        return {.manager = _manager.get(), .gameStats = &Stats(), .gameState = &State(),
                .multipliers = &GameMultipliers(), .warehouse = &Warehouse()};
    }
    // A deal as the save holds it, with the given factor (none: the key absent).
    KeyDeal StoredDeal(const std::string& name, std::optional<Decimal> multiplier) {
        StorageDictionary stored;
        stored.Set(KeyDeal::BuildingNameKey, name);
        // Left out rather than stored as zero, so that the deal's own handling of a missing factor
        // is tested.
        if (multiplier) stored.Set(KeyDeal::PriceMultiplierKey, *multiplier);
        return KeyDeal(stored, Config().AllBuildingProperties(), Collaborators());
    }
    void GiveKeys(int silver, int gold) {
        State().GiveCurrencies(Currencies{Currency("SilverKey", Decimal(silver)), Currency("GoldKey", Decimal(gold))},
                               CurrenciesEarnedReason::CheatMenu);
    }

    std::unique_ptr<KeyDealsManager> _manager;
};

// A cash building needs a price in both kinds of keys, while a gold one needs just gold keys. That
// is why cashNoSilver and goldNoKeys are invalid and gold, with no silver price, is not.
TEST_F(KeyDealsTest, DealTypesFollowLevelLookAheadKeyCostsSurfaceAndLandmarks) {
    StartManager();
    using T = KeyDeal::KeyDealType;
    struct Case {
        const char* building;
        int level;
        T type;
    };
    // In rising level order: the player never goes down.
    const Case cases[] = {
        {"cash", 1, T::CashUnlocked},      {"cashEdge", 1, T::CashLocked},    {"cashFar", 1, T::Invalid},
        {"cashNoSilver", 1, T::Invalid},   {"gold", 1, T::GoldUnlocked},      {"goldEdge", 1, T::GoldLocked},
        {"goldFar", 1, T::Invalid},        {"goldNoKeys", 1, T::Invalid},     {"cashFar", 2, T::CashLocked},
        {"goldFar", 2, T::GoldLocked},     {"cashEdge", 4, T::CashUnlocked},  {"hut", 5, T::Invalid},
        {"statue", 5, T::Invalid},
    };
    // The look-ahead is inclusive. At level 1 cash buildings reach 1 + 3 = 4, so cashEdge (4) is
    // locked and cashFar (5) invalid; at level 2 the limit is 5 and cashFar comes in. Gold reaches
    // 1 + 2 = 3, then 4, which does the same for goldEdge and goldFar.
    for (const Case& c : cases) {
        ReachLevel(c.level);
        // hut and statue have both key prices and are asked for at level 5, so what rules them out
        // is the beach surface of one and the landmark type of the other.
        EXPECT_EQ(KeyDeal::DetermineKeyDealType(*_manager, Stats(), State(), &Building(c.building)), c.type)
            << c.building << " at level " << c.level;
    }
    // No building at all is an invalid deal, not an error.
    EXPECT_EQ(KeyDeal::DetermineKeyDealType(*_manager, Stats(), State(), nullptr), T::Invalid);
}

TEST_F(KeyDealsTest, KeyPricesRoundHalvesToEvenAndNeverDropBelowOneKey) {
    StartManager();
    struct Case {
        const char* building;
        std::optional<const char*> multiplier;
        const char* serverFactor;
        const char* currency;
        int price;
    };
    // The price is key cost x deal factor x server factor, rounded, with one key as the least.
    // 13.5 to 14 would also fit rounding halves up; the 4.5 after the loop is what tells the two
    // apart.
    const Case cases[] = {
        {"gold", "0.9", "1", "GoldKey", 7},          // 8 x 0.9 = 7.2
        {"cashEdge", "0.9", "1", "GoldKey", 14},     // locked: gold keys, 15 x 0.9 = 13.5
        {"cash", "0.9", "1", "SilverKey", 9},        // unlocked cash: silver keys
        {"cash", "0.1", "1", "SilverKey", 1},        // 10 x 0.1 = 1
        {"gold", "0.75", "0.1", "GoldKey", 1},       // 8 x 0.75 x 0.1 = 0.6 rounds to 1
        {"gold", "0.5", "0.1", "GoldKey", 1},        // 0.4 would be free
        {"gold", std::nullopt, "1", "GoldKey", 1},   // a stored deal without its factor
    };
    for (const Case& c : cases) {
        // Both key kinds get the same server factor, so a case need not say which of them its
        // price uses.
        GameMultipliers().HandlePullResponse(std::map<std::string, std::string>{
            {std::string(ServerKeyOf(MultiplierType::KeyDealGoldKeyCost)), c.serverFactor},
            {std::string(ServerKeyOf(MultiplierType::KeyDealSilverKeyCost)), c.serverFactor}});
        // An empty factor stays empty, and StoredDeal then leaves out the key. The expected price
        // of 1 instead of 8 shows that a missing factor does not count as 1.
        const std::optional<Decimal> factor = c.multiplier ? std::optional(D(*c.multiplier)) : std::nullopt;
        const KeyDeal deal = StoredDeal(c.building, factor);
        EXPECT_EQ(deal.Price(), Currency(c.currency, Decimal(c.price))) << c.building << " " << c.serverFactor;
    }
    // 5 gold keys at 0.9: 4.5 goes to the even neighbour.
    GameMultipliers().HandlePullResponse(std::map<std::string, std::string>{
        {std::string(ServerKeyOf(MultiplierType::KeyDealSilverKeyCost)), "1"},
        {std::string(ServerKeyOf(MultiplierType::KeyDealGoldKeyCost)), "1"}});
    // Asks for the gold key price directly, because Price() of this unlocked cash building would
    // be in silver keys.
    EXPECT_EQ(StoredDeal("cash", D("0.9")).GoldKeyPrice(), Currency("GoldKey", Decimal(4)));
}

TEST_F(KeyDealsTest, ACashBuildingWhosePriceTurnedIntoGoldIsPricedInGoldKeys) {
    StartManager();
    // One deal is used throughout. Its price has to follow the warehouse, so it cannot be worked
    // out once and kept.
    const KeyDeal deal = StoredDeal("cash", D("1"));
    EXPECT_EQ(deal.Price(), Currency("SilverKey", Decimal(10)));
    // The one unlocked cash copy is owned: the next one costs gold.
    Warehouse().SaveBuilding(Building("cash"), 0, true, true, WarehouseSource::CheatMenu);
    // The building allows one copy at level 1, and a copy in the warehouse counts as owned.
    ASSERT_TRUE(deal.BuildingConstructionCost().IsMatchingName("Gold"));
    // The type stays that of a cash building, so the type alone does not decide which keys are
    // asked for; the current construction cost does too.
    EXPECT_EQ(deal.Type(), KeyDeal::KeyDealType::CashUnlocked);
    EXPECT_EQ(deal.Price(), Currency("GoldKey", Decimal(5)));
}

TEST_F(KeyDealsTest, ASetHoldsDistinctOfferableBuildingsAndRotatesOnTheTrustedClock) {
    KeyDealsManager& manager = StartManager();
    // At level 1: cash, cashEdge, gold, goldEdge can be offered; 3 of them are.
    const std::set<std::string> offerable{"cash", "cashEdge", "gold", "goldEdge"};
    std::set<std::string> names;
    for (KeyDeal* deal : manager.KeyDeals()) {
        EXPECT_TRUE(offerable.contains(deal->GetBuildingProperties()->BaseKey()));
        names.insert(deal->GetBuildingProperties()->BaseKey());
    }
    // A set drops repeated names, so three entries mean three different buildings.
    EXPECT_EQ(names.size(), 3u);
    const DateTime end = manager.NextUpdateTime();
    EXPECT_EQ(end, AntiCheatDateTime::UtcNow().AddSeconds(600));

    int changes = 0;
    manager.OnKeyDealsChangedEvent += [&](const std::vector<KeyDeal*>&) { ++changes; };
    // Frames of one second: 599 s stop just before the end, and the two after them go past it to
    // 601 s.
    Harness().Step(599, 1.0f);
    EXPECT_EQ(changes, 0);
    Harness().Step(2, 1.0f);
    EXPECT_EQ(changes, 1);
    // The next period joins on to the old one without a gap.
    EXPECT_EQ(manager.NextUpdateTime(), end.AddSeconds(600));
    EXPECT_EQ(manager.KeyDeals().size(), 3u);
}

TEST_F(KeyDealsTest, TooFewOfferableBuildingsGiveAShortSetThatIsReplacedAtTheNextLoad) {
    // One offerable building for an amount of 3. The refresh time is not given either, so its
    // default of 7200 s applies.
    UseBuildings("keyDeals.type=keyDeals\nkeyDeals.amount=3\n" +
                 Residential("cash", "Cash,100", "cash.constructionCostKeysSilver=10\ncash.constructionCostKeysGold=5\n"));
    KeyDealsManager& manager = StartManager();
    ASSERT_EQ(manager.KeyDeals().size(), 1u);
    // Copied, since the deal is destroyed with its manager.
    const Decimal factor = manager.KeyDeals()[0]->PriceMultiplier();
    manager.Serialize();
    // Moves the clock on, so that a kept end and a new one would differ by 10 s.
    Harness().Step(10, 1.0f);
    // The end is still ahead, but the stored set is short: a new one with a new end.
    StartManager();
    // Read through _manager, because the reference from the first start is no longer valid.
    EXPECT_EQ(_manager->NextUpdateTime(), AntiCheatDateTime::UtcNow().AddSeconds(7200));
    ASSERT_EQ(_manager->KeyDeals().size(), 1u);
    // With a single building to choose from, the newly drawn factor is what shows that the deal
    // was replaced.
    EXPECT_NE(_manager->KeyDeals()[0]->PriceMultiplier(), factor);
}

TEST_F(KeyDealsTest, AFullStoredSetWithTimeLeftIsKeptBoughtDealsIncluded) {
    KeyDealsManager& manager = StartManager();
    // Plenty of both kinds, because the draw decides which keys the deal costs.
    GiveKeys(100, 100);
    // Taken from the middle, so the checks after loading also show that the order of the deals is
    // kept.
    KeyDeal* bought = manager.KeyDeals()[1];
    ASSERT_TRUE(manager.BuyKeyDeal(*bought));
    // Name and end are copied before the restart, which destroys the bought deal.
    const std::string name = bought->GetBuildingProperties()->BaseKey();
    const DateTime end = manager.NextUpdateTime();
    manager.Serialize();
    StartManager();
    EXPECT_EQ(_manager->NextUpdateTime(), end);
    ASSERT_EQ(_manager->KeyDeals().size(), 3u);
    EXPECT_EQ(_manager->KeyDeals()[1]->GetBuildingProperties()->BaseKey(), name);
    // A bought deal keeps its place in the set until the next rotation instead of being filled up
    // with a new one.
    EXPECT_TRUE(_manager->KeyDeals()[1]->Purchased());
    EXPECT_FALSE(_manager->KeyDeals()[0]->Purchased());
    // After a long absence the set is replaced once at load.
    _manager->Serialize();
    // Has to go before RestartAt, which replaces the state it was built on.
    _manager.reset();
    RestartAt(end.AddSeconds(3600));
    StartManager();
    // The new period starts at the load. The 3600 s away are six periods of 600 s, but they are
    // not made up for one by one.
    EXPECT_EQ(_manager->NextUpdateTime(), end.AddSeconds(3600 + 600));
    for (KeyDeal* deal : _manager->KeyDeals()) EXPECT_FALSE(deal->Purchased());
}

TEST_F(KeyDealsTest, BuyingADealPaysKeysStoresTheBuildingAndRefusesASecondPurchase) {
    KeyDealsManager& manager = StartManager();
    GiveKeys(100, 100);
    KeyDeal& deal = *manager.KeyDeals()[0];
    // Price and balance are taken before buying. The currency differs from deal to deal, so the
    // test looks it up by the price's name.
    const Currency price = deal.Price();
    int changes = 0;
    manager.OnKeyDealsChangedEvent += [&](const std::vector<KeyDeal*>&) { ++changes; };
    const Decimal before = State().Balance().GetValue(price.Name());

    ASSERT_TRUE(manager.BuyKeyDeal(deal));
    EXPECT_TRUE(deal.Purchased());
    // One purchase raises the event once, so listeners are not called separately for the payment
    // and the building.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(State().Balance().GetValue(price.Name()), before - price.Value());
    ASSERT_EQ(Warehouse().NewBuildings().size(), 1u);
    EXPECT_EQ(Warehouse().NewBuildings()[0].Name(), deal.GetBuildingProperties()->BaseKey());
    EXPECT_EQ(CountEvents("key_deal_purchased"), 1u);

    // There are still enough keys for a second one, so it is the purchased mark that refuses it.
    // Nothing is paid and no second building is stored.
    EXPECT_FALSE(manager.BuyKeyDeal(deal));
    EXPECT_EQ(State().Balance().GetValue(price.Name()), before - price.Value());
    EXPECT_EQ(Warehouse().NewBuildings().size(), 1u);
}

TEST_F(KeyDealsTest, MissingKeysBuyNothing) {
    KeyDealsManager& manager = StartManager();
    KeyDeal& deal = *manager.KeyDeals()[0];
    // The test gives no keys, so the purchase has to fail before the deal is marked or a building
    // stored.
    EXPECT_FALSE(manager.BuyKeyDeal(deal));
    EXPECT_FALSE(deal.Purchased());
    EXPECT_TRUE(Warehouse().NewBuildings().empty());
    // Missing keys open no popup, unlike missing gold for a refresh.
    EXPECT_FALSE(Popups().IsShowingPopup());
}

TEST_F(KeyDealsTest, ARefreshCostsOneGoldAndStartsAFullNewPeriod) {
    KeyDealsManager& manager = StartManager();
    // With 100 s gone, a refresh that kept the old end would leave 500 s instead of the 600
    // checked below.
    Harness().Step(100, 1.0f);
    const Decimal gold = State().Balance().GetValue("Gold");
    manager.BuyKeyDealsRefresh();
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold - Decimal(1));
    EXPECT_EQ(manager.NextUpdateTime(), AntiCheatDateTime::UtcNow().AddSeconds(600));
}

TEST_F(KeyDealsTest, ARefreshWithoutGoldWaitsForTheMoreGoldPopupToComplete) {
    KeyDealsManager& manager = StartManager();
    // Spends exactly what is there, which leaves no gold for the refresh.
    State().SpendCurrencies(Currency::GoldCurrency(State().Balance().GetValue("Gold")), CurrenciesSpentReason::CheatMenu);
    const DateTime end = manager.NextUpdateTime();
    // Holds pointers, so the comparison below asks for the very same deal objects and not just
    // equal ones.
    const std::vector<KeyDeal*> before = manager.KeyDeals();

    manager.BuyKeyDealsRefresh();
    // A popup that is on top but not yet showing is accepted as well.
    ASSERT_TRUE(Popups().IsShowingPopup() || Popups().TopPopup() != nullptr);
    // Asking for the refresh changes nothing by itself: the end and the deals stay as they are
    // while the popup is open.
    EXPECT_EQ(manager.NextUpdateTime(), end);
    EXPECT_EQ(manager.KeyDeals(), before);
}

TEST_F(KeyDealsTest, TheLevelUpPopupsCloseRecomputesTheDealTypes) {
    KeyDealsManager& manager = StartManager();
    // Three of the four offerable buildings: at least one locked one (cashEdge or goldEdge) is in.
    int locked = 0;
    // Each comparison adds 1 for a locked deal. Just cash and gold are unlocked at level 1, so
    // three deals cannot do without a locked one.
    for (KeyDeal* deal : manager.KeyDeals())
        locked += deal->Type() == KeyDeal::KeyDealType::CashLocked || deal->Type() == KeyDeal::KeyDealType::GoldLocked;
    ASSERT_GE(locked, 1);
    int changes = 0;
    manager.OnKeyDealsChangedEvent += [&](const std::vector<KeyDeal*>&) { ++changes; };
    // Level 4 unlocks both cashEdge (4) and goldEdge (3), so no deal of the set can stay locked.
    ReachLevel(4);
    EXPECT_EQ(changes, 0);  // only when the level-up popup has closed
    // Stands for the closing of the level-up popup, which is what the manager waits for.
    State().VisuallyLevelledUp(4);
    EXPECT_EQ(changes, 1);
    for (KeyDeal* deal : manager.KeyDeals()) {
        EXPECT_TRUE(deal->Type() == KeyDeal::KeyDealType::CashUnlocked || deal->Type() == KeyDeal::KeyDealType::GoldUnlocked);
        // The draw may have left cashEdge out, so its price is checked just when it is in the set.
        if (deal->GetBuildingProperties()->BaseKey() == "cashEdge") {
            EXPECT_EQ(deal->Price().Name(), "SilverKey");  // locked it was priced in gold keys
        }
    }
}

}  // namespace
}  // namespace kor::testing
