/*
 * Checks how a quest counts, latches, pays and saves, by changing the game's statistics and state
 * and then reading the quest back. A test starts a quest game, builds a quest or a bare counter
 * from a few lines of configuration, and moves a statistic; the counter follows through change
 * events, and the quest turns Achieved when its target is reached. Collecting then pays the reward
 * and moves on to the next target or to Completed. The origin passed at creation decides where
 * counting starts: Zero takes in what the statistic already holds, Current starts at nothing.
 * StartQuestGame comes before State, Stats or Factory is used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QuestTestSupport.h"
#include "engine/platform/Random.h"
#include "quests/AbstractStateQuestProgressor.h"
#include "quests/OngoingQuestTarget.h"
#include "quests/Quest.h"

namespace kor {
namespace {

using testing::QuestConfig;
using testing::QuestTest;

// Chooses how the type test makes a counter move. Stats and State name the object whose change
// event is raised by hand, while Fish goes through earning a currency.
enum class Counted { Stats, State, Fish };

// The catalogue of quest types as the game's quest designers use it: type, icon, description, and
// what the counter follows.
struct QuestTypeRow {
    // The type name as quest configuration spells it, passed to the factory unchanged.
    const char* type;
    QuestSpriteType sprite;
    // The description key the factory must hand back. The seven land types share one key, so the
    // icon and the statistic are what tell their rows apart.
    const char* key;
    bool plural;
    Counted counted;
    // The key the change event carries. The Fish row's value is not read, as its branch leaves the
    // loop before any event is raised.
    const char* statistic;
};

// One row for each type the factory knows. The test compares both sizes with 30, so a new quest
// type needs a row here and a higher number in both checks.
const QuestTypeRow QuestTypeRows[] = {
    {"buildResidentialBuildings", QuestSpriteType::FacilitiesResidential, "quest_build_residential", true, Counted::Stats, "NumberOfResidentialBuildingsBuilt"},
    {"buildCommercialBuildings", QuestSpriteType::FacilitiesCommercial, "quest_build_commercial", true, Counted::Stats, "NumberOfCommercialBuildingsBuilt"},
    {"buildCommunityBuildings", QuestSpriteType::FacilitiesCommunity, "quest_build_community", true, Counted::Stats, "NumberOfCommunityBuildingsBuilt"},
    {"buildDecorationBuildings", QuestSpriteType::FacilitiesDecoration, "reward_build_decorations", true, Counted::Stats, "NumberOfDecorationBuildingsBuilt"},
    {"buildRoads", QuestSpriteType::Roads, "quest_build_roads", true, Counted::Stats, "NumberOfRoadsBuilt"},
    {"buildGrassBuildings", QuestSpriteType::FacilitiesGrass, "quest_build_buildings_on", true, Counted::Stats, "NumberOfBuildingsBuiltOnGrass"},
    {"buildBeachBuildings", QuestSpriteType::FacilitiesBeach, "quest_build_buildings_on", true, Counted::Stats, "NumberOfBuildingsBuiltOnBeach"},
    {"buildWaterBuildings", QuestSpriteType::FacilitiesWater, "quest_build_buildings_on", true, Counted::Stats, "NumberOfBuildingsBuiltOnWater"},
    {"buildSandBuildings", QuestSpriteType::FacilitiesSand, "quest_build_buildings_on", true, Counted::Stats, "NumberOfBuildingsBuiltOnSand"},
    {"buildRockBuildings", QuestSpriteType::FacilitiesRock, "quest_build_buildings_on", true, Counted::Stats, "NumberOfBuildingsBuiltOnRock"},
    {"buildMudBuildings", QuestSpriteType::FacilitiesMud, "quest_build_buildings_on", true, Counted::Stats, "NumberOfBuildingsBuiltOnMud"},
    {"buildSnowBuildings", QuestSpriteType::FacilitiesSnow, "quest_build_buildings_on", true, Counted::Stats, "NumberOfBuildingsBuiltOnSnow"},
    {"buildingConstruct", QuestSpriteType::Facilities, "reward_facilities_built", true, Counted::Stats, "GlobalBuildingsBuilt"},
    {"buildingConstructGold", QuestSpriteType::FacilitiesGold, "reward_facilities_gold", false, Counted::Stats, "GlobalBuildingsBuiltWithGold"},
    {"buildingUpgrade", QuestSpriteType::Upgrades, "reward_upgrades", true, Counted::Stats, "NumberOfUpgrades"},
    {"levelTenUpgrades", QuestSpriteType::UpgradesMax, "reward_upgrades_level10", true, Counted::Stats, "NumberOfLevel10Upgrades"},
    {"buyExpansions", QuestSpriteType::Expansion, "reward_buy_expansions", true, Counted::Stats, "NumberOfExpansionsPurchased"},
    {"collect", QuestSpriteType::Cash, "reward_profit_collected", true, Counted::Stats, "TimesCollected"},
    {"speedup", QuestSpriteType::Speedup, "reward_speedup$n", true, Counted::Stats, "SpeedupsExecuted"},
    {"spendGold", QuestSpriteType::Gold, "reward_spend_gold", false, Counted::Stats, "GoldSpent"},
    {"spendSilverKeys", QuestSpriteType::SilverKeys, "quest_spend_silverkeys", false, Counted::Stats, "NumberOfSilverKeysSpent"},
    {"spendGoldKeys", QuestSpriteType::GoldKeys, "quest_spend_goldkeys", false, Counted::Stats, "NumberOfGoldKeysSpent"},
    {"playSessions", QuestSpriteType::PlayTime, "reward_play_times", true, Counted::Stats, "NumberOfTimesPlayed"},
    {"playDaysStreak", QuestSpriteType::PlayTime, "reward_play_days_streak", false, Counted::Stats, "DaysPlayedStreak"},
    {"playMinutes", QuestSpriteType::PlayTime, "reward_minutes_played", true, Counted::State, "TotalMinutesPlayed"},
    {"playFiveMinuteSessions", QuestSpriteType::PlayTime, "reward_play_times_5_minutes", true, Counted::State, "TotalFiveMinuteSessions"},
    {"population", QuestSpriteType::Population, "reward_citizens", true, Counted::State, "GlobalPopulation"},
    {"employees", QuestSpriteType::Employees, "reward_employees", true, Counted::State, "GlobalEmployees"},
    {"allDailyQuests", QuestSpriteType::AllDailyQuests, "complete_all_daily_quests", false, Counted::Stats, "DailyQuestsCompletedToday"},
    {"fishingEvent", QuestSpriteType::FishingEvent, "fishing_quest_description", true, Counted::Fish, "Fish"},
};

// Each row gets its own new counter with origin Current, so it starts at 0 whatever earlier rows
// did to the shared state objects.
TEST_F(QuestTest, EveryQuestTypeCountsItsOwnStatisticWithItsIconAndDescription) {
    StartQuestGame();
    // Both sizes are asserted before the loop, so a type added to the factory without a row stops
    // the test here instead of going unchecked.
    ASSERT_EQ(std::size(QuestTypeRows), 30u);
    ASSERT_EQ(QuestFactory::QuestTypes().size(), 30u);
    for (const QuestTypeRow& row : QuestTypeRows) {
        // Puts the type name into the failure message, as the checks below are the same lines for
        // all 30 rows.
        SCOPED_TRACE(row.type);
        QuestSpriteType sprite = QuestSpriteType::Population;
        QuestDescription description;
        std::unique_ptr<QuestProgressor> progressor = Factory().GetQuestProgressor(
            StorageDictionary(), row.type, QuestProgressOriginType::Current, sprite, description);
        // An assert and not an expect, because the pointer is dereferenced a few lines below.
        ASSERT_NE(progressor, nullptr);
        EXPECT_EQ(sprite, row.sprite);
        EXPECT_EQ(description.Key(), row.key);
        EXPECT_EQ(description.Plural(), row.plural);
        EXPECT_EQ(progressor->Progress(), 0);
        if (row.counted == Counted::Fish) {
            State().EarnCurrencies(Currencies("Fish", Decimal(3)), CurrenciesEarnedReason::Fishing, NoFlight());
            EXPECT_EQ(progressor->Progress(), 3);
            continue;
        }
        // The casts give both arms of the conditional one common type, so that the result can bind
        // to a reference to the base.
        AbstractState& counted = row.counted == Counted::Stats ? static_cast<AbstractState&>(Stats())
                                                               : static_cast<AbstractState&>(State());
        AbstractState& other = row.counted == Counted::Stats ? static_cast<AbstractState&>(State())
                                                             : static_cast<AbstractState&>(Stats());
        // The same key on the other state object, and another key on this one, count nothing.
        other.ValueChangedEvent.Invoke(row.statistic, StateValue(std::int32_t(0)), StateValue(std::int32_t(9)));
        counted.ValueChangedEvent.Invoke("SomethingElse", StateValue(std::int32_t(0)), StateValue(std::int32_t(9)));
        EXPECT_EQ(progressor->Progress(), 0);
        // The event carries old value 4 and new value 9, and the counter must add the change, 5,
        // not the new value. The two values have different integer widths on purpose of the check:
        // both must be read as whole numbers.
        counted.ValueChangedEvent.Invoke(row.statistic, StateValue(std::int32_t(4)), StateValue(std::int64_t(9)));
        EXPECT_EQ(progressor->Progress(), 5);
    }
}

TEST_F(QuestTest, AnUnknownQuestTypeHasNoCounterTheEmployeesIconAndNoDescription) {
    StartQuestGame();
    // Icon and description start with values other than the expected ones, so the checks show that
    // the factory overwrites both even when it returns no counter.
    QuestSpriteType sprite = QuestSpriteType::Roads;
    QuestDescription description("x", true, {});
    EXPECT_EQ(Factory().GetQuestProgressor(StorageDictionary(), "buildCastles", QuestProgressOriginType::Zero, sprite,
                                           description),
              nullptr);
    EXPECT_EQ(sprite, QuestSpriteType::Employees);
    EXPECT_TRUE(description.Key().empty());
    EXPECT_EQ(description.Translate(5)->Translate(), "");
    // The text has to match the logged message letter for letter, its spelling included.
    EXPECT_TRUE(Harness().Log().Contains("Unkown quest type: buildCastles"));
}

// Decimals are cut toward zero: -12.9 gives -12, where rounding down would give -13. Five billion
// shows that 64-bit values are not narrowed, and a string counts as 0 even when it holds a digit.
TEST_F(QuestTest, CounterValuesOfEveryStoredTypeAreReadAsWholeNumbers) {
    EXPECT_EQ(AbstractStateQuestProgressor::ToLong(StateValue(std::int32_t(-7))), -7);
    EXPECT_EQ(AbstractStateQuestProgressor::ToLong(StateValue(std::int64_t(5'000'000'000))), 5'000'000'000);
    EXPECT_EQ(AbstractStateQuestProgressor::ToLong(StateValue(Decimal::Parse("12.9"))), 12);
    EXPECT_EQ(AbstractStateQuestProgressor::ToLong(StateValue(Decimal::Parse("-12.9"))), -12);
    EXPECT_EQ(AbstractStateQuestProgressor::ToLong(StateValue(std::string("3"))), 0);
}

// The ladder of a "buildRoads" quest with targets 10 and 25.
struct LadderCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Appended straight after the common lines, which end in a line break; each line given here
    // needs its own line break too.
    const char* extra;  // more configuration of the quest
    // After building 25 roads and collecting twice: done, or the next targets and what they pay.
    bool completedAfterTwo;
    // The targets expected after 25, in order; left empty when the quest ends there.
    std::vector<std::int64_t> nextTargets;
    // What each of the next targets pays, in the form Currencies::Parse reads. Not parsed when the
    // quest completes after two.
    const char* nextReward;
};

class LadderTest : public QuestTest, public ::testing::WithParamInterface<LadderCase> {};

// The count is not reset between targets. Twelve roads pass the target of 10 and pay 100; the same
// 12 then stand against 25, and reaching 25 pays 200, so the balance is 300 above its start.
TEST_P(LadderTest, ClimbsItsTargetsPayingEachRewardOnce) {
    const LadderCase& ladder = GetParam();
    StartQuestGame();
    QuestConfig config(std::string("roads.type=ongoingQuest\nroads.identifier=roads\nroads.questType=buildRoads\n"
                                   "roads.predefinedTargets=[10,25]\n") +
                       ladder.extra);
    Quest quest(StorageDictionary(), config.Ongoing("roads"), Factory(), State(), QuestProgressOriginType::Zero);
    // Read before the first reward, so the checks compare gains and do not depend on the balance a
    // new game starts with.
    const Decimal cash = State().Balance().GetValue("Cash");

    Stats().SetNumberOfRoadsBuilt(12);
    EXPECT_EQ(quest.State(), QuestState::Achieved);
    quest.Collect(NoFlight());
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash + Decimal(100));
    EXPECT_EQ(quest.TargetAmount(), 25);
    EXPECT_EQ(quest.State(), QuestState::InProgress);
    EXPECT_EQ(quest.Progress(), 12);

    Stats().SetNumberOfRoadsBuilt(25);
    ASSERT_EQ(quest.State(), QuestState::Achieved);
    quest.Collect(NoFlight());
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash + Decimal(300));
    // With no further target or nothing left to pay, the quest is Completed, and a third collect
    // must leave the balance at +300.
    if (ladder.completedAfterTwo) {
        EXPECT_EQ(quest.State(), QuestState::Completed);
        quest.Collect(NoFlight());
        EXPECT_EQ(State().Balance().GetValue("Cash"), cash + Decimal(300));
        return;
    }
    // With step 20 the targets go on from the last configured one: 25 + 20 = 45, then 65 and 85.
    // At 50 each, the gain runs 350, 400, 450.
    Decimal expected = cash + Decimal(300);
    for (std::int64_t target : ladder.nextTargets) {
        EXPECT_EQ(quest.TargetAmount(), target);
        EXPECT_EQ(quest.State(), QuestState::InProgress);
        // Set to exactly the target, which shows that reaching it is enough and it need not be
        // passed.
        Stats().SetNumberOfRoadsBuilt(static_cast<std::int32_t>(target));
        ASSERT_EQ(quest.State(), QuestState::Achieved);
        quest.Collect(NoFlight());
        expected = expected + Currencies::Parse(ladder.nextReward).GetValue("Cash");
        EXPECT_EQ(State().Balance().GetValue("Cash"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ladders, LadderTest,
    ::testing::Values(LadderCase{"StepZero", "roads.predefinedRewards=[Cash,100|Cash,200]\n", true, {}, ""},
                      LadderCase{"StepTwenty",
                                 "roads.predefinedRewards=[Cash,100|Cash,200]\nroads.autoGeneratedTargetStep=20\n"
                                 "roads.autoGeneratedReward=Cash,50\n",
                                 false, {45, 65, 85}, "Cash,50"},
                      // The targets would go on, but nothing is left to pay.
                      LadderCase{"RewardsUsedUp",
                                 "roads.predefinedRewards=[Cash,100|Cash,200]\nroads.autoGeneratedTargetStep=20\n",
                                 true, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored index 3 lies three steps past the only configured target, so the amount is 10 + 3 ×
// 2,000,000,000 = 6,000,000,010. The step itself fits in 32 bits but the product does not, so the
// sum has to be done in 64 bits.
TEST_F(QuestTest, ALadderStepComputedPastTheThirtyTwoBitRange) {
    StartQuestGame();
    QuestConfig config(
        "big.type=ongoingQuest\nbig.identifier=big\nbig.questType=spendGold\nbig.predefinedTargets=[10]\n"
        "big.autoGeneratedTargetStep=2000000000\nbig.predefinedRewards=[Gold,1]\nbig.autoGeneratedReward=Gold,1\n");
    StorageDictionary stored;
    stored.Set(OngoingQuestTarget::TargetIndexKey, std::int32_t(3));
    OngoingQuestTarget target(stored, config.Ongoing("big"));
    EXPECT_EQ(target.TargetAmount(), 6'000'000'010);
    EXPECT_FALSE(target.Completed());
}

TEST_F(QuestTest, AQuestLoadedFromASaveCatchesUpWithWhatItsStatisticDidMeanwhile) {
    StartQuestGame();
    QuestConfig config("roads.type=ongoingQuest\nroads.identifier=roads\nroads.questType=buildRoads\n"
                       "roads.predefinedTargets=[20]\nroads.predefinedRewards=[Cash,100]\n");
    // Set before the quest is built: the save below last saw 10, and the gap to 13 is what loading
    // has to make up.
    Stats().SetNumberOfRoadsBuilt(13);
    StorageDictionary stored;
    StorageDictionary progressor;
    progressor.Set(QuestProgressor::ProgressKey, std::int64_t(4));
    progressor.Set(AbstractStateQuestProgressor::LastStateValueKey, std::int64_t(10));
    stored.Set(Quest::ProgressorKey, progressor);
    // The stored progress 4 plus the missed 13 - 10 = 3 gives 7. The origin Zero does not restart
    // a counter that has stored progress.
    Quest quest(stored, config.Ongoing("roads"), Factory(), State(), QuestProgressOriginType::Zero);
    EXPECT_EQ(quest.Progress(), 7);
    // A new quest on the same statistic catches up with nothing: it starts at the value.
    Quest fresh(StorageDictionary(), config.Ongoing("roads"), Factory(), State(), QuestProgressOriginType::Zero);
    EXPECT_EQ(fresh.Progress(), 13);
    // Once loaded, both quests follow the same change of 2: 7 becomes 9 and 13 becomes 15.
    Stats().SetNumberOfRoadsBuilt(15);
    EXPECT_EQ(quest.Progress(), 9);
    EXPECT_EQ(fresh.Progress(), 15);
    // Stored and read back: the counter and the last value it saw.
    const StorageDictionary saved = quest.Serialize().GetStorageDict(Quest::ProgressorKey);
    EXPECT_EQ(saved.Get<std::int64_t>(QuestProgressor::ProgressKey, 0), 9);
    EXPECT_EQ(saved.Get<std::int64_t>(AbstractStateQuestProgressor::LastStateValueKey, 0), 15);
}

TEST_F(QuestTest, TheAchievedLatchHoldsWhenTheCountFallsBackUntilCollected) {
    StartQuestGame();
    QuestConfig config("people.type=ongoingQuest\npeople.identifier=people\npeople.questType=population\n"
                       "people.predefinedTargets=[10,20]\npeople.predefinedRewards=[Cash,100|Cash,200]\n");
    // Origin Zero on population, a count that can also fall, unlike a tally of things done.
    Quest quest(StorageDictionary(), config.Ongoing("people"), Factory(), State(), QuestProgressOriginType::Zero);
    const Decimal cash = State().Balance().GetValue("Cash");
    // Collecting what is not achieved pays nothing.
    quest.Collect(NoFlight());
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash);

    std::vector<QuestState> states;
    // Records the order of state changes. The final check expects just two entries, so the fall in
    // population must raise no change of state.
    quest.StateChangedEvent += [&states](Quest&, QuestState state) { states.push_back(state); };
    State().AddGlobalPopulation(12);
    // Leaves 5 people, below the target of 10. The quest stays Achieved and reports 10 of 10 until
    // the reward is taken.
    State().AddGlobalPopulation(-7);
    EXPECT_EQ(quest.State(), QuestState::Achieved);
    EXPECT_EQ(quest.Progress(), 10);
    EXPECT_FLOAT_EQ(quest.ProgressPercent(), 1.0f);
    // The latch is written to the save as well; the count of 5 alone could not show that the
    // target was once reached.
    EXPECT_TRUE(quest.Serialize().Get<bool>(Quest::IsAchievedKey, false));

    quest.Collect(NoFlight());
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash + Decimal(100));
    EXPECT_EQ(quest.State(), QuestState::InProgress);
    // Collecting releases the latch and the true count shows again: 5 of the next target 20, which
    // is 0.25.
    EXPECT_EQ(quest.Progress(), 5);
    EXPECT_FLOAT_EQ(quest.ProgressPercent(), 0.25f);
    EXPECT_EQ(states, (std::vector<QuestState>{QuestState::Achieved, QuestState::InProgress}));
}

TEST_F(QuestTest, ADailyQuestCountsFromItsCreationAndASetToTheSameValueRaisesNothing) {
    StartQuestGame();
    // Done before the quest exists, so with origin Current these 300 collections form the starting
    // point and progress is 0.
    Stats().SetTimesCollected(300);
    QuestConfig config("daily.type=dailyQuest\ndaily.identifier=daily\ndaily.questType=collect\n"
                       "daily.randomTargets=[5]\ndaily.randomRewards=[Cash,50]\n");
    Quest quest(StorageDictionary(), config.Daily("daily"), Factory(), State(), QuestProgressOriginType::Current);
    EXPECT_EQ(quest.Progress(), 0);
    EXPECT_EQ(quest.TargetAmount(), 5);
    int events = 0;
    quest.ProgressChangedEvent += [&events](std::int64_t, std::int64_t) { ++events; };
    Stats().SetTimesCollected(300);
    EXPECT_EQ(events, 0);
    // Five single steps must raise five events, one per change, and the fifth reaches the target.
    for (int i = 0; i < 5; ++i) Stats().AddTimesCollected();
    EXPECT_EQ(events, 5);
    ASSERT_EQ(quest.State(), QuestState::Achieved);
    quest.Collect(NoFlight());
    // A collected daily quest is done for good.
    EXPECT_EQ(quest.State(), QuestState::Completed);
    // The stored target is read by literal key names, so renaming a key in the save format fails
    // here.
    const StorageDictionary target = quest.Serialize().GetStorageDict(Quest::TargetKey);
    EXPECT_TRUE(target.Get<bool>("CollectedKey", false));
    EXPECT_EQ(target.Get<std::int64_t>("TargetAmount", 0), 5);
}

TEST_F(QuestTest, ADailyQuestWithFewerRewardsThanTargetsPaysTheLastRewardAndSaysSo) {
    StartQuestGame();
    QuestConfig config("daily.type=dailyQuest\ndaily.identifier=daily\ndaily.questType=collect\n"
                       "daily.randomTargets=[5,6,7]\ndaily.randomRewards=[Cash,50|Cash,70]\n");
    // A fixed seed makes the draws repeat from run to run.
    engine::Random::InitState(7);
    bool drewPastTheRewards = false;
    // Targets are drawn at random, so new quests are made until one draws 7, the third target, for
    // which the list of two rewards has no entry. The limit of 200 keeps the loop finite.
    for (int i = 0; i < 200 && !drewPastTheRewards; ++i) {
        Quest quest(StorageDictionary(), config.Daily("daily"), Factory(), State(), QuestProgressOriginType::Current);
        // Each target keeps its own reward where there is one.
        if (quest.TargetAmount() == 5) {
            EXPECT_EQ(quest.Reward(), Currencies::Parse("Cash,50"));
        }
        if (quest.TargetAmount() == 6) {
            EXPECT_EQ(quest.Reward(), Currencies::Parse("Cash,70"));
        }
        if (quest.TargetAmount() == 7) {
            // The third target falls back to the last reward, Cash 70, the same as the second
            // target pays.
            EXPECT_EQ(quest.Reward(), Currencies::Parse("Cash,70"));
            drewPastTheRewards = true;
        }
    }
    // Without this the test could pass when 7 was never drawn and the fallback never tried.
    ASSERT_TRUE(drewPastTheRewards);
    EXPECT_TRUE(Harness().Log().Contains("has fewer randomRewards than randomTargets"));
}

}  // namespace
}  // namespace kor
