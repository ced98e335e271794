/*
 * Checks the economy's property objects against short configuration texts: the level table, the
 * start balances with their random group draw, and the currency conversions. Each test hands its
 * text to EconomyConfig, which builds the game state's properties first and the conversions after
 * them from the same dictionary, then reads both back through its accessors. The fixture captures
 * the log for the whole test, so the tests can demand that a bad value is reported and that a
 * missing one falls back in silence. The suite is parameterised, and the macro at the end runs it
 * under the device cultures.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/properties/CurrencyConversionsProperties.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/platform/Random.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/Parser.h"

namespace kor {
namespace {

using testing::D;

// Builds the economy's property objects from a configuration text the way the registry does: the
// game state's as the game state tests build them, then the currency conversions.
class EconomyConfig {
public:
    // Each conversion is owned by _conversions, while a second list of plain pointers goes to the
    // feature. Growing the owning vector moves the unique_ptrs but not the objects, so the
    // pointers collected on the way stay valid.
    explicit EconomyConfig(std::string_view text, std::string_view overrides = "") : _gameState(text, overrides) {
        const CombinedPropertiesDictionary& dict = _gameState.Dictionary();
        std::vector<const kor::CurrencyConversionProperties*> conversions;
        for (const auto& key : dict.GetBaseKeysByKeyValue("type", CurrencyConversionProperties::TypeName)) {
            _conversions.push_back(std::make_unique<kor::CurrencyConversionProperties>(dict, key));
            conversions.push_back(_conversions.back().get());
        }
        _conversionFeature =
            std::make_unique<CurrencyConversionsProperties>(dict, CurrencyConversionsProperties::BaseKeyName, conversions);
    }

    const GameStateProperties& GameState() const { return _gameState.Properties(); }
    const CurrencyConversionsProperties& Conversions() const { return *_conversionFeature; }

private:
    // The order of the members matters: they are destroyed from the last to the first, so the
    // feature goes before the conversions it was given pointers to, and the dictionary's owner
    // goes last.
    testing::GameStateConfig _gameState;
    std::vector<std::unique_ptr<kor::CurrencyConversionProperties>> _conversions;
    std::unique_ptr<CurrencyConversionsProperties> _conversionFeature;
};

class EconomyPropertiesTest : public testing::UnderDeviceCulture {
protected:
    // Not cleared within a test, so error counts add up over all the configurations a test builds.
    testing::LogCapture _log;
};

TEST_P(EconomyPropertiesTest, LevelTableInConfigurationOrderWithDefaults) {
    EconomyConfig config(
        "levelB.type=level\nlevelB.xpNeeded=100\nlevelB.reward=Cash,25,Gold,1.5\n"
        "levelA.type=level\n"
        "levelC.type=level\nlevelC.xpNeeded=1,000\nlevelC.reward=Cash,100,\n",
        "levelB.reward=Cash,50\nlevelB.type=startBalance\n");
    const auto& levels = config.GameState().LevelProperties();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->BaseKey(), "levelB");
    EXPECT_EQ(levels[0]->XpNeeded(), 100);
    EXPECT_EQ(levels[0]->Reward(), Currencies("Cash", 50));  // the server retunes the reward, never the type
    EXPECT_EQ(levels[1]->BaseKey(), "levelA");
    // A level without xpNeeded gets 0, and without a reward an empty one; neither is logged, as
    // the single error below belongs to levelC.
    EXPECT_EQ(levels[1]->XpNeeded(), 0);
    EXPECT_TRUE(levels[1]->Reward().IsEmpty());
    // The comma in "1,000" is read as a group separator under each culture, not as a decimal
    // point.
    EXPECT_EQ(levels[2]->XpNeeded(), 1000);
    // "Cash,100," splits into three entries, the last one empty. An odd count makes no pairs, so
    // the whole reward is dropped, the complete Cash pair included.
    EXPECT_TRUE(levels[2]->Reward().IsEmpty());
    ASSERT_EQ(_log.Errors().size(), 1u);
    EXPECT_EQ(_log.Errors()[0],
              "Failed to parse property 'levelC.reward = Cash,100,' as Currencies : currenciesString 'Cash,100,' does "
              "not contains an even amount of entries.");
    // The override of levelB.type to startBalance has made no start balance.
    EXPECT_TRUE(config.GameState().StartBalanceProperties().empty());
}

TEST_P(EconomyPropertiesTest, StartBalancesAndTheABDraw) {
    EconomyConfig config(
        "sbDefault.type=startBalance\nsbDefault.identifier=Default\nsbDefault.startBalance=Cash,5000\n"
        "sbA.type=startBalance\nsbA.identifier=A\nsbA.startBalance=Cash,5000,Gold,10\n"
        "sbB.type=startBalance\nsbB.identifier=B\nsbB.startBalance=Cash,7500.5\n"
        "sbX.type=startBalance\n");
    const auto& game = config.GameState();
    ASSERT_EQ(game.StartBalanceProperties().size(), 4u);
    EXPECT_EQ(game.StartBalanceProperties()[3]->Identifier(), "unknown");
    EXPECT_TRUE(game.StartBalanceProperties()[3]->StartBalance().IsEmpty());
    EXPECT_EQ(game.GetStartBalance("B"), Currencies("Cash", D("7500.5")));
    EXPECT_EQ(game.GetStartBalance("Default"), Currencies("Cash", 5000));
    EXPECT_TRUE(_log.Errors().empty());

    // Compares addresses: an unknown identifier yields a reference to the first entry's own
    // balance, not a copy.
    EXPECT_EQ(&game.GetStartBalance("C"), &game.StartBalanceProperties()[0]->StartBalance());
    EXPECT_EQ(&game.GetStartBalance("a"), &game.StartBalanceProperties()[0]->StartBalance());  // ordinal
    ASSERT_EQ(_log.Errors().size(), 2u);
    EXPECT_EQ(_log.Errors()[0], "Unknown startbalance Identifier: C, returning first element: {[Cash, 5000]}");

    // A fixed seed makes the draws repeat from run to run, so the bounds below cannot fail by
    // chance now and then.
    engine::Random::InitState(20240501);
    std::map<std::string, int> draws;
    for (int i = 0; i < 2000; ++i) ++draws[game.GetRandomStartBalanceABGroup()];
    // Default is left out of the draw while other groups exist. Uses count(), as draws["Default"]
    // would insert the key.
    EXPECT_EQ(draws.count("Default"), 0u);
    // A third of 2000 is about 667 with a standard deviation of about 21, so 550 leaves a margin
    // of more than five deviations.
    EXPECT_GT(draws["A"], 550);  // each of the three groups about a third
    EXPECT_GT(draws["B"], 550);
    EXPECT_GT(draws["unknown"], 550);
    // The three counts make up all the draws, so no other name was drawn.
    EXPECT_EQ(draws["A"] + draws["B"] + draws["unknown"], 2000);

    EconomyConfig ab(
        "sbDefault.type=startBalance\nsbDefault.identifier=Default\n"
        "sbA.type=startBalance\nsbA.identifier=A\nsbB.type=startBalance\nsbB.identifier=B\n");
    draws.clear();
    for (int i = 0; i < 2000; ++i) ++draws[ab.GameState().GetRandomStartBalanceABGroup()];
    // Checked before the lookups below, since operator[] would add a missing group and spoil the
    // size.
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_GT(draws["A"], 900);
    EXPECT_GT(draws["B"], 900);
}

TEST_P(EconomyPropertiesTest, DrawWithoutGroupsAndWithoutBalances) {
    EconomyConfig onlyDefault("sb.type=startBalance\nsb.identifier=Default\nsb.startBalance=Gold,1\n");
    // With no other group to draw from, the draw falls back to Default.
    EXPECT_EQ(onlyDefault.GameState().GetRandomStartBalanceABGroup(), "Default");
    EXPECT_EQ(onlyDefault.GameState().GetStartBalance("Default"), Currencies("Gold", 1));

    EconomyConfig none("x.type=other\n");
    EXPECT_EQ(none.GameState().GetRandomStartBalanceABGroup(), "Default");
    EXPECT_TRUE(none.GameState().GetStartBalance("Default").IsEmpty());
    // The total over both configurations: the first logs nothing, and the missing balances are
    // reported once.
    EXPECT_EQ(_log.Errors().size(), 1u);
}

TEST_P(EconomyPropertiesTest, CurrencyConversions) {
    EconomyConfig defaults(
        "toGold.type=currencyConversion\ntoGold.fromCurrency=Cash,1000\ntoGold.toCurrency=Gold,5\n"
        "toGold.timeInSeconds=90.5\n"
        "bare.type=currencyConversion\n");
    const auto& feature = defaults.Conversions();
    // The text has no currencyConversions entry, so this and the level 15 are the defaults.
    EXPECT_TRUE(feature.Enabled());
    EXPECT_EQ(feature.UnlockLevel(), 15);
    ASSERT_EQ(feature.CurrencyConversionProperties().size(), 2u);
    const auto& toGold = *feature.CurrencyConversionProperties()[0];
    EXPECT_EQ(toGold.FromCurrency(), Currencies("Cash", 1000));
    EXPECT_EQ(toGold.ToCurrency(), Currencies("Gold", 5));
    EXPECT_FLOAT_EQ(toGold.Duration(), 90.5f);
    const auto& bare = *feature.CurrencyConversionProperties()[1];
    EXPECT_TRUE(bare.FromCurrency().IsEmpty());
    EXPECT_TRUE(bare.ToCurrency().IsEmpty());
    EXPECT_EQ(bare.Duration(), 0.0f);

    EconomyConfig configured("currencyConversions.unlockLevel=20\ncurrencyConversions.enabled=False\n");
    // "False" with a capital letter is accepted as a boolean.
    EXPECT_FALSE(configured.Conversions().Enabled());
    EXPECT_EQ(configured.Conversions().UnlockLevel(), 20);
    EXPECT_TRUE(configured.Conversions().CurrencyConversionProperties().empty());
    EXPECT_TRUE(_log.Errors().empty());
}

KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(EconomyPropertiesTest);

}  // namespace
}  // namespace kor
