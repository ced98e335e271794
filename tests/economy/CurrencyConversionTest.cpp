// Currency conversion: the feature's gate by configuration and player level, and the conversion
// process with its two collections in its storage form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyConversionManager.h"
#include "economy/CurrencyConversionProcess.h"
#include "economy/GameStateTestSupport.h"

namespace kor::testing {
namespace {

// Reads alternating names and amounts, so "Cash,1000,Gold,1" gives two entries in that order.
Currencies C(const char* text) { return Currencies::Parse(text); }

// The feature's configuration object with two conversions.
class ConversionConfig {
public:
    // The feature text is put directly in front of the conversions, so it must be empty or end
    // with a line break; otherwise its last value would run into "toGold.type". Empty text leaves
    // the feature on its defaults.
    explicit ConversionConfig(std::string_view feature)
        : _dict(
              ConfigurationText{std::string(feature) + "toGold.type=currencyConversion\ntoGold.fromCurrency=Cash,1000\n"
                                                       "toGold.toCurrency=Gold,5\ntoGold.timeInSeconds=3600\n"
                                                       "toKeys.type=currencyConversion\ntoKeys.fromCurrency=Gold,2\n"
                                                       "toKeys.toCurrency=SilverKey,1\ntoKeys.timeInSeconds=60\n"},
              PropertiesDictionary(Parser::ParsePropertyFileFormat(""))) {
        std::vector<const CurrencyConversionProperties*> conversions;
        // Finds the conversions by their type, not by name. The vector of unique pointers owns
        // them while the feature gets plain pointers, which stay valid when the owning vector
        // grows.
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", CurrencyConversionProperties::TypeName)) {
            _conversions.push_back(std::make_unique<CurrencyConversionProperties>(_dict, key));
            conversions.push_back(_conversions.back().get());
        }
        _feature = std::make_unique<CurrencyConversionsProperties>(_dict, CurrencyConversionsProperties::BaseKeyName,
                                                                   conversions);
    }
    const CurrencyConversionsProperties& Feature() const { return *_feature; }

private:
    // Declared first and so destroyed last, after the properties that were read from it.
    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<CurrencyConversionProperties>> _conversions;
    std::unique_ptr<CurrencyConversionsProperties> _feature;
};

// One row of the gate table. The name becomes the test's suffix, so it must be unique and hold
// only characters googletest accepts.
struct GateCase {
    const char* name;
    const char* feature;
    std::int32_t level;
    bool unlocked;
    bool enabled;
};

// Joins the game state fixture with the parameter interface, because TestWithParam would bring in
// a second Test base.
class ConversionGateTest : public GameStateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ConversionGateTest, EnabledAndUnlockLevel) {
    const GateCase& c = GetParam();
    // Stored before the game state starts, so the state loads with this level and needs no
    // experience to reach it.
    GameStateStorage().Set("Level", c.level);
    // Must outlive the manager, which hands out the configuration's own list. Being declared
    // earlier, it is destroyed later.
    const ConversionConfig config(c.feature);
    const CurrencyConversionManager manager(StartGameState(), config.Feature());
    // Unlocked depends on the level alone, enabled on the level and the switch together.
    // DisabledLevel15 tells them apart: unlocked, yet not enabled.
    EXPECT_EQ(manager.Unlocked(), c.unlocked);
    EXPECT_EQ(manager.FeatureEnabled(), c.enabled);
    ASSERT_EQ(manager.ConversionProperties().size(), 2u);
    EXPECT_EQ(manager.ConversionProperties()[0]->BaseKey(), "toGold");
    // Compares addresses: the manager passes on the configured list itself, not a copy.
    EXPECT_EQ(&manager.ConversionProperties(), &config.Feature().CurrencyConversionProperties());
}

constexpr const char* Enabled15 =
    "currencyConversions.type=currencyConversions\ncurrencyConversions.enabled=true\n"
    "currencyConversions.unlockLevel=15\n";
constexpr const char* Disabled15 =
    "currencyConversions.type=currencyConversions\ncurrencyConversions.enabled=false\n"
    "currencyConversions.unlockLevel=15\n";

INSTANTIATE_TEST_SUITE_P(Cases, ConversionGateTest,
                         ::testing::Values(GateCase{"Level14", Enabled15, 14, false, false},
                                           GateCase{"Level15", Enabled15, 15, true, true},
                                           GateCase{"Level40", Enabled15, 40, true, true},
                                           GateCase{"DisabledLevel1", Disabled15, 1, false, false},
                                           GateCase{"DisabledLevel15", Disabled15, 15, true, false},
                                           GateCase{"DisabledLevel40", Disabled15, 40, true, false},
                                           // Without configuration: enabled from level 15.
                                           GateCase{"DefaultsLevel14", "", 14, false, false},
                                           GateCase{"DefaultsLevel15", "", 15, true, true}),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

class CurrencyConversionProcessTest : public GameStateTest {
protected:
    void SetUp() override {
        // The base comes first, as the game root that Timing reads from below depends on it.
        GameStateTest::SetUp();
        StartGameState();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
    }
    void TearDown() override {
        // Released before the base takes down the state and storage it was built on.
        _timing.reset();
        GameStateTest::TearDown();
    }
    std::unique_ptr<Timing> _timing;
};

TEST_F(CurrencyConversionProcessTest, StorageFormRoundTrip) {
    CurrencyConversionProcess process(*_timing, GameMultipliers(), State(), C("Cash,1000,Gold,1"), C("Gold,8,XP,3"),
                                      60);
    // A step of 20 stays below the duration of 60, so the process is still running when it is sped
    // up and the flag can be set.
    Harness().Step(1, 20.0f);
    process.FreeSpeedup();
    const StorageDictionary stored = process.Serialize();
    std::vector<std::string> keys;
    for (const auto& entry : *stored.InternalDictionary()) keys.push_back(entry.Key());
    // Comparing vectors checks the order as well as the names, so a renamed, added or moved key
    // fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"StartTime", "EndTime", "Speedupped", "Cancelled",
                                              "SpeedupCurrenciesSpentReason", "FromCurrencies", "ToCurrencies"}));
    // The default of -1 separates a missing key from a stored 0.
    EXPECT_EQ(stored.Get<std::int32_t>("SpeedupCurrenciesSpentReason", -1), 0);

    // Gets no currencies or duration of its own; everything compared below has to come from the
    // stored dictionary.
    const CurrencyConversionProcess restored(stored, *_timing, GameMultipliers(), State());
    EXPECT_EQ(restored.StartTime(), process.StartTime());
    EXPECT_EQ(restored.EndTime(), process.EndTime());
    EXPECT_TRUE(restored.Speedupped());
    EXPECT_FALSE(restored.Cancelled());
    // Both collections in their order.
    EXPECT_EQ(restored.FromCurrencies().ToString(), C("Cash,1000,Gold,1").ToString());
    EXPECT_EQ(restored.ToCurrencies().ToString(), C("Gold,8,XP,3").ToString());
}

TEST_F(CurrencyConversionProcessTest, MissingCollectionsRestoreEmpty) {
    StorageDictionary stored;
    // Only an end time is stored, as in a save without either collection. Both must then come back
    // empty, not fail.
    stored.Set("EndTime", 10.0);
    const CurrencyConversionProcess restored(stored, *_timing, GameMultipliers(), State());
    EXPECT_EQ(restored.FromCurrencies().KeyCount(), 0);
    EXPECT_EQ(restored.ToCurrencies().KeyCount(), 0);
    EXPECT_FALSE(stored.Contains("FromCurrencies"));  // reading adds nothing to the save

    StorageDictionary notDecimal;
    StorageDictionary from;
    // An integer amount where a Decimal is expected. A collection that is present but of the wrong
    // type must throw, since falling back to empty would silently lose the player's currencies.
    from.Set("Cash", std::int32_t{1000});
    notDecimal.Set("FromCurrencies", from);
    EXPECT_ANY_THROW(CurrencyConversionProcess(notDecimal, *_timing, GameMultipliers(), State()));
}

TEST_F(CurrencyConversionProcessTest, PaidSpeedupBooksItsGoldWithoutReason) {
    CurrencyConversionProcess process(*_timing, GameMultipliers(), State(), C("Cash,1000"), C("Gold,5"), 3600);
    std::vector<CurrenciesSpentReason> reasons;
    // Records each booking's reason, so the comparison below checks both the reason and that there
    // was exactly one booking.
    State().CurrenciesSpentEvent += [&](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    EXPECT_TRUE(process.PaidSpeedup());
    EXPECT_EQ(reasons, std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::Unknown});
    // Once paid for, the process refuses another speedup, so the same waiting time cannot be
    // charged twice.
    EXPECT_FALSE(process.CanSpeedup());
}

}  // namespace
}  // namespace kor::testing
