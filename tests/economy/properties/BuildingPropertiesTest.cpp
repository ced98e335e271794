// The building property classes: prices growing with the copies owned (cash while unlocked copies
// remain, then gold, with the penalty per gold-bought copy), unlocks by level, the build limit, the
// instant price, the derived flags and each kind's keys and popup rows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "buildings/BuildingWarehouseManager.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "currency/GoldCostUtility.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "localization/Localization.h"

namespace kor::testing {
namespace {

// Several entries leave keys out on purpose: kiosk has no unlocks, noPrice no cost, hut no
// gridPositionY. The lists of hut differ in length to show which one sets the maximum level.
// Changing a value here shifts the expected results in several tests.
constexpr std::string_view BuildingConfig =
    "farm.type=commercial\nfarm.constructionCost=Cash,1000\nfarm.goldCostAtMax=20\nfarm.unlocks=[1,5,10]\n"
    "farm.constructionDurationSeconds=3600\nfarm.constructionInstantGold=3\n"
    "farm.profitCash=[50,80]\nfarm.profitXP=4\nfarm.jobs=[5,8]\n"
    "goldShop.type=commercial\ngoldShop.constructionCost=Gold,10\ngoldShop.unlocks=[2]\ngoldShop.conversionMultiplier=1.5\n"
    "kiosk.type=commercial\nkiosk.constructionCost=Cash,300\nkiosk.constructionInstantGold=200\n"
    "statue.type=decoration\nstatue.constructionCost=Cash,50\nstatue.unlocks=[8]\n"
    "hut.type=residential\nhut.gridPositionX=4\nhut.surface=Water\nhut.checkForRoad=true\n"
    "hut.upgradeCash=[100,200,300]\nhut.upgradeInstantGold=[5]\nhut.rewardSilverKeys=[1,2]\nhut.people=[3,5,8,12]\n"
    "hall.type=community\nhall.gridPositionX=0\nhall.gridPositionY=0\nhall.surface=Grass\n"
    "tower.type=landmark\ntower.boostPercentage=[10,20]\ntower.boostTiles=[3,4]\n"
    "noPrice.type=residential\nnoPrice.unlocks=[1]\n"
    "allDailyQuestsQuest.type=dailyQuest\n";

class BuildingPropertiesTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        std::vector<std::pair<int, std::string>> levels;
        // Twelve levels, 100 experience apart and starting at 0, so level n begins at (n - 1) *
        // 100. ReachLevel relies on this spacing.
        for (int i = 0; i < 12; ++i) levels.emplace_back(i * 100, "");
        // Must come before StartGame, which builds the state from this configuration.
        UseConfig(GameStateConfig::Levels(levels));
        StartGame();
        _properties = std::make_unique<Properties>(ConfigurationText{BuildingConfig}, OrderedStringDictionary());
    }
    void TearDown() override {
        // The warehouse was built on the state and the properties, so it goes before both.
        _warehouse.reset();
        _properties.reset();
        GameStatsTest::TearDown();
    }

    // Expects a player without experience, since the amount is added to what is there: level 6
    // earns 500. The assertion catches a second call that overshoots. It leaves only this helper,
    // not the calling test.
    void ReachLevel(std::int32_t level) {
        State().EarnCurrencies(Currencies("XP", Decimal((level - 1) * 100)), CurrenciesEarnedReason::CheatMenu,
                               FlyingCurrenciesData(nullptr, 1));
        ASSERT_EQ(State().Level(), level);
    }
    // Copies on the islands: cash ones and ones bought for gold.
    void OnIslands(const char* name, int cash, int gold) {
        // A cash copy is counted twice, as a building and as a cash building. Gold copies are
        // therefore the total less the cash ones, and the second loop adds only to the total.
        for (int i = 0; i < cash; ++i) {
            Stats().AddBuilding(name);
            Stats().AddCashBuilding(name);
        }
        for (int i = 0; i < gold; ++i) Stats().AddBuilding(name);
    }
    // The warehouse with these stored copies.
    BuildingWarehouseManager& Warehouse(std::vector<StoredBuilding> stored = {}) {
        const StorageDictionary storage = StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager");
        // Written before the manager is constructed, so it finds these copies as if loading them
        // from a save.
        storage.Set(BuildingWarehouseManager::StoredBuildingsKey, stored);
        _tiles = std::make_unique<PropertiesTileConfiguration>(*_properties);
        _warehouse = std::make_unique<BuildingWarehouseManager>(storage, State(), *_tiles,
                                                                _properties->BuildingWarehouseProperties(), Popups());
        return *_warehouse;
    }
    const BuildingProperties& Building(const char* name) { return *_properties->GetProperties<BuildingProperties>(name); }
    // Warehouse() must have been called in the test before this, even without copies: the pointer
    // is null until then.
    Currency Price(const char* name) { return Building(name).GetConstructionCost(State(), Stats(), *_warehouse); }

    std::unique_ptr<Properties> _properties;
    std::unique_ptr<PropertiesTileConfiguration> _tiles;
    std::unique_ptr<BuildingWarehouseManager> _warehouse;
};

// The copies are split by place and by how they were paid for, because both places count towards
// the price while only gold copies add the penalty.
struct PriceCase {
    const char* what;
    int cashOnIslands, goldOnIslands, cashInWarehouse, goldInWarehouse;
    Currency expected;
};

TEST_F(BuildingPropertiesTest, ACashBuildingTurnsToGoldOnceItsUnlockedCopiesAreOwned) {
    // Unlock levels 1, 5 and 10 at level 6: two cash copies are available.
    const std::vector<PriceCase> cases = {
        {"no copy", 0, 0, 0, 0, Currency::CashCurrency(Decimal(1000))},
        {"one cash copy on an island", 1, 0, 0, 0, Currency::CashCurrency(Decimal(1000))},
        {"two cash copies, one in the warehouse", 1, 0, 1, 0, Currency::GoldCurrency(Decimal(20))},
        {"and one bought for gold", 1, 1, 1, 0, Currency::GoldCurrency(Decimal(22))},
        {"and two more in the warehouse bought for gold", 1, 1, 1, 2, Currency::GoldCurrency(Decimal(26))},
    };
    // Done once for all rows: only the statistics are removed between them, so the level is kept.
    ReachLevel(6);
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before the restart, so each row counts its buildings from zero instead of adding
        // to the previous row.
        StorageController::GameRoot().Remove("GameStats");
        StartGame();
        OnIslands("farm", c.cashOnIslands, c.goldOnIslands);
        std::vector<StoredBuilding> stored;
        // The third argument marks a copy as paid for in cash. The next loop passes false, which
        // makes its copies count for the penalty.
        for (int i = 0; i < c.cashInWarehouse; ++i) stored.emplace_back("farm", 1, true, WarehouseSource::OnePointFive);
        for (int i = 0; i < c.goldInWarehouse; ++i) stored.emplace_back("farm", 1, false, WarehouseSource::Chest);
        Warehouse(stored);
        EXPECT_EQ(Price("farm"), c.expected);
    }
}

TEST_F(BuildingPropertiesTest, AGoldPriceGrowsByTwoPerGoldCopy) {
    ReachLevel(3);
    OnIslands("goldShop", 0, 3);
    Warehouse();
    // 10 plus 2 for each of the three gold copies. The penalty starts from the building's own gold
    // price here, not from a goldCostAtMax.
    EXPECT_EQ(Price("goldShop"), Currency::GoldCurrency(Decimal(16)));
    EXPECT_TRUE(Building("goldShop").CanBeBuilt(1, Stats(), *_warehouse));  // gold buildings are never limited
}

TEST_F(BuildingPropertiesTest, ABuildingWithoutUnlockLevelsKeepsItsPriceAndAllowsOneCopy) {
    Warehouse();
    const BuildingProperties& kiosk = Building("kiosk");
    // Without an unlock list the building is open even at level 0, and the number of copies stays
    // at one whatever the level.
    EXPECT_TRUE(kiosk.IsUnlocked(0));
    EXPECT_EQ(kiosk.GetTotalUnlockedCount(50), 1);
    EXPECT_TRUE(kiosk.CanBeBuilt(1, Stats(), *_warehouse));
    OnIslands("kiosk", 3, 2);
    // Five copies are owned, two of them for gold, and still neither the switch to gold nor the
    // penalty applies.
    EXPECT_EQ(Price("kiosk"), Currency::CashCurrency(Decimal(300)));
    EXPECT_FALSE(kiosk.CanBeBuilt(1, Stats(), *_warehouse));

    // Clears the island copies, so the stored one alone must use up the single allowed copy. The
    // kiosk reference stays valid because the properties are not rebuilt.
    StorageController::GameRoot().Remove("GameStats");
    StartGame();
    Warehouse({StoredBuilding("kiosk", 1, true, WarehouseSource::OnePointFive)});
    EXPECT_FALSE(kiosk.CanBeBuilt(1, Stats(), *_warehouse));  // the copy in the warehouse counts
}

TEST_F(BuildingPropertiesTest, ABuildingWithoutPriceKeepsTheInvalidCurrency) {
    Warehouse();
    OnIslands("noPrice", 4, 0);
    // Four copies exceed the single unlock, which would turn a cash building to gold. Without a
    // configured price there is nothing to turn, so no price is made up.
    EXPECT_FALSE(Price("noPrice").IsValid());
}

TEST_F(BuildingPropertiesTest, CopiesUnlockByLevel) {
    const BuildingProperties& farm = Building("farm");
    EXPECT_FALSE(farm.IsUnlocked(0));
    EXPECT_TRUE(farm.IsUnlocked(1));
    EXPECT_EQ(farm.GetNextUnlockLevel(0), 1);
    EXPECT_EQ(farm.GetNextUnlockLevel(1), 5);
    // Looks for the first level strictly above the given one: 6 gives 10, and 1 gives 5, not 1
    // again. Past the last entry the largest 32-bit integer stands for no further unlock.
    EXPECT_EQ(farm.GetNextUnlockLevel(6), 10);
    EXPECT_EQ(farm.GetNextUnlockLevel(10), 2147483647);
    EXPECT_EQ(farm.GetTotalUnlockedCount(0), 0);
    // Counts the entries at or below the level: 1 and 5 for level 6, so two copies.
    EXPECT_EQ(farm.GetTotalUnlockedCount(6), 2);
    EXPECT_EQ(farm.GetTotalUnlockedCount(99), 3);

    Warehouse({StoredBuilding("farm", 1, true, WarehouseSource::OnePointFive)});
    // Level 6 allows two copies and one is stored, so one is left. The island copy below makes it
    // 1 + 1 = 2 and closes the limit, until level 10 unlocks a third.
    EXPECT_TRUE(farm.CanBeBuilt(6, Stats(), *_warehouse));
    OnIslands("farm", 1, 0);
    EXPECT_FALSE(farm.CanBeBuilt(6, Stats(), *_warehouse));
    EXPECT_TRUE(farm.CanBeBuilt(10, Stats(), *_warehouse));
}

TEST_F(BuildingPropertiesTest, ADecorationCanAlwaysBeBuilt) {
    // With the gift that makes 41 copies at level 1, though the only unlock level is 8. Neither
    // the number nor the level stops a decoration.
    OnIslands("statue", 40, 0);
    Warehouse({StoredBuilding("statue", 1, true, WarehouseSource::Gift)});
    EXPECT_TRUE(Building("statue").CanBeBuilt(1, Stats(), *_warehouse));
}

TEST_F(BuildingPropertiesTest, TheInstantPriceAddsTheGoldOfTheConstructionTime) {
    ReachLevel(6);
    Warehouse();
    // Taken from the same utility as the price itself, so the expectations follow the game's
    // multipliers and not a fixed number.
    const Decimal time = GoldCostUtility::GetSpeedupCostGoldForSeconds(GameMultipliers(), 3600);
    const Currency cashPrice = Building("farm").GetInstantConstructionCost(State(), Stats(), *_warehouse, GameMultipliers());
    // While the building still costs cash, that cash price is left out: only the larger of the
    // time's gold and the configured 3 is charged. With a factor of 1 an hour costs 1, so the
    // price is 3.
    EXPECT_EQ(cashPrice, Currency::GoldCurrency(Decimal::Max(time, Decimal(3))));
    // Uses up both copies unlocked at level 6, so the base price turns to 20 gold and the time is
    // added on top: 21 with a factor of 1.
    OnIslands("farm", 2, 0);
    const Currency goldPrice = Building("farm").GetInstantConstructionCost(State(), Stats(), *_warehouse, GameMultipliers());
    EXPECT_EQ(goldPrice, Currency::GoldCurrency(Decimal(20) + time));
    // The configured lower bound wins over a short construction.
    EXPECT_EQ(Building("kiosk").GetInstantConstructionCost(State(), Stats(), *_warehouse, GameMultipliers()),
              Currency::GoldCurrency(Decimal(200)));
}

TEST_F(BuildingPropertiesTest, DerivedFlagsAndLevels) {
    const BuildingProperties& hut = Building("hut");
    EXPECT_FALSE(hut.Activatable());  // "gridPositionX" without "gridPositionY"
    // A missing coordinate reads as -1, while 0 is a real position: hall at 0, 0 is activatable.
    EXPECT_EQ(hut.GridPosition(), GridIndex(4, -1));
    // The configuration asks for the road check, but the water surface overrides it.
    EXPECT_FALSE(hut.CheckForRoad());  // on water
    EXPECT_EQ(hut.MaximumLevel(), 3);  // the "upgradeCash" entries, whatever the other lists hold
    // The last silver key reward, 2, closes the list that the upgrades pay out.
    EXPECT_EQ(hut.UpgradeCashRewards().back(), Currency::SilverKeyCurrency(Decimal(2)));
    EXPECT_EQ(hut.ConstructionCranes(), 1);
    EXPECT_EQ(hut.StringReference(), "unknown");

    const BuildingProperties& hall = Building("hall");
    EXPECT_TRUE(hall.Activatable());
    // The hall does not configure the road check, so this is the default for a building on land.
    EXPECT_TRUE(hall.CheckForRoad());
    EXPECT_EQ(hall.GridPosition(), GridIndex(0, 0));

    // Decided by the currency of the construction cost. The farm's gold price at its maximum does
    // not make it a gold building.
    EXPECT_TRUE(Building("goldShop").IsGoldBuilding());
    EXPECT_FALSE(Building("farm").IsGoldBuilding());
}

TEST_F(BuildingPropertiesTest, EachKindReadsItsOwnKeys) {
    // The cast to a reference throws if the type key produced another class, so it also checks
    // which class was built.
    const auto& farm = dynamic_cast<const CommercialBuildingProperties&>(Building("farm"));
    ASSERT_EQ(farm.ProfitPerLevel().size(), 2u);
    // Cash comes from the list by level while the single experience value is repeated: the second
    // level pairs 80 with 4.
    EXPECT_EQ(farm.ProfitPerLevel()[1], Currencies::Parse("Cash,80,XP,4"));
    EXPECT_EQ(farm.EmployeesPerLevel(), (std::vector<std::int32_t>{5, 8}));
    // Without the key the multiplier is 1. Both 1 and 1.5 are exact in a float, so plain equality
    // is enough.
    EXPECT_EQ(farm.CurrencyConversionMultiplier(), 1.0f);
    EXPECT_EQ(dynamic_cast<const CommercialBuildingProperties&>(Building("goldShop")).CurrencyConversionMultiplier(),
              1.5f);
    EXPECT_EQ(dynamic_cast<const ResidentialBuildingProperties&>(Building("hut")).PeoplePerLevel(),
              (std::vector<std::int32_t>{3, 5, 8, 12}));
    const auto& tower = dynamic_cast<const LandmarkBuildingProperties&>(Building("tower"));
    EXPECT_EQ(tower.BoostTilesPerLevel(), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(tower.CategoryName(), Localization::EmptyLocalizedString());
    EXPECT_EQ(Building("farm").CategoryName()->ToString(), Localization::Key("shop_commercial")->ToString());
    EXPECT_EQ(Building("statue").CategoryName()->ToString(), Localization::Key("shop_decorations")->ToString());
}

TEST_F(BuildingPropertiesTest, PopupRowsByKind) {
    using P = BuildingProperty;
    // The argument changes the rows: true puts the construction experience first, false drops it,
    // and the commercial kind then shows its profit experience instead. The vectors are compared
    // in order, so moving a row fails too.
    EXPECT_EQ(Building("farm").GetShownProperties(true),
              (std::vector<P>{P::ConstructionXp, P::Profit, P::Employees, P::TimeUntilProfit}));
    EXPECT_EQ(Building("farm").GetShownProperties(false),
              (std::vector<P>{P::Profit, P::ProfitXp, P::Employees, P::TimeUntilProfit}));
    EXPECT_EQ(Building("hut").GetShownProperties(false), (std::vector<P>{P::People}));
    EXPECT_EQ(Building("hall").GetShownProperties(true), (std::vector<P>{P::ConstructionXp, P::Happiness}));
    EXPECT_EQ(Building("tower").GetShownProperties(false), (std::vector<P>{P::BoostPercentage, P::BoostReach}));
}

}  // namespace
}  // namespace kor::testing
