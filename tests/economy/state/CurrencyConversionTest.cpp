// Currency conversion: the feature's gate by configuration and player level, the conversion
// process with its two collections in its storage form, and a commercial building's conversion (its
// factor and rounding, and starting one).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/KorCommercialBuilding.h"
#include "economy/state/CurrencyConversionManager.h"
#include "economy/state/CurrencyConversionProcess.h"
#include "economy/state/GameStateTestSupport.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor::testing {
namespace {

// Checks currency conversion at three levels: whether the feature is open, how a running process
// is saved and restored, and how a commercial building starts one. Small configuration classes
// turn literal texts into the property objects that the manager and the building take by
// reference. The fixtures add a game state, statistics and a clock from the shared test support.
// In the building tests a start either pays and creates a process at once, or asks for more cash
// through a popup whose callback starts it later. Recorded events show what was charged and when
// the state changed.
Currencies C(const char* text) { return Currencies::Parse(text); }

// The feature's configuration object with two conversions.
class ConversionConfig {
public:
    // The given text goes in front of the two conversions without a separator, so it must be empty
    // or end with a line break. It usually holds the feature's own keys, but
    // CommercialConversionTest passes a third conversion here and leaves the feature at its
    // defaults.
    explicit ConversionConfig(std::string_view feature)
        : _dict(
              ConfigurationText{std::string(feature) + "toGold.type=currencyConversion\ntoGold.fromCurrency=Cash,1000\n"
                                                       "toGold.toCurrency=Gold,5\ntoGold.timeInSeconds=3600\n"
                                                       "toKeys.type=currencyConversion\ntoKeys.fromCurrency=Gold,2\n"
                                                       "toKeys.toCurrency=SilverKey,1\ntoKeys.timeInSeconds=60\n"},
              PropertiesDictionary(Parser::ParsePropertyFileFormat(""))) {
        std::vector<const CurrencyConversionProperties*> conversions;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", CurrencyConversionProperties::TypeName)) {
            // Held by unique_ptr so that the plain pointers collected for the feature stay valid
            // while this vector grows.
            _conversions.push_back(std::make_unique<CurrencyConversionProperties>(_dict, key));
            conversions.push_back(_conversions.back().get());
        }
        _feature = std::make_unique<CurrencyConversionsProperties>(_dict, CurrencyConversionsProperties::BaseKeyName,
                                                                   conversions);
    }
    const CurrencyConversionsProperties& Feature() const { return *_feature; }

private:
    // Declared first and so destroyed last: the conversions and the feature below are built from
    // it.
    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<CurrencyConversionProperties>> _conversions;
    std::unique_ptr<CurrencyConversionsProperties> _feature;
};

// One configuration text and player level with the two answers expected. Unlocked follows from the
// level alone, while enabled also needs the configured switch: at level 15 with the switch off,
// unlocked is true and enabled is false.
struct GateCase {
    const char* name;
    const char* feature;
    std::int32_t level;
    bool unlocked;
    bool enabled;
};

class ConversionGateTest : public GameStateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ConversionGateTest, EnabledAndUnlockLevel) {
    const GateCase& c = GetParam();
    // The level is written to storage before StartGameState() so that the started state begins
    // with it.
    GameStateStorage().Set("Level", c.level);
    const ConversionConfig config(c.feature);
    const CurrencyConversionManager manager(StartGameState(), config.Feature());
    EXPECT_EQ(manager.Unlocked(), c.unlocked);
    EXPECT_EQ(manager.FeatureEnabled(), c.enabled);
    ASSERT_EQ(manager.ConversionProperties().size(), 2u);
    EXPECT_EQ(manager.ConversionProperties()[0]->BaseKey(), "toGold");
    // Compares addresses: the manager passes on the feature's own list and does not build a copy.
    EXPECT_EQ(&manager.ConversionProperties(), &config.Feature().CurrencyConversionProperties());
}

constexpr const char* Enabled15 =
    "currencyConversions.type=currencyConversions\ncurrencyConversions.enabled=true\n"
    "currencyConversions.unlockLevel=15\n";
constexpr const char* Disabled15 =
    "currencyConversions.type=currencyConversions\ncurrencyConversions.enabled=false\n"
    "currencyConversions.unlockLevel=15\n";

// Levels 14 and 15 sit on both sides of the unlock level, which shows that the level itself is
// already included.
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
        GameStateTest::SetUp();
        StartGameState();
        // Needs the storage root, so it is created after the base fixture and the game state are
        // up.
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
    }
    void TearDown() override {
        // Released before the base teardown, since it was built on a dictionary of the game's
        // storage.
        _timing.reset();
        GameStateTest::TearDown();
    }
    std::unique_ptr<Timing> _timing;
};

TEST_F(CurrencyConversionProcessTest, StorageFormRoundTrip) {
    CurrencyConversionProcess process(*_timing, GameMultipliers(), State(), C("Cash,1000,Gold,1"), C("Gold,8,XP,3"),
                                      60);
    // Moves the clock 20 of the 60 seconds forward, so the speedup happens in the middle of the
    // process and not at its start.
    Harness().Step(1, 20.0f);
    process.FreeSpeedup();
    const StorageDictionary stored = process.Serialize();
    std::vector<std::string> keys;
    for (const auto& entry : *stored.InternalDictionary()) keys.emplace_back(entry.Key());
    // Pins both the names and the order of the saved keys. Renaming one would leave existing saves
    // with a key that is no longer looked up.
    EXPECT_EQ(keys, (std::vector<std::string>{"StartTime", "EndTime", "Speedupped", "Cancelled",
                                              "SpeedupCurrenciesSpentReason", "FromCurrencies", "ToCurrencies"}));
    // The fallback of -1 tells a missing key apart from a stored 0, the value left by a free
    // speedup.
    EXPECT_EQ(stored.Get<std::int32_t>("SpeedupCurrenciesSpentReason", -1), 0);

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
    // Holds an end time and nothing else, like a save without the two collections.
    StorageDictionary stored;
    stored.Set("EndTime", 10.0);
    const CurrencyConversionProcess restored(stored, *_timing, GameMultipliers(), State());
    EXPECT_EQ(restored.FromCurrencies().KeyCount(), 0);
    EXPECT_EQ(restored.ToCurrencies().KeyCount(), 0);
    EXPECT_FALSE(stored.Contains("FromCurrencies"));  // reading adds nothing to the save

    StorageDictionary notDecimal;
    StorageDictionary from;
    // The amount is stored as a 32-bit integer where a decimal is expected. Unlike a missing
    // collection, an amount of the wrong type makes the restore throw and is not read as empty.
    from.Set("Cash", std::int32_t{1000});
    notDecimal.Set("FromCurrencies", from);
    EXPECT_ANY_THROW(CurrencyConversionProcess(notDecimal, *_timing, GameMultipliers(), State()));
}

TEST_F(CurrencyConversionProcessTest, PaidSpeedupBooksItsGoldWithoutReason) {
    CurrencyConversionProcess process(*_timing, GameMultipliers(), State(), C("Cash,1000"), C("Gold,5"), 3600);
    std::vector<CurrenciesSpentReason> reasons;
    State().CurrenciesSpentEvent += [&](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    EXPECT_TRUE(process.PaidSpeedup());
    // Comparing the whole vector also proves that the speedup raised exactly one spending event.
    EXPECT_EQ(reasons, std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::Unknown});
    // A process that has been sped up cannot be sped up a second time.
    EXPECT_FALSE(process.CanSpeedup());
}

// ---- A commercial building's conversion

// A commercial building's configuration with the given conversion factor ("" leaves the key out).
class CommercialConfig {
public:
    explicit CommercialConfig(std::string_view multiplier)
        : _dict(ConfigurationText{"shop.type=commercial\nshop.surface=Grass\nshop.constructionCost=Cash,100\n" +
                                  (multiplier.empty() ? std::string()
                                                      : "shop.conversionMultiplier=" + std::string(multiplier) + "\n")},
                PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          _shop(_dict, "shop") {}
    const CommercialBuildingProperties& Shop() const { return _shop; }

private:
    // Must stay above _shop: members are initialized in the order of declaration, and _shop reads
    // from the dictionary.
    CombinedPropertiesDictionary _dict;
    CommercialBuildingProperties _shop;
};

// A factor as it stands in the configuration, a configured yield and the yield expected after
// multiplying and rounding.
struct MultiplierCase {
    const char* name;
    const char* multiplier;
    const char* toCurrency;
    const char* expected;
    bool offered;  // a non-empty yield: the popup offers the conversion
};

class ConversionMultiplierTest : public GameStatsTest, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(ConversionMultiplierTest, MultipliedAndRoundedHalvesToEven) {
    const MultiplierCase& c = GetParam();
    const CommercialConfig config(c.multiplier);
    auto& shop = engine::GameObject::Create("Shop").AddComponent<KorCommercialBuilding>();
    // The factor comes from the properties, so they are set before the conversion is applied. The
    // building gets a pointer, and config outlives its use here.
    shop.SetProperties(&config.Shop());

    const Currencies toCurrency = C(c.toCurrency);
    const std::string before = toCurrency.ToString();
    const Currencies target = shop.ApplyMultiplierToCurrencyConversion(toCurrency);
    EXPECT_EQ(target.ToString(), C(c.expected).ToString());
    // An amount of zero counts as empty even though the currency is still listed, so "Gold,0" is
    // not offered.
    EXPECT_EQ(!target.IsEmpty(), c.offered);
    EXPECT_EQ(toCurrency.ToString(), before);  // the configured yield stays as it is
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionMultiplierTest,
    ::testing::Values(
        // 0.4 gold rounds to nothing: the building does not offer this conversion.
        MultiplierCase{"RoundsToNothing", "0.4", "Gold,1", "Gold,0", false},
        MultiplierCase{"HalfUpToEven", "1.5", "Gold,5", "Gold,8", true},       // 7.5
        MultiplierCase{"HalfDownToEven", "0.5", "Gold,5", "Gold,2", true},     // 2.5
        MultiplierCase{"BelowHalf", "1.5", "Gold,1", "Gold,2", true},          // 1.5
        // The float 0.7 lies just below 0.7; taken to 7 significant digits the yield is exactly 3.5
        // and rounds to 4 (the binary value would give 3).
        MultiplierCase{"FactorTakenToSevenDigits", "0.7", "Gold,5", "Gold,4", true},
        MultiplierCase{"EveryCurrencyInOrder", "1.5", "Gold,5,SilverKey,3,Cash,0", "Gold,8,SilverKey,4,Cash,0",
                       true},
        MultiplierCase{"NoFactorConvertsAtOne", "", "Gold,5", "Gold,5", true},
        MultiplierCase{"NothingConfigured", "1.5", "", "", false}),
    [](const ::testing::TestParamInfo<MultiplierCase>& info) { return std::string(info.param.name); });

// A commercial building with factor 1.5 on the game's clock, statistics and configuration of two
// conversions: 1000 cash to 5 gold in an hour, and 5000 cash to 1 silver key.
class CommercialConversionTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        // The game has to be started before the building is connected, because the next lines hand
        // over its state and statistics.
        StartGame();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _shop = &engine::GameObject::Create("Shop").AddComponent<KorCommercialBuilding>();
        _shop->SetProperties(&_config.Shop());
        // Connects the building to the clock, multipliers, state and statistics. Without this call
        // a start throws, as the last test shows.
        _shop->InitializeCurrencyConversion(*_timing, GameMultipliers(), State(), Stats());
        _shop->CurrencyConversionStateChangedEvent += [this](bool active) { _stateChanges.push_back(active); };
        // Notes each spending as the currencies followed by the number of its reason, so one
        // string comparison covers both.
        State().CurrenciesSpentEvent += [this](const Currencies& spent, CurrenciesSpentReason reason) {
            _spent.push_back(spent.ToString() + " " + std::to_string(static_cast<int>(reason)));
        };
    }
    void TearDown() override {
        // A test that destroys the building itself sets _shop to null, so it is not destroyed
        // twice.
        if (_shop != nullptr) engine::Object::Destroy(_shop->GetGameObject());
        // Lets the harness process the destruction before the clock is released, since the
        // building was given that clock by reference.
        Harness().Step();
        _timing.reset();
        GameStatsTest::TearDown();
    }

    // Looks a conversion up by base key and throws on an unknown one, so a mistyped key fails the
    // test at once and no null has to be handled.
    const CurrencyConversionProperties& Conversion(std::string_view key) const {
        for (const CurrencyConversionProperties* conversion : _conversions.Feature().CurrencyConversionProperties())
            if (conversion->BaseKey() == key) return *conversion;
        throw std::out_of_range("no conversion " + std::string(key));
    }

    const CommercialConfig _config{"1.5"};
    // The third conversion is passed where the feature's keys would go. The toKeys conversion
    // exists here as well but is not used by these tests.
    const ConversionConfig _conversions{"toSilver.type=currencyConversion\ntoSilver.fromCurrency=Cash,5000\n"
                                        "toSilver.toCurrency=SilverKey,1\ntoSilver.timeInSeconds=60\n"};
    std::unique_ptr<Timing> _timing;
    KorCommercialBuilding* _shop = nullptr;
    std::vector<bool> _stateChanges;
    std::vector<std::string> _spent;
};

// The number that the strings in _spent end with when a conversion was paid for.
const int ConversionReason = static_cast<int>(CurrenciesSpentReason::CurrencyConversion);

TEST_F(CommercialConversionTest, PaidConversionRunsWithTheMultipliedYield) {
    // The tests rely on this starting balance: it is exactly the price of toGold, so the start
    // below empties it.
    ASSERT_EQ(State().Balance().GetValue("Cash"), D("1000"));
    EXPECT_TRUE(State().CanAfford(Conversion("toGold").FromCurrency()));  // its button can be pressed
    _shop->StartCurrencyConversion(Conversion("toGold"));

    EXPECT_EQ(State().Balance().GetValue("Cash"), D("0"));
    // A single entry: the price is charged once and booked as a currency conversion.
    EXPECT_EQ(_spent, std::vector<std::string>{C("Cash,1000").ToString() + " " + std::to_string(ConversionReason)});
    CurrencyConversionProcess* process = _shop->CurrencyConversionProcess();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->FromCurrencies().ToString(), C("Cash,1000").ToString());
    EXPECT_EQ(process->ToCurrencies().ToString(), C("Gold,8").ToString());  // 7.5 to even
    EXPECT_DOUBLE_EQ(process->Duration(), 3600.0);
    EXPECT_TRUE(process->CanSpeedup());
    // The spending reason of the conversion is not carried over to a later speedup, which keeps
    // its own value.
    EXPECT_EQ(process->SpeedupCurrenciesSpentReason(), CurrenciesSpentReason::Unknown);
    EXPECT_EQ(_stateChanges, std::vector<bool>{true});
    // The price could be paid, so the popup offering more cash does not appear.
    EXPECT_FALSE(Popups().IsShowingPopup());

    // The conversion runs on the game clock until its hour has passed.
    Harness().Step(3599, 1.0f);
    EXPECT_TRUE(process->KeepWaiting());
    Harness().Step(2, 1.0f);
    EXPECT_FALSE(process->KeepWaiting());
}

TEST_F(CommercialConversionTest, ASecondStartWhileOneRunsChargesNothing) {
    // Raises the balance to 2000, enough for two conversions. The second start is therefore
    // refused because one is running, not for lack of cash.
    State().EarnCurrencies(C("Cash,1000"), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    _shop->StartCurrencyConversion(Conversion("toGold"));
    CurrencyConversionProcess* first = _shop->CurrencyConversionProcess();
    ASSERT_NE(first, nullptr);

    _shop->StartCurrencyConversion(Conversion("toGold"));
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1000"));  // the second start took nothing
    EXPECT_FALSE(Popups().IsShowingPopup());
    // The same object as before: the second start neither replaced nor restarted the process.
    EXPECT_EQ(_shop->CurrencyConversionProcess(), first);
    EXPECT_EQ(_stateChanges, std::vector<bool>{true});
}

TEST_F(CommercialConversionTest, UnpaidConversionStartsOnlyWhenThePurchaseCompletes) {
    // 999 cash: the conversion of 1000 cash is offered with a button that cannot be pressed.
    ASSERT_TRUE(State().SpendCurrencies(C("Cash,1"), CurrenciesSpentReason::Unknown));
    EXPECT_FALSE(State().CanAfford(Conversion("toGold").FromCurrency()));
    // The one cash spent above was recorded too, and it must not count in the checks below.
    _spent.clear();

    // Costs 5000 against a balance of 999, so the building opens the popup and leaves process,
    // events and balance untouched.
    _shop->StartCurrencyConversion(Conversion("toSilver"));
    EXPECT_EQ(_shop->CurrencyConversionProcess(), nullptr);
    EXPECT_TRUE(_stateChanges.empty());
    EXPECT_TRUE(_spent.empty());
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("999"));
    // The request still belongs to the popup list; this is only a view of it, used while the popup
    // is on top.
    const auto* request = dynamic_cast<const MoreCashGoldPopupRequest*>(Popups().TopPopup().get());
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->CallerPays());  // the conversion pays the chosen offer itself
    ASSERT_TRUE(request->PurchaseCallback());

    // A cancelled purchase leaves the building as it is; a completed one (the cash bought into the
    // balance) starts the conversion, which pays the chosen offer then, once.
    request->PurchaseCallback()(false, Conversion("toSilver").FromCurrency());
    EXPECT_EQ(_shop->CurrencyConversionProcess(), nullptr);
    // 999 and 4001 make 5000, exactly the price, so the balance ends at 0 if the conversion
    // charges once.
    State().EarnCurrencies(C("Cash,4001"), CurrenciesEarnedReason::IAP, FlyingCurrenciesData(nullptr, 1));
    request->PurchaseCallback()(true, Conversion("toSilver").FromCurrency());
    ASSERT_NE(_shop->CurrencyConversionProcess(), nullptr);
    // The factor of 1.5 applies on this path too: 1 silver key gives 1.5, which rounds to 2.
    EXPECT_EQ(_shop->CurrencyConversionProcess()->ToCurrencies().ToString(), C("SilverKey,2").ToString());  // 1.5
    EXPECT_DOUBLE_EQ(_shop->CurrencyConversionProcess()->Duration(), 60.0);
    EXPECT_EQ(_stateChanges, std::vector<bool>{true});
    // The recorder was cleared before the start, so this one entry shows that the charge came with
    // the completed purchase and not with the cancelled one.
    EXPECT_EQ(_spent, std::vector<std::string>{C("Cash,5000").ToString() + " " + std::to_string(ConversionReason)});
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("0"));
}

TEST_F(CommercialConversionTest, PurchaseCompletedAfterTheBuildingIsGoneReachesNothing) {
    // Only 1000 of the 5000 cash are there, so this opens the popup and leaves its callback
    // waiting.
    _shop->StartCurrencyConversion(Conversion("toSilver"));
    const auto* request = dynamic_cast<const MoreCashGoldPopupRequest*>(Popups().TopPopup().get());
    ASSERT_NE(request, nullptr);
    engine::Object::Destroy(_shop->GetGameObject());
    // Tells TearDown that the building is already gone.
    _shop = nullptr;
    Harness().Step();

    // Brings the balance to 5000, enough for the conversion, so nothing but the missing building
    // can keep the callback from starting it.
    State().EarnCurrencies(C("Cash,4000"), CurrenciesEarnedReason::IAP, FlyingCurrenciesData(nullptr, 1));
    request->PurchaseCallback()(true, Conversion("toSilver").FromCurrency());
    EXPECT_TRUE(_stateChanges.empty());
    EXPECT_TRUE(_spent.empty());
    // The bought cash stays in the balance: no charge is made when there is no building left to
    // convert it.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("5000"));
}

TEST_F(CommercialConversionTest, StartWithoutTheGameIsAnError) {
    // This building gets its properties but is not connected to the game through
    // InitializeCurrencyConversion().
    auto& lone = engine::GameObject::Create("Lone").AddComponent<KorCommercialBuilding>();
    lone.SetProperties(&_config.Shop());
    EXPECT_THROW(lone.StartCurrencyConversion(Conversion("toGold")), std::logic_error);
    // The exception comes before any payment, so the balance is unchanged although the price could
    // have been paid.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1000"));
}

}  // namespace
}  // namespace kor::testing
