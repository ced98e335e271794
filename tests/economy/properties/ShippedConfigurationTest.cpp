// Reads the configuration text the game ships with and checks that it loads cleanly and describes
// a playable economy.
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/properties/CurrencyConversionsProperties.h"
#include "economy/properties/GameStateProperties.h"
#include "engine/platform/Resources.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/FeatureFlagProperties.h"

namespace kor {
namespace {

// Builds the property objects from the configuration text in the source tree's content folder and
// checks the values they report. SetUp points the resource root at that folder, so a dictionary
// named "kor5.objects" finds the shipped text. The first test builds levels, start balances and
// conversions from one dictionary and checks that nothing was logged before judging the numbers.
// The second reads the raw text itself, then asks the dictionary for types. Both are parameterized
// and run under the device cultures instantiated at the end.
class ShippedConfigurationTest : public testing::UnderDeviceCulture {
protected:
    void SetUp() override {
        UnderDeviceCulture::SetUp();
        engine::Resources::SetContentRoot(std::string(KOR5_SOURCE_DIR) + "/content");
    }
    void TearDown() override {
        // The content root is static and outlives the fixture, so it is replaced here, in the
        // reverse order of SetUp.
        engine::Resources::SetContentRoot({});
        UnderDeviceCulture::TearDown();
    }
};

TEST_P(ShippedConfigurationTest, LoadsWithoutParseErrorsAndDescribesTheEconomy) {
    // Created before the dictionary so that messages logged while loading and while building the
    // property objects are captured.
    testing::LogCapture log;
    CombinedPropertiesDictionary dict("kor5.objects", PropertiesDictionary(OrderedStringDictionary()));

    // The unique_ptr vector owns the objects and the second vector holds plain views of them. The
    // views stay valid while the owning vector grows, because only the pointers move.
    std::vector<std::unique_ptr<LevelProperties>> levels;
    std::vector<const LevelProperties*> levelViews;
    for (const auto& key : dict.GetBaseKeysByKeyValue("type", LevelProperties::TypeName)) {
        levels.push_back(std::make_unique<LevelProperties>(dict, key));
        levelViews.push_back(levels.back().get());
    }
    std::vector<std::unique_ptr<StartBalanceProperties>> balances;
    std::vector<const StartBalanceProperties*> balanceViews;
    for (const auto& key : dict.GetBaseKeysByKeyValue("type", StartBalanceProperties::TypeName)) {
        balances.push_back(std::make_unique<StartBalanceProperties>(dict, key));
        balanceViews.push_back(balances.back().get());
    }
    std::vector<std::unique_ptr<CurrencyConversionProperties>> conversions;
    std::vector<const CurrencyConversionProperties*> conversionViews;
    for (const auto& key : dict.GetBaseKeysByKeyValue("type", CurrencyConversionProperties::TypeName)) {
        conversions.push_back(std::make_unique<CurrencyConversionProperties>(dict, key));
        conversionViews.push_back(conversions.back().get());
    }
    GameStateProperties gameState(levelViews, balanceViews);
    CurrencyConversionsProperties feature(dict, CurrencyConversionsProperties::BaseKeyName, conversionViews);
    // Not read again below; it is built before the log checks so that anything its construction
    // logs counts too.
    FeatureFlagProperties flags(dict, FeatureFlagProperties::BaseKeyName);

    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();

    // Levels: at least 60, starting at 0 experience, thresholds rising, every level-up rewarded.
    ASSERT_GE(levelViews.size(), 60u);
    EXPECT_EQ(levelViews[0]->XpNeeded(), 0);
    // Compares neighbours in the order the dictionary returned the levels, so that order must be
    // the level order. Thresholds must rise strictly, while the cash reward may stay equal from
    // one level to the next.
    for (std::size_t i = 1; i < levelViews.size(); ++i) {
        SCOPED_TRACE(levelViews[i]->BaseKey());
        EXPECT_GT(levelViews[i]->XpNeeded(), levelViews[i - 1]->XpNeeded());
        EXPECT_TRUE(levelViews[i]->Reward().ContainsPositive("Cash"));
        EXPECT_FALSE(levelViews[i]->Reward().ContainsNegative());
        EXPECT_GE(levelViews[i]->Reward().GetValue("Cash"), levelViews[i - 1]->Reward().GetValue("Cash"));
    }
    // The level thresholds are protected from server overrides.
    EXPECT_NE(std::find(dict.NotOverridableKeys().begin(), dict.NotOverridableKeys().end(),
                        levelViews[1]->BaseKey() + ".xpNeeded"),
              dict.NotOverridableKeys().end());

    // Start balances: a Default one and at least two groups to draw from.
    EXPECT_FALSE(gameState.GetStartBalance("Default").IsEmpty());
    std::set<std::string> groups;
    for (const auto* balance : balanceViews) {
        EXPECT_TRUE(balance->StartBalance().ContainsPositive("Cash")) << balance->BaseKey();
        if (balance->Identifier() != "Default") groups.insert(balance->Identifier());
    }
    // The set merges repeated identifiers, so two entries of the same group count once.
    EXPECT_GE(groups.size(), 2u);
    EXPECT_EQ(groups.count("unknown"), 0u);
    // The draw is random, so it is repeated; each result must be a configured group, and therefore
    // not Default.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(groups.count(gameState.GetRandomStartBalanceABGroup()), 1u);

    // Conversions: enabled from a reachable level, each with a price, a yield and a duration.
    EXPECT_TRUE(feature.Enabled());
    EXPECT_GT(feature.UnlockLevel(), 1);
    EXPECT_LE(feature.UnlockLevel(), static_cast<int>(levelViews.size()));
    ASSERT_FALSE(feature.CurrencyConversionProperties().empty());
    for (const auto* conversion : feature.CurrencyConversionProperties()) {
        SCOPED_TRACE(conversion->BaseKey());
        EXPECT_FALSE(conversion->FromCurrency().IsEmpty());
        EXPECT_FALSE(conversion->ToCurrency().IsEmpty());
        EXPECT_GT(conversion->Duration(), 0.0f);
    }
    // Asks for the keys themselves, because a flag read through its property class would not show
    // whether the text contains it.
    EXPECT_TRUE(dict.HasKey("featureFlags", "landmarkIAPsEnabled"));
    EXPECT_TRUE(dict.HasKey("featureFlags", "cashBuildingsForGoldAfterMaxEnabled"));
    // Checked again because the getters and draws since the first check may have logged errors of
    // their own.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_P(ShippedConfigurationTest, EveryObjectHasATypeAndNoKeyRepeats) {
    std::ifstream file(std::string(KOR5_SOURCE_DIR) + "/content/kor5.objects.properties");
    ASSERT_TRUE(file);
    std::set<std::string> keys;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        auto equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << "line " << number << " is neither entry nor comment: " << line;
        // Cut at the first '=', so a value may contain further ones. Trailing spaces are dropped
        // next, which makes "a.type =x" and "a.type=y" the same key.
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        EXPECT_TRUE(keys.insert(key).second) << "line " << number << " repeats " << key;
    }
    CombinedPropertiesDictionary dict("kor5.objects", PropertiesDictionary(OrderedStringDictionary()));
    for (const auto& baseKey : dict.BaseKeys()) EXPECT_TRUE(dict.HasKey(baseKey, "type")) << baseKey;
}

KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(ShippedConfigurationTest);

}  // namespace
}  // namespace kor
