// The commercial building's profit loop on the game clock: profit periods that end in a waiting
// profit, collections by tapping, the landmark boost, and currency conversions from their start to
// the last collected unit, with the building's saved state read back in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "city/profit/FullProfitCollectBehaviour.h"
#include "buildings/KorCommercialBuilding.h"
#include "city/profit/MultiTapProfitCollectBehaviour.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/state/GameStateTestSupport.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "economy/state/KorIslandState.h"
#include "engine/platform/Random.h"
#include "foundation/config/MultiplierType.h"
#include "engine/core/GameObject.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/MultiTapCollectGridTileIcon.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/PlingAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "engine/testing/RecordingLog.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/CurrencyAnimator.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/Pling.h"
#include "presentation/hud/SpriteRendererPlingManager.h"
#include "localization/LocalizedText.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor::testing {
namespace {

// The text alternates currency names and amounts, as in "Cash,100,XP,10". Inputs and expected
// values both go through this one parser, so a string comparison of two results compares amounts
// in the same notation.
Currencies C(const char* text) { return Currencies::Parse(text); }

// Equal amounts, whatever their decimal scale.
::testing::AssertionResult SameAmounts(const Currencies& actual, const char* expected) {
    // Compares values rather than text. The boost and multiplier tests need this because a product
    // can carry other trailing decimals than the literal it is checked against, which would make
    // the ToString forms differ for equal amounts.
    if (actual == C(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " is not " << C(expected).ToString();
}

// A shop with 4 jobs and {Cash 100, XP 10} per minute at level 0 (6 jobs, {Cash 200, XP 10} at level
// 1) that needs no road, the same shop needing a road, a kiosk whose profit periods have no length,
// and a conversion of 1000 cash into 5 gold in
// an hour.
class ProfitConfig {
public:
    // List entries are picked by level, so level 0 of the shop takes 4 jobs and 100 cash, level 1
    // takes 6 and 200. The kiosk names no duration and no XP, which is why its periods end at once
    // and its earnings read "Cash,10,XP,0". The road shop leaves out checkForRoad and so needs a
    // road.
    ProfitConfig()
        : _dict(ConfigurationText{"shop.type=commercial\nshop.surface=Grass\nshop.constructionCost=Cash,100\n"
                                  "shop.profitCash=[100,200]\nshop.profitXP=10\nshop.profitDurationSeconds=60\n"
                                  "shop.jobs=[4,6]\nshop.checkForRoad=false\n"
                                  "roadShop.type=commercial\nroadShop.surface=Grass\n"
                                  "roadShop.constructionCost=Cash,100\nroadShop.profitCash=[100]\n"
                                  "roadShop.profitDurationSeconds=60\nroadShop.jobs=[4]\n"
                                  "kiosk.type=commercial\nkiosk.surface=Grass\nkiosk.constructionCost=Cash,100\n"
                                  "kiosk.profitCash=[10]\nkiosk.jobs=[4]\nkiosk.checkForRoad=false\n"
                                  "toGold.type=currencyConversion\ntoGold.fromCurrency=Cash,1000\n"
                                  "toGold.toCurrency=Gold,5\ntoGold.timeInSeconds=3600\n"},
                PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          _shop(_dict, "shop"),
          _roadShop(_dict, "roadShop"),
          _kiosk(_dict, "kiosk"),
          _toGold(_dict, "toGold") {}
    const CommercialBuildingProperties& Shop() const { return _shop; }
    const CommercialBuildingProperties& RoadShop() const { return _roadShop; }
    const CommercialBuildingProperties& Kiosk() const { return _kiosk; }
    const CurrencyConversionProperties& ToGold() const { return _toGold; }

private:
    // Has to stay the first member: members are initialised in declaration order, and the four
    // property objects below are built from this dictionary.
    CombinedPropertiesDictionary _dict;
    CommercialBuildingProperties _shop;
    CommercialBuildingProperties _roadShop;
    CommercialBuildingProperties _kiosk;
    CurrencyConversionProperties _toGold;
};

// A working (Normal) shop on an island, the game's clock, statistics and routine runner, with its
// saved state in the game root; every earn, conversion state change and save upload request is
// recorded.
class CommercialProfitTest : public GameStatsTest {
protected:
    // The base set-up and StartGame come first because the clock's storage, the island and the
    // event all hang on the running game. The amounts tests check later rest on a starting balance
    // of 1000 cash and 10 gold.
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _island = std::make_unique<KorIslandState>();
        _island->Initialize(IslandStateStorage("Island"), State(), 0, false);
        // Each earning becomes one string, the amounts followed by the number of the reason.
        // Earned() builds expected entries in the same form, so the two must change together.
        State().CurrenciesEarnedEvent += [this](const Currencies& earned, CurrenciesEarnedReason reason) {
            _earned.push_back(earned.ToString() + " " + std::to_string(static_cast<int>(reason)));
        };
    }
    // The shop goes first, while the clock and the island it was given still exist. The clock is
    // released before the base class tears down the game whose storage it was built on.
    void TearDown() override {
        DestroyShop();
        _timing.reset();
        GameStatsTest::TearDown();
    }

    // Each call looks the shop's dictionary up in the game root again, under Island and then Shop.
    // That lets a test clear it after the shop is gone and before the next one is built.
    static StorageDictionary ShopStorage() {
        return StorageController::GameRoot().GetStorageDict("Island").GetStorageDict("Shop");
    }

    // A shop on the given saved state (a working building when nothing is saved yet).
    KorCommercialBuilding& MakeShop(StorageDictionary storage = ShopStorage(),
                                    const CommercialBuildingProperties* properties = nullptr) {
        // A state already in the storage is kept, so a shop rebuilt from a save comes back in the
        // state it was saved in.
        if (!storage.Contains("State")) storage.Set("State", static_cast<std::int32_t>(BuildingState::Normal));
        _shop = &engine::GameObject::Create("Shop").AddComponent<KorCommercialBuilding>();
        _shop->SetProperties(properties != nullptr ? properties : &_config.Shop());
        // The island and the conversion services have to be handed over before the Initialize call
        // that reads the storage; without them that call throws a logic_error, as the
        // UseBeforeTheGameIsKnownIsAnError test shows.
        _shop->Initialize(_island.get());
        _shop->InitializeCurrencyConversion(*_timing, GameMultipliers(), State(), Stats());
        // Subscribing before the saved state is read means an event raised during loading would be
        // recorded too. The test of a restored conversion relies on this when it expects a single
        // false and no second true.
        _shop->CurrencyConversionStateChangedEvent += [this](bool active) { _stateChanges.push_back(active); };
        GridTileContext context;
        context.routineRunner = &Runner();
        // Only counts the requests. Tests compare the count before and after an action and mostly
        // ask for an increase, not for an exact number of requests.
        context.saveUpload = [this] { ++_uploads; };
        // Plings and the flying-currency source are set up only when a fixture has provided an
        // overlay manager. They are attached before Initialize, so the building already has them
        // when it reads a saved profit.
        if (_overlays != nullptr) {
            // As the building template gives it: plings over the shop, earnings flying from it.
            auto& plings = _shop->GetGameObject().AddComponent<SpriteRendererPlingManager>();
            auto& source = _shop->GetGameObject().AddComponent<CurrencyAnimationSource>();
            _shop->SetPlingManager(&plings);
            _shop->SetCurrencyAnimationSource(&source);
            context.timing = _timing.get();
            context.overlayManager = _overlays;
        }
        _shop->Initialize(storage, nullptr, context, _shop->Properties(), std::nullopt);
        return *_shop;
    }
    // A working shop with its level's jobs and `employees` of them filled, on islands whose
    // population equals their employees, so the staff stays.
    KorCommercialBuilding& MakeStaffedShop(std::int32_t employees) {
        // Jobs are set before employees because the number of jobs limits the staff.
        KorCommercialBuilding& shop = MakeShop();
        shop.SetMaxEmployeesAndProfit();
        shop.SetEmployees(employees);
        // Adding the difference instead of `employees` stays right when a test builds a second
        // shop on an island that already has inhabitants. Without the match, the employees routine
        // would move the staff towards the population during the test and change the profit.
        _island->AddPopulation(State().GlobalEmployees() - State().GlobalPopulation());
        return shop;
    }

    // Does nothing when there is no shop, so a derived TearDown may call it and the base TearDown
    // call it again. The frame of zero seconds lets the engine carry out the destruction without
    // moving the game clock.
    void DestroyShop() {
        if (_shop == nullptr) return;
        engine::Object::Destroy(_shop->GetGameObject());
        _shop = nullptr;
        Harness().Step(1, 0.0f);
    }
    // Saves the shop's state as save text, ends the shop and builds a new one on the text read back.
    KorCommercialBuilding& RebuildShopFromSave() {
        // The text must be taken before the shop is destroyed, because the storage is reached
        // through it. References to the old shop are dead after this call; callers have to use the
        // returned one. Earnings and upload counts are deliberately carried over, only the
        // conversion events start afresh.
        const std::string saved = StorageController::StorageToString(_shop->Storage());
        DestroyShop();
        _stateChanges.clear();
        return MakeShop(StorageController::StringToStorage(saved));
    }

    // Runs one frame per second, so a period of 60 seconds takes 60 frames and anything due in
    // between is seen at the next whole second. Tests that need finer timing step the harness
    // themselves.
    void Seconds(int seconds) { Harness().Step(seconds, 1.0f); }
    // Presses the building directly with no frame between presses, so several taps all fall
    // between the same two frames.
    void Tap(int times = 1) {
        for (int i = 0; i < times; ++i) _shop->OnBuildingPressed();
    }

    static std::string Earned(const char* currencies, CurrenciesEarnedReason reason) {
        return C(currencies).ToString() + " " + std::to_string(static_cast<int>(reason));
    }

    // Declared before the other members so that it is destroyed after them; shops keep pointers to
    // the properties inside it.
    const ProfitConfig _config;
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<KorIslandState> _island;  // the island's totals; the buildings hold it without owning it
    // Not owned: the game object holds the component. DestroyShop resets this to null, and
    // building another shop overwrites it.
    KorCommercialBuilding* _shop = nullptr;
    // Runs on across rebuilt shops, so a test can check what was earned before and after loading
    // as one list.
    std::vector<std::string> _earned;
    std::vector<bool> _stateChanges;
    int _uploads = 0;
    OverlayManager* _overlays = nullptr;  // set: the shops get their plings and flying-currency source
};

// ---- Profit periods

struct PeriodCase {
    const char* name;
    // Share of the 4 jobs that is filled, which scales the profit.
    std::int32_t employees;
    const char* profit;  // "" when the period yields nothing
    // Whether the offered profit should be flagged as that of a full staff.
    bool maxed;
};

// Adds the case parameter to the shop fixture, so every case gets a fresh game, clock and island.
class ProfitPeriodTest : public CommercialProfitTest, public ::testing::WithParamInterface<PeriodCase> {};

// CurrentProfit is the profit of a full staff and stays at 100 cash and 10 XP whatever the number
// of employees. The offered TotalProfit is scaled by the filled jobs: with 3 of 4 it is 100 * 3 /
// 4 = 75 cash and 10 * 3 / 4 = 7.5 XP.
TEST_P(ProfitPeriodTest, PeriodEndsInTheProfitOfItsStaff) {
    const PeriodCase& c = GetParam();
    KorCommercialBuilding& shop = MakeStaffedShop(c.employees);
    EXPECT_EQ(shop.MaxEmployees(), 4);
    EXPECT_EQ(shop.CurrentProfit().ToString(), C("Cash,100,XP,10").ToString());
    ASSERT_NE(shop.ProfitProcess(), nullptr);
    EXPECT_DOUBLE_EQ(shop.ProfitProcess()->Duration(), 60.0);
    EXPECT_TRUE(shop.Storage().Contains("ProfitProcess"));
    EXPECT_TRUE(shop.HasTimeLeft());
    EXPECT_EQ(shop.ProfitRoutineState(), KorCommercialBuilding::ProfitRoutineIdle);

    Seconds(59);
    // One second before the end nothing may be on offer; together with the step after it this pins
    // the end to the sixtieth second.
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);
    EXPECT_NEAR(shop.ProfitTimeLeft(), 1.0, 1e-6);
    Seconds(1);

    if (*c.profit == '\0') {
        // Nothing to collect: the next period follows.
        EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);
        // A frame of zero seconds lets the loop start the next period without using up any of it,
        // so the whole 60 seconds must still be left.
        Harness().Step(1, 0.0f);
        ASSERT_NE(shop.ProfitProcess(), nullptr);
        EXPECT_NEAR(shop.ProfitTimeLeft(), 60.0, 1e-6);
        EXPECT_FALSE(shop.Storage().Contains("ProfitBehaviourType"));
        return;
    }
    // The cast tells the two kinds of waiting profit apart: a full profit is collected in one tap,
    // a multi-tap profit unit by unit.
    const auto* full = dynamic_cast<const FullProfitCollectBehaviour*>(shop.CurrentProfitCollectBehaviour());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->TotalProfit().ToString(), C(c.profit).ToString());
    EXPECT_EQ(full->Maxed(), c.maxed);
    EXPECT_EQ(full->CurrenciesEarnedReason(), CurrenciesEarnedReason::BuildingCollect);
    EXPECT_EQ(shop.ProfitProcess(), nullptr);
    EXPECT_FALSE(shop.HasTimeLeft());
    EXPECT_EQ(shop.ProfitRoutineState(), KorCommercialBuilding::ProfitRoutineProfitWaiting);
    // The waiting profit is in the saved state, the finished period is not.
    EXPECT_FALSE(shop.Storage().Contains("ProfitProcess"));
    // The saved number selects the kind of profit to rebuild on loading: 0 stands for the full
    // profit and 1 for the multi-tap one. The fallback of -1 matches neither, so a missing key
    // fails the check.
    EXPECT_EQ(shop.Storage().Get<std::int32_t>("ProfitBehaviourType", -1), 0);
    EXPECT_TRUE(shop.Storage().Contains("ProfitCollectBehaviour"));
}

// The cases cover a full staff, two partial ones and none. Only the full staff sets the flag, and
// without staff no profit is offered at all.
INSTANTIATE_TEST_SUITE_P(Cases, ProfitPeriodTest,
                         ::testing::Values(PeriodCase{"FullStaff", 4, "Cash,100,XP,10", true},
                                           PeriodCase{"ThreeOfFour", 3, "Cash,75,XP,7.5", false},
                                           PeriodCase{"OneOfFour", 1, "Cash,25,XP,2.5", false},
                                           PeriodCase{"NoStaff", 0, "", false}),
                         [](const ::testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

TEST_F(CommercialProfitTest, CollectionEarnsAndOnlyThenANewPeriodStarts) {
    KorCommercialBuilding& shop = MakeStaffedShop(3);
    Seconds(60);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);

    // An uncollected profit keeps waiting: no new period.
    Seconds(600);
    // Ten period lengths have passed by now, so a loop that ran on past an uncollected profit
    // would show a new process or an automatic earning here.
    EXPECT_EQ(shop.ProfitProcess(), nullptr);
    EXPECT_TRUE(_earned.empty());

    const int uploadsBefore = _uploads;
    Tap();
    EXPECT_EQ(_earned, std::vector<std::string>{Earned("Cash,75,XP,7.5", CurrenciesEarnedReason::BuildingCollect)});
    // 1000 at the start plus the 75 collected.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1075"));
    EXPECT_EQ(Stats().TimesCollected(), 1);
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);
    EXPECT_FALSE(shop.Storage().Contains("ProfitCollectBehaviour"));
    EXPECT_FALSE(shop.Storage().Contains("ProfitBehaviourType"));
    // Only an increase is required, since how many save requests a collection makes is not part of
    // the rule tested here.
    EXPECT_GT(_uploads, uploadsBefore);

    // The next period starts with the next frame and runs its full length.
    Harness().Step(1, 0.0f);
    ASSERT_NE(shop.ProfitProcess(), nullptr);
    EXPECT_NEAR(shop.ProfitTimeLeft(), 60.0, 1e-6);

    // A tap without a waiting profit collects nothing.
    Tap();
    EXPECT_EQ(_earned.size(), 1u);
    EXPECT_EQ(Stats().TimesCollected(), 1);
}

TEST_F(CommercialProfitTest, ExtraCollectionsYieldTheProfitWithoutExperience) {
    // The setting is static and so holds for all commercial buildings. It has to be switched off
    // again within the test or it would reach the tests that follow.
    KorCommercialBuilding::EnableMultipleCollect(1);
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    Seconds(60);
    // Switched off before the first tap. The extra collection is still granted, which shows that
    // it was fixed at the latest when the profit was offered.
    KorCommercialBuilding::DisableMultipleCollect();
    Tap();
    // The first of the two taps earns, but the profit is not used up yet. The statistics count a
    // collection only with the tap that finishes it, so the count reaches 1 after the second.
    EXPECT_EQ(Stats().TimesCollected(), 0);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    Tap();
    EXPECT_EQ(_earned, (std::vector<std::string>{Earned("Cash,100,XP,10", CurrenciesEarnedReason::BuildingCollect),
                                                 Earned("Cash,100", CurrenciesEarnedReason::BuildingCollect)}));
    EXPECT_EQ(Stats().TimesCollected(), 1);
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);
}

TEST_F(CommercialProfitTest, NoCollectionOutsideTheNormalState) {
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    Seconds(60);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    // Writes the state into the storage and reads it back in, which puts the building into
    // demolition without running one. The profit must survive the refused tap instead of being
    // dropped.
    shop.Storage().Set("State", static_cast<std::int32_t>(BuildingState::Demolishing));
    shop.Deserialize(shop.Storage());
    Tap();
    EXPECT_TRUE(_earned.empty());
    EXPECT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
}

TEST_F(CommercialProfitTest, StoppedLoopKeepsItsPeriodAndRestartedLoopGoesOn) {
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    Seconds(30);
    // Stops the loop halfway through its period. The period itself is tied to the game clock and
    // not to the loop, so its end still passes: 30 + 60 = 90 seconds go by for a length of 60.
    shop.StopProfitRoutine();
    EXPECT_FALSE(shop.IsProfitRoutineRunning());
    Seconds(60);
    ASSERT_NE(shop.ProfitProcess(), nullptr);  // nothing offered while stopped
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);

    const int uploadsBefore = _uploads;
    shop.StartProfitRoutine();
    EXPECT_GT(_uploads, uploadsBefore);
    EXPECT_TRUE(shop.IsProfitRoutineRunning());
    // No time is added here, so the profit can only come from the period that ran out while the
    // loop was stopped.
    Harness().Step(1, 0.0f);
    EXPECT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);  // the period had ended meanwhile
}

// Guards against a loop that spins within one frame when a period has zero length and yields
// nothing, which would hang the game or flood it with save requests.
TEST_F(CommercialProfitTest, PeriodsWithoutLengthOrStaffGiveWayEveryFrame) {
    KorCommercialBuilding& kiosk = MakeShop(ShopStorage(), &_config.Kiosk());
    kiosk.SetMaxEmployeesAndProfit();
    ASSERT_EQ(kiosk.Employees(), 0);
    // Leaves the requests made while building the kiosk out of the count below.
    _uploads = 0;
    Harness().Step(10, 0.1f);
    // One empty period a frame: its start and its end each save.
    EXPECT_LE(_uploads, 2 * 10 + 2);
    // The bounds are 18 and 22 requests in ten frames, which is nine to eleven empty periods of
    // two requests each. The slack covers a period that began before or ends after the counted
    // frames.
    EXPECT_GE(_uploads, 2 * 9);

    // With staff each period offers its profit at once, and the next starts after the collection.
    kiosk.SetEmployees(4);
    _island->AddPopulation(4);
    Harness().Step(2, 0.1f);
    ASSERT_NE(kiosk.CurrentProfitCollectBehaviour(), nullptr);
    Tap();
    Harness().Step(2, 0.1f);
    Tap();
    // The XP amount of 0 stays in the text because the kiosk is configured without profitXP, and
    // entries are compared as strings.
    EXPECT_EQ(_earned, std::vector<std::string>(2, Earned("Cash,10,XP,0", CurrenciesEarnedReason::BuildingCollect)));
}

// ---- Jobs, profit and boost

struct BoostCase {
    const char* name;
    // Percentage handed to AddBoostPercentage. It may lie outside 0 to 100; the effect is clamped
    // to that range.
    std::int32_t boost;
    // The 4 base jobs plus the boosted share rounded up: 50 percent gives 4 + 2 = 6.
    std::int32_t jobs;
    const char* currentProfit;
};

class CommercialBoostTest : public CommercialProfitTest, public ::testing::WithParamInterface<BoostCase> {};

// The boost adds jobs but no employees, so the staff stays at 4. The unboosted profit must keep
// its plain value in every case.
TEST_P(CommercialBoostTest, BoostRaisesJobsAndProfit) {
    const BoostCase& c = GetParam();
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    shop.AddBoostPercentage(c.boost);
    EXPECT_EQ(shop.MaxEmployees(), c.jobs);
    EXPECT_EQ(shop.Employees(), std::min(4, c.jobs));
    EXPECT_TRUE(SameAmounts(shop.CurrentProfit(), c.currentProfit));
    EXPECT_EQ(shop.UnboostedCurrentProfit().ToString(), C("Cash,100,XP,10").ToString());
    EXPECT_EQ(shop.Storage().Get<std::int32_t>("maxEmployees", -1), c.jobs);
    // The raw sum is saved, not the clamped value: with a boost of 130 the storage holds 130 while
    // jobs and profit are those of 100 percent.
    EXPECT_EQ(shop.Storage().Get<std::int32_t>("BoostedPercentage", -1), c.boost);
}

// Each profit is the full-staff profit raised by the clamped percentage: 25 percent turns 100 into
// 125 and 10 into 12.5, and 130 percent counts as 100, which doubles both to 200 and 20.
INSTANTIATE_TEST_SUITE_P(Cases, CommercialBoostTest,
                         ::testing::Values(BoostCase{"Half", 50, 6, "Cash,150,XP,15"},
                                           BoostCase{"Quarter", 25, 5, "Cash,125,XP,12.5"},  // 4 + ceil(1)
                                           BoostCase{"ClampedAt100", 130, 8, "Cash,200,XP,20"},
                                           BoostCase{"ClampedAt0", -10, 4, "Cash,100,XP,10"}),
                         [](const ::testing::TestParamInfo<BoostCase>& info) { return std::string(info.param.name); });

TEST_F(CommercialProfitTest, ServerFactorsMultiplyProfitAndExperienceTwice) {
    // Sets factor 2 for commercial profit and factor 3 for XP, before the shop exists. Cash gets
    // only the first, 100 * 2 = 200, while XP gets both, 10 * 2 * 3 = 60.
    GameMultipliers().HandlePullResponse(std::map<std::string, std::string>{
        {std::string(ServerKeyOf(MultiplierType::CommercialBuildingProfit)), "2"},
        {std::string(ServerKeyOf(MultiplierType::XP)), "3"}});
    KorCommercialBuilding& shop = MakeStaffedShop(3);
    EXPECT_TRUE(SameAmounts(shop.CurrentProfit(), "Cash,200,XP,60"));
    EXPECT_TRUE(SameAmounts(shop.UnboostedCurrentProfit(), "Cash,200,XP,60"));
    // Three of four jobs are filled, so the multiplied amounts shrink to 200 * 3 / 4 = 150 and 60
    // * 3 / 4 = 45.
    EXPECT_TRUE(SameAmounts(shop.Profit(), "Cash,150,XP,45"));
    Seconds(60);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    EXPECT_TRUE(SameAmounts(shop.CurrentProfitCollectBehaviour()->TotalProfit(), "Cash,150,XP,45"));
    // The stored full-staff profit is kept without the factors.
    EXPECT_TRUE(SameAmounts(Currencies(shop.Storage().GetStorageDict("profit")), "Cash,100,XP,10"));
}

TEST_F(CommercialProfitTest, FewerJobsCutTheEmployees) {
    KorCommercialBuilding& shop = MakeShop();
    shop.AddBoostPercentage(50);
    shop.SetEmployees(6);
    // Boosts add up, so this brings the total back to 0 and the jobs from 6 to 4. The two
    // employees over that number have to leave at once, without waiting for the employees routine.
    shop.AddBoostPercentage(-50);
    EXPECT_EQ(shop.MaxEmployees(), 4);
    EXPECT_EQ(shop.Employees(), 4);
    shop.SetCurrentLevel(1);
    // Called after the level change so that jobs and full-staff profit are taken from the entries
    // of level 1.
    shop.SetMaxEmployeesAndProfit();
    EXPECT_EQ(shop.MaxEmployees(), 6);
    EXPECT_EQ(shop.CurrentProfit().ToString(), C("Cash,200,XP,10").ToString());
    shop.SetEmployees(3);
    // Three of the 6 jobs of level 1 are half the staff, so half of 200 cash and 10 XP.
    EXPECT_EQ(shop.Profit().ToString(), C("Cash,100,XP,5").ToString());
}

// ---- Employees

struct StaffCase {
    const char* name;
    bool needsRoad;
    bool hasRoad;
    std::int32_t population;
    std::int32_t startEmployees;
    // The smaller of the population and the 4 jobs, or 0 when a needed road is missing.
    std::int32_t finalEmployees;
};

class CommercialStaffTest : public CommercialProfitTest, public ::testing::WithParamInterface<StaffCase> {};

TEST_P(CommercialStaffTest, StaffStepsOneAtATimeTowardsThePopulation) {
    const StaffCase& c = GetParam();
    // The waits between steps are random; a fixed seed makes every run take the same ones.
    engine::Random::InitState(7);
    KorCommercialBuilding& shop = MakeShop(ShopStorage(), c.needsRoad ? &_config.RoadShop() : nullptr);
    shop.SetHasRoad(c.hasRoad);
    shop.SetMaxEmployeesAndProfit();
    shop.SetEmployees(c.startEmployees);
    _island->AddPopulation(c.population);
    ASSERT_TRUE(shop.IsEmployeesRoutineRunning());

    // The first step comes after 1 to 3 seconds, each further one at most 3 seconds after a change.
    std::vector<std::int32_t> counts{shop.Employees()};
    // Sixty seconds are far more than the at most four steps need, so the rest of the time shows
    // that the staff stays at its final number. A wait lasts at least a second, so looking once a
    // second does not skip a step.
    for (int second = 0; second < 60; ++second) {
        Seconds(1);
        if (shop.Employees() != counts.back()) counts.push_back(shop.Employees());
    }
    std::vector<std::int32_t> expected;
    // Builds the full staircase of counts: from 4 down to 1 it is 4, 3, 2, 1. When start and end
    // are equal the loop adds that one value and stops, meaning no change may be seen at all.
    const int direction = c.finalEmployees >= c.startEmployees ? 1 : -1;
    for (std::int32_t n = c.startEmployees;; n += direction) {
        expected.push_back(n);
        if (n == c.finalEmployees) break;
    }
    EXPECT_EQ(counts, expected);
    // This is the only shop on the island, so the game-wide total has to equal its staff.
    EXPECT_EQ(State().GlobalEmployees(), c.finalEmployees);
    EXPECT_EQ(shop.Storage().Get<std::int32_t>("employees", -1), c.finalEmployees);
}

// The cases differ in what limits the staff: the jobs, the population, or a missing road, which
// counts as a target of 0 even with ten inhabitants.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommercialStaffTest,
    ::testing::Values(StaffCase{"FillsUpToTheJobs", false, false, 10, 0, 4},
                      StaffCase{"FillsUpToThePopulation", false, false, 2, 0, 2},
                      StaffCase{"EqualPopulationStays", false, false, 3, 3, 3},
                      StaffCase{"SmallerPopulationEmpties", false, false, 1, 4, 1},
                      StaffCase{"WithoutRoadFallsToZero", true, false, 10, 3, 0},
                      StaffCase{"WithRoadFills", true, true, 10, 1, 4}),
    [](const ::testing::TestParamInfo<StaffCase>& info) { return std::string(info.param.name); });

TEST_F(CommercialProfitTest, EmployeesRoutineWaitsOneToThreeSecondsAfterAChange) {
    engine::Random::InitState(11);
    KorCommercialBuilding& shop = MakeShop();
    shop.SetMaxEmployeesAndProfit();
    _island->AddPopulation(10);
    std::vector<int> changeSeconds;
    // Forty quarter seconds make 10 seconds, while four waits of the longest kind would take more.
    // That all four steps fit in depends on the seed above, so another seed may need more ticks.
    for (int tick = 1; tick <= 40; ++tick) {  // quarter seconds
        const std::int32_t before = shop.Employees();
        Harness().Step(1, 0.25f);
        if (shop.Employees() != before) changeSeconds.push_back(tick);
    }
    // Ten inhabitants for 4 jobs: one change for each job, then no more.
    ASSERT_EQ(changeSeconds.size(), 4u);
    int previous = 0;
    for (const int tick : changeSeconds) {
        EXPECT_GE(tick - previous, 4);   // 1 second
        EXPECT_LE(tick - previous, 13);  // 3 seconds and a frame
        previous = tick;
    }
    shop.StopEmployeesRoutine();
    EXPECT_FALSE(shop.IsEmployeesRoutineRunning());
}

// ---- Currency conversion

TEST_F(CommercialProfitTest, ConversionReplacesThePeriodAndEndsInSingleUnits) {
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    Seconds(10);
    ASSERT_NE(shop.ProfitProcess(), nullptr);

    shop.StartCurrencyConversion(_config.ToGold());
    // The price of 1000 is the whole starting balance and is taken at the start, not when the
    // conversion ends.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("0"));
    EXPECT_EQ(_stateChanges, std::vector<bool>{true});
    EXPECT_EQ(shop.ProfitProcess(), nullptr);  // the running period is cancelled and dropped
    EXPECT_FALSE(shop.Storage().Contains("ProfitProcess"));
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);
    EXPECT_TRUE(shop.Storage().Contains("CurrencyConversion"));
    EXPECT_EQ(shop.ProfitRoutineState(), KorCommercialBuilding::ProfitRoutineConverting);
    EXPECT_NEAR(shop.ProfitTimeLeft(), 3600.0, 1e-6);
    EXPECT_TRUE(shop.IsProfitRoutineRunning());

    // Stops one second short of the hour, to show that neither gold nor an ordinary profit appears
    // early.
    Seconds(3599);
    EXPECT_NE(shop.CurrencyConversionProcess(), nullptr);
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);  // no profit period meanwhile
    Seconds(1);
    EXPECT_EQ(shop.CurrencyConversionProcess(), nullptr);
    EXPECT_FALSE(shop.Storage().Contains("CurrencyConversion"));
    // The end of the conversion is reported in the same frame that turns it into a waiting profit.
    EXPECT_EQ(_stateChanges, (std::vector<bool>{true, false}));
    const auto* multiTap = dynamic_cast<const MultiTapProfitCollectBehaviour*>(shop.CurrentProfitCollectBehaviour());
    ASSERT_NE(multiTap, nullptr);
    EXPECT_EQ(multiTap->RemainingProfit().ToString(), C("Gold,5").ToString());
    EXPECT_EQ(shop.Storage().Get<std::int32_t>("ProfitBehaviourType", -1), 1);
    EXPECT_EQ(shop.ProfitRoutineState(), KorCommercialBuilding::ProfitRoutineProfitWaiting);

    // 5 taps of 1 gold; only the last counts as a collection.
    Tap(4);
    // Four of five units are collected and the count is still 0, as for any profit that is not
    // used up yet.
    EXPECT_EQ(Stats().TimesCollected(), 0);
    Tap();
    EXPECT_EQ(Stats().TimesCollected(), 1);
    EXPECT_EQ(_earned, std::vector<std::string>(5, Earned("Gold,1", CurrenciesEarnedReason::CurrencyConversion)));
    // 10 gold at the start plus the 5 converted ones.
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("15"));
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);

    // Then the profit periods go on.
    Harness().Step(1, 0.0f);
    ASSERT_NE(shop.ProfitProcess(), nullptr);
    EXPECT_NEAR(shop.ProfitTimeLeft(), 60.0, 1e-6);
}

TEST_F(CommercialProfitTest, CancelledConversionYieldsNothing) {
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    shop.StartCurrencyConversion(_config.ToGold());
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);
    // Cancelling only marks the process; the frame that follows lets the profit loop notice it and
    // drop it from the building.
    shop.CurrencyConversionProcess()->Cancel();
    Harness().Step(1, 0.0f);
    EXPECT_EQ(shop.CurrencyConversionProcess(), nullptr);
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);
    // Listeners hear the end of a cancelled conversion just as they do that of a finished one.
    EXPECT_EQ(_stateChanges, (std::vector<bool>{true, false}));
    Tap(5);
    EXPECT_TRUE(_earned.empty());
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("10"));
    Harness().Step(1, 0.0f);
    EXPECT_NE(shop.ProfitProcess(), nullptr);  // back to profit periods
}

TEST_F(CommercialProfitTest, UnpaidConversionLeavesThePeriodRunning) {
    // Leaves 999 cash, one short of the price, which is the closest case that must be refused.
    ASSERT_TRUE(State().SpendCurrencies(C("Cash,1"), CurrenciesSpentReason::Unknown));
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    const int uploadsBefore = _uploads;
    shop.StartCurrencyConversion(_config.ToGold());
    EXPECT_EQ(shop.CurrencyConversionProcess(), nullptr);
    EXPECT_NE(shop.ProfitProcess(), nullptr);
    EXPECT_TRUE(_stateChanges.empty());
    // A refused start must change nothing that would need saving: no event, no request, and the
    // running period stays.
    EXPECT_EQ(_uploads, uploadsBefore);
}

TEST_F(CommercialProfitTest, SavedConversionContinuesInTheRebuiltBuilding) {
    MakeStaffedShop(4);
    // Goes through the member instead of a local reference, because the shop is replaced further
    // down.
    _shop->StartCurrencyConversion(_config.ToGold());
    const double startTime = _shop->CurrencyConversionProcess()->StartTime();
    const double endTime = _shop->CurrencyConversionProcess()->EndTime();
    Seconds(1000);

    KorCommercialBuilding& shop = RebuildShopFromSave();
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);
    // Start and end are compared as saved points on the clock, so loading must neither restart the
    // conversion nor shift it.
    EXPECT_DOUBLE_EQ(shop.CurrencyConversionProcess()->StartTime(), startTime);
    EXPECT_DOUBLE_EQ(shop.CurrencyConversionProcess()->EndTime(), endTime);
    EXPECT_EQ(shop.CurrencyConversionProcess()->FromCurrencies().ToString(), C("Cash,1000").ToString());
    EXPECT_EQ(shop.CurrencyConversionProcess()->ToCurrencies().ToString(), C("Gold,5").ToString());
    EXPECT_EQ(shop.MaxEmployees(), 4);
    EXPECT_EQ(shop.Employees(), 4);
    EXPECT_EQ(shop.CurrentProfit().ToString(), C("Cash,100,XP,10").ToString());
    EXPECT_EQ(shop.ProfitProcess(), nullptr);
    // 3600 seconds less the 1000 that passed before the save; rebuilding the shop takes no game
    // time.
    EXPECT_NEAR(shop.ProfitTimeLeft(), 2600.0, 1e-6);
    EXPECT_TRUE(shop.IsProfitRoutineRunning());

    Seconds(2599);
    EXPECT_NE(shop.CurrencyConversionProcess(), nullptr);
    Seconds(1);
    // Only the end is reported. The rebuilt shop must not announce the restored conversion as a
    // newly started one.
    EXPECT_EQ(_stateChanges, std::vector<bool>{false});
    Tap(5);
    EXPECT_EQ(_earned, std::vector<std::string>(5, Earned("Gold,1", CurrenciesEarnedReason::CurrencyConversion)));
    EXPECT_EQ(Stats().TimesCollected(), 1);
}

TEST_F(CommercialProfitTest, RestoredMultiTapProfitContinuesWhereItStopped) {
    MakeStaffedShop(4);
    _shop->StartCurrencyConversion(_config.ToGold());
    Seconds(3600);
    // Takes 2 of the 5 gold, so the save holds a partly collected profit with 3 units left.
    Tap(2);

    const int uploadsBefore = _uploads;
    KorCommercialBuilding& shop = RebuildShopFromSave();
    EXPECT_GT(_uploads, uploadsBefore);  // reading a multi-tap profit asks for the upload
    const auto* multiTap = dynamic_cast<const MultiTapProfitCollectBehaviour*>(shop.CurrentProfitCollectBehaviour());
    ASSERT_NE(multiTap, nullptr);
    EXPECT_EQ(multiTap->RemainingProfit().ToString(), C("Gold,3").ToString());
    EXPECT_EQ(multiTap->CurrenciesEarnedReason(), CurrenciesEarnedReason::CurrencyConversion);
    Tap(3);
    // Two entries from before the save and three from after it, with no unit paid twice or lost.
    EXPECT_EQ(_earned, std::vector<std::string>(5, Earned("Gold,1", CurrenciesEarnedReason::CurrencyConversion)));
    EXPECT_EQ(Stats().TimesCollected(), 1);
    EXPECT_EQ(shop.CurrentProfitCollectBehaviour(), nullptr);
}

TEST_F(CommercialProfitTest, RestoredFullProfitAndPeriodContinue) {
    MakeStaffedShop(3);
    Seconds(60);
    KorCommercialBuilding& shop = RebuildShopFromSave();
    const auto* full = dynamic_cast<const FullProfitCollectBehaviour*>(shop.CurrentProfitCollectBehaviour());
    ASSERT_NE(full, nullptr);
    // The flag comes from the save here; 3 of 4 employees earned this profit.
    EXPECT_FALSE(full->Maxed());
    Tap();
    EXPECT_EQ(_earned, std::vector<std::string>{Earned("Cash,75,XP,7.5", CurrenciesEarnedReason::BuildingCollect)});

    // A period saved while running keeps its end.
    Harness().Step(1, 0.0f);
    Seconds(20);
    KorCommercialBuilding& again = RebuildShopFromSave();
    ASSERT_NE(again.ProfitProcess(), nullptr);
    // 20 of the 60 seconds had passed when the period was saved.
    EXPECT_NEAR(again.ProfitTimeLeft(), 40.0, 1e-6);
    Seconds(40);
    EXPECT_NE(again.CurrentProfitCollectBehaviour(), nullptr);
}


// ---- Faults of the profit and conversion paths

TEST_F(CommercialProfitTest, ConversionStartedWhileAProfitWaitsCollectsItFirst) {
    ASSERT_TRUE(State().SpendCurrencies(C("Cash,100"), CurrenciesSpentReason::Unknown));  // 900 left
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    Seconds(60);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    // The profit pays the rest of the price.
    shop.StartCurrencyConversion(_config.ToGold());
    ASSERT_TRUE(shop.CurrencyConversionProcess() == nullptr);  // 900 do not pay 1000
    // Brings the balance back to exactly 1000. There is no source object for the currencies to fly
    // from, hence the null.
    State().EarnCurrencies(C("Cash,100"), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    // Drops the test's own earning from the record. The collection that shows up next therefore
    // also proves that the refused start had left the profit waiting.
    _earned.clear();
    shop.StartCurrencyConversion(_config.ToGold());
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);
    EXPECT_EQ(_earned, std::vector<std::string>{Earned("Cash,100,XP,10", CurrenciesEarnedReason::BuildingCollect)});
    // 1000 plus the collected 100, less the price of 1000.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("100"));
    EXPECT_EQ(Stats().TimesCollected(), 1);
    EXPECT_FALSE(shop.Storage().Contains("ProfitCollectBehaviour"));

    // The converted gold then waits on its own.
    Seconds(3600);
    Tap(5);
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("15"));
    // One for the profit collected at the start of the conversion and one for the last of the five
    // gold units.
    EXPECT_EQ(Stats().TimesCollected(), 2);
}

// The more-cash-or-gold popup only lets the player choose an offer and pays nothing; an offer chosen
// after the conversion's building is gone reaches nothing, so nothing is paid and nothing given back.
TEST_F(CommercialProfitTest, AnOfferChosenAfterTheConversionsBuildingIsGonePaysNothing) {
    ASSERT_TRUE(State().SpendCurrencies(C("Cash,500"), CurrenciesSpentReason::Unknown));  // 500 left
    MakeStaffedShop(4);
    _shop->StartCurrencyConversion(_config.ToGold());
    // With too little cash the start opens a popup in place of a conversion.
    ASSERT_EQ(Popups().OpenedPopupRequests().size(), 1u);
    const auto request = std::dynamic_pointer_cast<const MoreCashGoldPopupRequest>(Popups().TopPopup());
    ASSERT_NE(request, nullptr);
    // Payment is left to whoever opened the popup, which is why nothing at all is paid once that
    // building no longer exists.
    EXPECT_TRUE(request->CallerPays());
    DestroyShop();

    // The player buys the missing cash in the popup, which pays nothing itself.
    State().EarnCurrencies(C("Cash,500"), CurrenciesEarnedReason::IAP, FlyingCurrenciesData(nullptr, 1));
    // Taken after the purchase and before the callback, so that any spending the callback caused
    // would show as a difference.
    const Currencies spent = State().CurrenciesSpent();
    request->PurchaseCallback()(true, C("Cash,1000"));
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1000"));
    EXPECT_EQ(State().CurrenciesSpent(), spent);
}

// The flag must compare two amounts that both include the factor. At 0.5 a full staff earns 50 of
// a possible 50 and is full, though 50 is below the plain 100. At 2 a staff of three earns 150 of
// 200 and is partial, though 150 is above the plain 100.
TEST_F(CommercialProfitTest, FullProfitFlagComparesMultipliedAmounts) {
    // With factors below 1 a full staff's profit is still full; with factors above 1 a partial
    // staff's is still partial.
    for (const auto& [factor, employees, maxed] :
         std::vector<std::tuple<const char*, std::int32_t, bool>>{{"0.5", 4, true}, {"2", 3, false}, {"2", 4, true}}) {
        SCOPED_TRACE(std::string(factor) + " x " + std::to_string(employees));
        GameMultipliers().HandlePullResponse(std::map<std::string, std::string>{
            {std::string(ServerKeyOf(MultiplierType::CommercialBuildingProfit)), factor}});
        MakeStaffedShop(employees);
        Seconds(60);
        const auto* full = dynamic_cast<const FullProfitCollectBehaviour*>(_shop->CurrentProfitCollectBehaviour());
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(full->Maxed(), maxed);
        DestroyShop();
        // Without this the next round's shop would load the waiting profit of the previous one
        // instead of starting a new period.
        ShopStorage().InternalDictionary()->Clear();
    }
}

TEST_F(CommercialProfitTest, LevelBeyondTheListsUsesTheLastEntryAndLogs) {
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    // Level 5 lies past the end of both lists. The last entry is used and an error is logged, so a
    // building with too high a level goes on working.
    shop.SetCurrentLevel(5);  // the lists have two entries
    shop.SetMaxEmployeesAndProfit();
    EXPECT_EQ(shop.MaxEmployees(), 6);
    EXPECT_EQ(shop.CurrentProfit().ToString(), C("Cash,200,XP,10").ToString());
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "no entry for level 5"));
    // The loop keeps going on the last entry.
    shop.SetEmployees(6);
    // Raises the population from 4 to 6 to match the larger staff, so that nobody leaves within
    // the minute.
    _island->AddPopulation(2);
    Seconds(60);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    Tap();
    EXPECT_EQ(_earned, std::vector<std::string>{Earned("Cash,200,XP,10", CurrenciesEarnedReason::BuildingCollect)});
}

TEST_F(CommercialProfitTest, IconsFollowTheStaffTheProfitAndTheConversion) {
    engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
        GridTileIconAssetCollection::DefaultTemplates(nullptr));
    auto& overlays = engine::GameObject::Create("Overlays").AddComponent<OverlayManager>();
    // The shop's object carries its icons, as the game's building templates make it.
    engine::GameObject& object = engine::GameObject::Create("Shop");
    // The shop is put together by hand here because the icon manager has to be on the object
    // before the building reads its state and shows its first icon.
    object.AddComponent<GridTileIconManager>().Initialize(&overlays);
    _shop = &object.AddComponent<KorCommercialBuilding>();
    _shop->SetProperties(&_config.Shop());
    _shop->Initialize(_island.get());
    _shop->InitializeCurrencyConversion(*_timing, GameMultipliers(), State(), Stats());
    StorageDictionary storage = ShopStorage();
    storage.Set("State", static_cast<std::int32_t>(BuildingState::Normal));
    GridTileContext context;
    context.routineRunner = &Runner();
    _shop->Initialize(storage, nullptr, context, _shop->Properties(), std::nullopt);
    const GridTileIconManager& icons = *object.GetComponent<GridTileIconManager>();
    // Collects every icon type on show, in enum order. Comparing the whole set also catches an old
    // icon that was left standing beside the new one.
    const auto shown = [&icons] {
        std::vector<GridTileIconType> set;
        for (std::int32_t i = 0; i < GridTileIconTypeCount; ++i)
            if (icons.IsShowingIcon(static_cast<GridTileIconType>(i))) set.push_back(static_cast<GridTileIconType>(i));
        return set;
    };
    using T = GridTileIconType;
    // A new shop has no staff, and this icon appears right at Initialize, without a frame in
    // between.
    EXPECT_EQ(shown(), std::vector<T>{T::NoEmployees});

    _shop->SetMaxEmployeesAndProfit();
    _shop->SetEmployees(3);
    _island->AddPopulation(3);
    EXPECT_EQ(shown(), std::vector<T>{});
    Seconds(60);
    // Three of four employees make a partial profit, which has its own icon; the full staff
    // further down gets T::Profit.
    EXPECT_EQ(shown(), std::vector<T>{T::LowProfit});
    Tap();
    EXPECT_EQ(shown(), std::vector<T>{});
    _shop->SetEmployees(4);
    _island->AddPopulation(1);
    // One second more than the period: the new period starts with the first frame after the tap,
    // and that frame itself lasts a second.
    Seconds(61);
    EXPECT_EQ(shown(), std::vector<T>{T::Profit});

    // The conversion collects the waiting profit, shows its own icon, then the gold waits unit by unit.
    _shop->StartCurrencyConversion(_config.ToGold());
    EXPECT_EQ(shown(), std::vector<T>{T::CommercialConvert});
    Seconds(3600);
    EXPECT_EQ(shown(), std::vector<T>{T::MultiTapCollect});
    auto* multiTap = dynamic_cast<MultiTapCollectGridTileIcon*>(icons.GetIcon(T::MultiTapCollect));
    ASSERT_NE(multiTap, nullptr);
    // The badge shows the units still to be collected, one gold for each tap.
    EXPECT_EQ(multiTap->ShownAmount(), "5");
    for (int tap = 0; tap < 5; ++tap) multiTap->OnClick();  // the badge's tap is the building's
    EXPECT_EQ(shown(), std::vector<T>{});
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("15"));
    Harness().Step(10, 0.1f);  // the removed badge's animation ends with the behaviour gone
}

TEST_F(CommercialProfitTest, EachCollectionSwellsTheBuildingAndMirroringKeepsItsSide) {
    KorCommercialBuilding& shop = MakeStaffedShop(4);
    auto& swell = shop.GetGameObject().AddComponent<tweening::TransformScaleTweenerTrack>();
    swell.SetTrackComponent(&shop.GetTransform());
    swell.SetDuration(0.3f);
    // Rises from 0 to 1 at half time and falls back to 0, so the building should end at the scale
    // it started from.
    swell.SetCurve(engine::AnimationCurve({engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{0.5f, 1.0f, 0.0f, 0.0f},
                                           engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f}}));
    auto& bounce = shop.GetGameObject().AddComponent<tweening::Tweener>();
    bounce.AddTrack(swell);
    shop.SetCollectionBounce(&bounce, &swell);
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        shop.SetMirrored(mirrored);
        Seconds(60);
        Tap();
        float widest = 0;
        // Twenty frames of 0.025 seconds make 0.5 seconds, longer than the swell of 0.3, so the
        // animation is over when the final scale is read.
        for (int frame = 0; frame < 20; ++frame) {
            Harness().Step(1, 0.025f);
            // A mirrored building has a negative x scale, so the width is measured without its
            // sign.
            widest = std::max(widest, std::abs(shop.GetTransform().LocalScale().x));
        }
        EXPECT_GT(widest, 1.05f);
        // The swell must end at exactly the plain or mirrored scale. An animation that ignored the
        // sign would turn a mirrored building round, and one that added up would leave it larger
        // after each collection.
        EXPECT_FLOAT_EQ(shop.GetTransform().LocalScale().x, mirrored ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(shop.GetTransform().LocalScale().y, 1.0f);
        Harness().Step(1, 0.0f);  // the next period starts
    }
}

TEST_F(CommercialProfitTest, UseBeforeTheGameIsKnownIsAnError) {
    // This component gets its properties but neither the island nor the conversion services, so
    // each entry point has to refuse with an exception.
    auto& lone = engine::GameObject::Create("Lone").AddComponent<KorCommercialBuilding>();
    lone.SetProperties(&_config.Shop());
    GridTileContext context;
    context.routineRunner = &Runner();
    EXPECT_THROW(lone.Initialize(StorageDictionary(), nullptr, context, &_config.Shop(), std::nullopt), std::logic_error);
    EXPECT_THROW(lone.StartProfitRoutine(), std::logic_error);
    EXPECT_THROW(lone.StartEmployeesRoutine(), std::logic_error);
}

// ---- Plings and flying currencies of a collection

// A shop with its plings and its flying-currency source over an overlay layer with cash and
// experience plings and the game's particle effects.
class CommercialFeedbackTest : public CommercialProfitTest {
protected:
    // Sets _overlays, which is what makes MakeShop attach plings and a currency source. Everything
    // is created before a test builds its shop, because the shop is handed the overlay manager
    // while being set up.
    void SetUp() override {
        CommercialProfitTest::SetUp();
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        // Moves the camera back along z so that it looks at the shop from a distance.
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(360);
        _overlays = &engine::GameObject::Create("OverlayCanvas").AddComponent<OverlayManager>();
        _overlays->SetWorldCamera(&camera);
        std::vector<std::optional<PlingAssetCollection::Plings>> entries;
        for (PlingType type : {PlingType::Cash, PlingType::Xp})
            entries.emplace_back(PlingAssetCollection::Plings(type, [](engine::GameObject& object) -> Pling& {
                // The pling's amount needs a text object of its own below the pling; the other
                // optional parts stay null.
                engine::GameObject& labelObject = engine::GameObject::Create("Value", object.GetTransform());
                labelObject.AddComponent<engine::Text>();
                auto& pling = object.AddComponent<Pling>();
                pling.SetParts(&labelObject.AddComponent<LocalizedText>(), nullptr, nullptr, nullptr);
                return pling;
            }));
        // Remembers the objects made here so that TearDown can destroy them.
        _scene = {&cameraObject, &_overlays->GetGameObject(),
                  &engine::GameObject::Create("Plings").AddComponent<PlingAssetCollection>(std::move(entries)).GetGameObject()};
        _scene.push_back(&ParticlesAssetCollection::AddTo(engine::GameObject::Create("Particles")).GetGameObject());
        auto& animator = engine::GameObject::Create("CurrencyAnimator").AddComponent<CurrencyAnimator>();
        animator.Initialize(State().BalanceChangedEvent, *_timing);
        _scene.push_back(&animator.GetGameObject());
        // Notes the source named with each balance change; the test compares it with the shop's
        // address.
        State().BalanceChangedEvent += [this](const Currencies&, const Currencies&, const FlyingCurrenciesData& data) {
            _earnSources.push_back(data.EarnSource());
        };
    }
    // The shop goes before the overlay it shows its plings on, and the animator before the base
    // class releases the clock it was given. The base TearDown's own DestroyShop call then finds
    // nothing left to do.
    void TearDown() override {
        DestroyShop();
        for (engine::GameObject* object : _scene) engine::Object::Destroy(*object);
        Harness().Step(1, 0.0f);
        CommercialProfitTest::TearDown();
    }
    static std::vector<Pling*> Plings() { return engine::Object::FindObjectsOfType<Pling>(); }
    // Adds up the live particles of all spawned effects, including systems on child objects. An
    // effect that exists but emits nothing therefore counts as 0.
    static int FountainCoins() {
        int coins = 0;
        for (SpawnedParticles* effect : engine::Object::FindObjectsOfType<SpawnedParticles>())
            for (engine::ParticleSystem* system : effect->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>())
                coins += system->ParticleCount();
        return coins;
    }

    std::vector<engine::GameObject*> _scene;
    // Addresses used only as identities to compare, never followed.
    std::vector<const void*> _earnSources;
};

TEST_F(CommercialFeedbackTest, ACollectionRaisesItsPlingsWithACashFountainOnceAndNotOnLoad) {
    KorCommercialBuilding& shop = MakeStaffedShop(3);
    const auto* source = shop.GetGameObject().GetComponent<CurrencyAnimationSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->AnimationSource(), static_cast<const void*>(&shop));
    Seconds(60);
    ASSERT_NE(shop.CurrentProfitCollectBehaviour(), nullptr);
    // A waiting profit read back from the save shows nothing until it is collected.
    KorCommercialBuilding& reloaded = RebuildShopFromSave();
    Seconds(1);
    ASSERT_NE(reloaded.CurrentProfitCollectBehaviour(), nullptr);
    EXPECT_TRUE(Plings().empty());
    EXPECT_TRUE(engine::Object::FindObjectsOfType<SpawnedParticles>().empty());

    // Forgets balance changes from before the tap, so that each entry checked below belongs to
    // this collection.
    _earnSources.clear();
    engine::testing::RecordingLog log;
    Tap();
    // What was earned flies from the shop: the animator finds the source by this identity.
    ASSERT_FALSE(_earnSources.empty());
    // The source has to be the rebuilt shop. An address kept from the one before the save would
    // leave the animator without a matching source.
    for (const void* earnSource : _earnSources) EXPECT_EQ(earnSource, static_cast<const void*>(&reloaded));
    EXPECT_EQ(reloaded.GetGameObject().GetComponent<CurrencyAnimationSource>()->AnimationSource(),
              static_cast<const void*>(&reloaded));
    std::vector<Pling*> plings = Plings();
    ASSERT_EQ(plings.size(), 2u);  // cash and experience
    int withFountain = 0;
    for (Pling* pling : plings) {
        // Exactly one of the two plings may carry the fountain; the other must have no particles,
        // or the effect would be spawned twice for one collection.
        if (pling->Particles() == std::optional<ParticleType>(ParticleType::CashFountain)) ++withFountain;
        else EXPECT_EQ(pling->Particles(), std::nullopt);
    }
    EXPECT_EQ(withFountain, 1);
    Harness().RunFor(0.1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<SpawnedParticles>().size(), 1u);
    EXPECT_GT(FountainCoins(), 0);
    // The animator would log this if it found no source for the earnings, so its absence shows
    // that the lookup by address worked.
    EXPECT_FALSE(log.Contains("No CurrencyAnimationSource"));

    // The next tap finds nothing to collect and raises nothing more.
    Harness().RunFor(3.0);
    // Three seconds are enough for plings and particles to end but far short of the next 60-second
    // period, so this tap really finds nothing waiting.
    Tap();
    Harness().Step(1, 0.0f);
    EXPECT_TRUE(Plings().empty());
    EXPECT_TRUE(engine::Object::FindObjectsOfType<SpawnedParticles>().empty());
}

}  // namespace
}  // namespace kor::testing
