/*
 * Checks the set of multipliers through its life: all start at one, server answers change them one
 * key at a time, and they are saved by name and read back. Values below 0.1 are raised to 0.1 both
 * when they come from the server and when they are restored. Bad server text leaves a multiplier
 * as it was, while a stored value of the wrong kind throws. The names and server keys are checked
 * apart from the cultures.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/Multipliers.h"

namespace kor {
namespace {

Decimal D(const char* text) { return Decimal::Parse(text); }

class MultipliersTest : public testing::UnderDeviceCulture {};

TEST_P(MultipliersTest, ServerAnswersAreClampedAndPartial) {
    Multipliers multipliers;
    for (const auto& multiplier : multipliers.MultipliersDict()) EXPECT_EQ(multiplier.Value, Decimal::One);

    struct Step {
        const char* Key;
        const char* Text;
        MultiplierType Type;
        const char* Expected;
    };
    // The steps run in order on one object, so some results rest on the step before: "lots" does
    // not parse and leaves the 1.5 set just above it. The values 0 and -3 are raised to 0.1, and
    // 0.1 itself passes unchanged.
    const Step steps[] = {
        {"xpMultiplier", "2", MultiplierType::XP, "2"},
        {"upspeedGoldCostMultiplier", "0", MultiplierType::UpspeedGoldCost, "0.1"},
        {"upspeedGoldCostMultiplier", "-3", MultiplierType::UpspeedGoldCost, "0.1"},
        {"upspeedGoldCostMultiplier", "0.1", MultiplierType::UpspeedGoldCost, "0.1"},
        {"upspeedGoldCostMultiplier", "1.5", MultiplierType::UpspeedGoldCost, "1.5"},
        {"upspeedGoldCostMultiplier", "lots", MultiplierType::UpspeedGoldCost, "1.5"},
        {"upspeedGoldCostMultiplier", "", MultiplierType::UpspeedGoldCost, "1.5"},
        {"levelUpCashRewardMultiplier", "1,000.5", MultiplierType::LevelUpCashReward, "1000.5"},
        {"levelUpCashRewardMultiplier", "0,5", MultiplierType::LevelUpCashReward, "5"},  // never a decimal comma
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.Key) + "=" + step.Text);
        // Each answer carries a single key; the other multipliers must keep their values.
        multipliers.HandlePullResponse(OrderedStringDictionary{{step.Key, step.Text}});
        EXPECT_EQ(multipliers.GetMultiplier(step.Type), D(step.Expected));
    }
    // Set in the first step and untouched by the eight answers since.
    EXPECT_EQ(multipliers.GetMultiplier(MultiplierType::XP), Decimal(2));
    EXPECT_EQ(multipliers.GetMultiplier(MultiplierType::ExpansionCashCost), Decimal::One);

    testing::LogCapture log;
    // The valid numbers run from 0 to 27, so 28 is the first without a multiplier. The lookup logs
    // an error and answers one, which leaves a product unchanged.
    EXPECT_EQ(multipliers.GetMultiplier(static_cast<MultiplierType>(28)), Decimal::One);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Multiplier of type '28' could not be found");
}

TEST_P(MultipliersTest, SavedByNameAndReadBackClamped) {
    Multipliers fresh;
    StorageDictionary saved = fresh.Serialize();
    EXPECT_EQ(saved.InternalDictionary()->Size(), 28u);
    int index = 0;
    for (const auto& entry : *saved.InternalDictionary()) {
        // Entries are stored in the order of the enum's numbers but keyed by name.
        EXPECT_EQ(entry.Key(), ToString(static_cast<MultiplierType>(index)));
        ASSERT_NE(entry.Value.TryGet<Decimal>(), nullptr);
        ++index;
    }
    EXPECT_EQ(saved.Get<Decimal>("UpspeedGoldCost", Decimal::Zero), Decimal::One);
    EXPECT_TRUE(saved.Contains("DecorationsGoldCost"));
    EXPECT_TRUE(saved.Contains("XP"));

    Multipliers reloaded(saved);
    for (const auto& multiplier : reloaded.MultipliersDict()) EXPECT_EQ(multiplier.Value, Decimal::One);

    StorageDictionary partial;
    // 0.05 lies below the minimum and comes back as 0.1. Types absent from the storage keep one.
    partial.Set("XP", D("0.05"));
    partial.Set("CommercialBuildingProfit", D("3.25"));
    Multipliers restored(partial);
    EXPECT_EQ(restored.GetMultiplier(MultiplierType::XP), D("0.1"));
    EXPECT_EQ(restored.GetMultiplier(MultiplierType::CommercialBuildingProfit), D("3.25"));
    EXPECT_EQ(restored.GetMultiplier(MultiplierType::KeyDealGoldKeyCost), Decimal::One);
    // The clamped value is what gets saved again, not the 0.05 that was loaded.
    EXPECT_EQ(restored.Serialize().Get<Decimal>("XP", Decimal::Zero), D("0.1"));

    StorageDictionary wrongKind;
    // Stores a double where a Decimal is expected; the number is not converted.
    wrongKind.Set("XP", 2.0);
    EXPECT_THROW(Multipliers{wrongKind}, std::exception);
}

TEST(MultiplierTypeTest, NamesAndServerKeys) {
    EXPECT_EQ(ToString(MultiplierType::ExpansionCashCost), "ExpansionCashCost");
    EXPECT_EQ(ServerKeyOf(MultiplierType::ExpansionCashCost), "expansionCashCostMultiplier");
    // The server key lacks the "s" of the enum name, so keys cannot be derived by lowering the
    // first letter and adding "Multiplier".
    EXPECT_EQ(ServerKeyOf(MultiplierType::DecorationsGoldCost), "decorationGoldCostMultiplier");
    EXPECT_EQ(ServerKeyOf(MultiplierType::CommunityInstantGoldCostUpgrade), "communityInstantGoldCostUpgradeMultiplier");
    EXPECT_EQ(ServerKeyOf(MultiplierType::UpspeedGoldCost), "upspeedGoldCostMultiplier");
    EXPECT_EQ(ServerKeyOf(MultiplierType::XP), "xpMultiplier");
    Multipliers multipliers;
    EXPECT_EQ(multipliers.MultipliersDict()[24].ServerKey, "levelUpCashRewardMultiplier");
}

KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(MultipliersTest);

}  // namespace
}  // namespace kor
