// The game kill test's check of a save (CitySave.h), on the buildings save the kill test starts from
// and on changed copies of what it holds: a save that holds up passes, and each kind of fault a kill
// can leave behind is found - a building lost, a building both stored and placed, one paid for and
// missing, one there and unpaid, an upgrade or speed-up unpaid, an opening whose experience is lost,
// and a balance that disagrees with the lifetime totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "foundation/storage/StorageTestSupport.h"
#include "robustness/CitySave.h"

namespace kor::robustness {
namespace {

// The script's kill test needs no more than a minute of game time.
constexpr double GameSeconds = 60;

class CitySaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(_temp.Path()) / "data";
        std::filesystem::create_directories(data);
        std::filesystem::copy(std::filesystem::path(KOR5_SOURCE_DIR) / "tests/play/data/buildings", data,
                              std::filesystem::copy_options::recursive);
        _start = ReadCitySave(data.string(), _config.Kinds());
        ASSERT_TRUE(_start.Problem.empty()) << _start.Problem;
        _now = _start;
    }

    const BuildingProperties& Kind(const std::string& kind) const { return *_config.Kinds().at(kind).Properties; }
    SavedBuilding& Building(const std::string& kind) {
        for (SavedBuilding& building : _now.Buildings)
            if (building.Kind == kind) return building;
        ADD_FAILURE() << "no " << kind << " in the save";
        return _now.Buildings.front();
    }
    void Spend(const Currency& price) {
        _now.Spent.SetValue(price.Name(), _now.Spent.GetValue(price.Name()) + price.Value());
        _now.Balance.SetValue(price.Name(), _now.Balance.GetValue(price.Name()) - price.Value());
    }
    void Earn(const Currency& amount) {
        _now.Earned.SetValue(amount.Name(), _now.Earned.GetValue(amount.Name()) + amount.Value());
        _now.Balance.SetValue(amount.Name(), _now.Balance.GetValue(amount.Name()) + amount.Value());
    }
    // A cottage bought for cash, placed and under construction.
    void BuyCottage() {
        SavedBuilding cottage;
        cottage.Kind = "residentialCottage";
        cottage.Identifier = "bought";
        cottage.Place = "Island01 (19,22)";
        cottage.State = 1;
        cottage.Construction = SavedProcess{15, 75, false, false};
        _now.Buildings.push_back(cottage);
        Spend(Kind("residentialCottage").BaseConstructionCost());
    }
    // The bakery's construction sped up for gold (its time left is under an hour) and opened.
    void OpenBakery() {
        SavedBuilding& bakery = Building("commercialBakery");
        bakery.State = 3;
        bakery.Construction.reset();
        Spend(Currency::GoldCurrency(Decimal(1)));
        Earn(Kind("commercialBakery").ConstructionReward());
    }
    std::vector<std::string> Problems() {
        return CheckCity(_start, _now, Purchases, GameSeconds, _config.Kinds()).Problems;
    }
    static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
        for (const std::string& problem : problems)
            if (problem.find(text) != std::string::npos) return true;
        return false;
    }

    static constexpr Purchase Purchases[] = {{"residentialCottage", false}, {"decorationFlowerBed", true}};
    kor::testing::TempFolder _temp;
    ShippedConfiguration _config;
    CitySave _start;
    CitySave _now;
};

TEST_F(CitySaveTest, TheStartSaveHoldsUp) {
    ASSERT_EQ(_start.Buildings.size(), 4u);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    EXPECT_TRUE(CheckCity(_start, _now, Purchases, GameSeconds, _config.Kinds()).Paid.empty());
}

TEST_F(CitySaveTest, ABoughtBuildingHoldsUpWithItsPriceSpentAndOnlyThen) {
    BuyCottage();
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());

    _now = _start;
    BuyCottage();
    _now.Spent = _start.Spent;
    _now.Balance = _start.Balance;
    EXPECT_TRUE(Mentions(Problems(), "spent since the start: Cash 0")) << ::testing::PrintToString(Problems());

    _now = _start;
    Spend(Kind("residentialCottage").BaseConstructionCost());
    EXPECT_TRUE(Mentions(Problems(), "residentialCottage bought for Cash")) << ::testing::PrintToString(Problems());
}

TEST_F(CitySaveTest, ABuildingNobodyBoughtIsFound) {
    SavedBuilding extra = Building("commercialMarket");
    extra.Identifier = "extra";
    _now.Buildings.push_back(extra);
    EXPECT_TRUE(Mentions(Problems(), "too many")) << ::testing::PrintToString(Problems());
}

TEST_F(CitySaveTest, ABuildingBothOnTheGridAndInTheWarehouseIsFound) {
    SavedBuilding stored;
    stored.Kind = "residentialCottage";
    stored.Level = Building("residentialCottage").Level;
    stored.InWarehouse = true;
    stored.Place = "the warehouse";
    _now.Buildings.push_back(stored);
    EXPECT_TRUE(Mentions(Problems(), "both on the grid and in the warehouse")) << ::testing::PrintToString(Problems());
}

TEST_F(CitySaveTest, ABuildingStoredAndPlacedAgainHoldsUpAndALostOneIsFound) {
    // Stored: in the warehouse at its level; placed again: on the grid under a new identifier.
    SavedBuilding& cottage = Building("residentialCottage");
    SavedBuilding stored;
    stored.Kind = cottage.Kind;
    stored.Level = cottage.Level;
    stored.InWarehouse = true;
    stored.Place = "the warehouse";
    cottage = stored;
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    cottage.InWarehouse = false;
    cottage.Identifier = "placed again";
    cottage.State = 3;
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());

    std::erase_if(_now.Buildings, [](const SavedBuilding& building) { return building.Kind == "commercialMarket"; });
    EXPECT_TRUE(Mentions(Problems(), "commercialMarket (level 0, state 1, under construction) at Island01 (26,17) is "
                                     "neither on the grid nor in the warehouse"))
        << ::testing::PrintToString(Problems());
}

TEST_F(CitySaveTest, ASpedUpConstructionIsPaidAndItsOpeningEarned) {
    OpenBakery();
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());

    // The opening's experience is not in the save.
    Earn(Currency("XP", -Kind("commercialBakery").ConstructionReward().Value()));
    EXPECT_TRUE(Mentions(Problems(), "experience earned since the start: 0")) << ::testing::PrintToString(Problems());

    // The gold for the speed-up is not spent.
    _now = _start;
    OpenBakery();
    Spend(Currency::GoldCurrency(Decimal(-1)));
    EXPECT_TRUE(Mentions(Problems(), "spent since the start")) << ::testing::PrintToString(Problems());
}

TEST_F(CitySaveTest, UpgradesArePaidTheirConfiguredPrices) {
    SavedBuilding& cottage = Building("residentialCottage");
    const std::int32_t level = cottage.Level;
    const BuildingProperties& properties = Kind("residentialCottage");
    // At once for gold: a level more.
    cottage.Level = level + 1;
    Spend(properties.UpgradeGoldCosts().at(static_cast<std::size_t>(level)));
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    Spend(Currency::GoldCurrency(Decimal(1)));
    EXPECT_TRUE(Mentions(Problems(), "spent since the start")) << ::testing::PrintToString(Problems());

    // Timed for cash: its timer runs.
    _now = _start;
    Building("residentialCottage").Upgrade = SavedProcess{20, 20 + 2700, false, false};
    EXPECT_TRUE(Mentions(Problems(), "spent since the start: Cash 0")) << ::testing::PrintToString(Problems());
    Spend(properties.UpgradeCashCosts().at(static_cast<std::size_t>(level)));
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

TEST_F(CitySaveTest, ABalanceThatDisagreesWithTheLifetimeTotalsIsFound) {
    _now.Balance.SetValue("Gold", _now.Balance.GetValue("Gold") - Decimal(5));
    EXPECT_TRUE(Mentions(Problems(), "the balance of Gold")) << ::testing::PrintToString(Problems());
}

}  // namespace
}  // namespace kor::robustness
