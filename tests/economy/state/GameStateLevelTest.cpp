// Levels, experience and level-up rewards of the game state: the level table at and beyond its ends,
// progress values in single precision, equal thresholds, rewards scaled by the cash multiplier,
// fractional level rewards and paying pending rewards.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"

namespace kor::testing {
namespace {

// Feeds experience into a game state, by earning it or by storing it beforehand, and checks the
// level, progress and pending reward that follow. Configuration and stored values must be in place
// before StartGameState, because the state is built from them there. Tests that set no
// configuration run on the fixture's default table and start balances, so their numbers come from
// the support header. Two parameterised suites cover progress values and fractional level counts.
// Event listeners are attached after the start, often after the first earnings, so they record
// just the later changes.
Currencies C(const char* text) { return Currencies::Parse(text); }

// Earns under the Quest reason, so a listener can tell these earnings from reward payments, which
// arrive as LevelUp.
void Earn(GameState& state, const char* currencies) {
    state.EarnCurrencies(C(currencies), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));
}

// A game saved at `level` with `xp` earned experience.
void StoreSavedGame(std::int32_t level, const char* xp) {
    // The same dictionary the fixture builds the game state on, so this has to run before
    // StartGameState.
    const StorageDictionary storage = StorageController::GameRoot().GetStorageDict("GameState");
    storage.Set("Level", level);
    storage.Set("EarnedBalance", Currencies::Parse(std::string("XP,") + xp));
}

TEST_F(GameStateTest, OneEarnRaisesOnlyTheLevelsItReachesAndTheTopHoldsTheExperience) {
    UseConfig(GameStateConfig::Levels({{0, ""}, {100, "Cash,10"}, {250, "Cash,20"}}));
    GameState& state = StartGameState();
    std::vector<std::pair<int, int>> levelUps;
    state.LevelUpEvent +=
        [&](std::int32_t oldLevel, std::int32_t newLevel) { levelUps.emplace_back(oldLevel, newLevel); };

    // 240 passes the threshold 100 but not 250: level 2, with 250 - 240 = 10 still to go and 140
    // of the span of 150 done.
    Earn(state, "XP,240");
    EXPECT_EQ(state.Level(), 2);
    EXPECT_FALSE(state.ReachedMaxLevel());
    EXPECT_EQ(state.NextXP(), 10);
    EXPECT_FLOAT_EQ(state.LevelProgress(), 140.0f / 150.0f);

    Earn(state, "XP,10");
    EXPECT_EQ(state.Level(), 3);
    EXPECT_TRUE(state.ReachedMaxLevel());
    EXPECT_EQ(state.MaxLevel(), 3);
    // No next level exists, so the distance is -1 rather than 0, which means a threshold already
    // reached.
    EXPECT_EQ(state.NextXP(), -1);
    EXPECT_EQ(state.LevelProgress(), 1.0f);
    EXPECT_EQ(levelUps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));

    // Both balances stay at the top threshold 250, while the lifetime total is 240 + 10 + 1000.
    // The surplus adds no reward either: pending cash is still 10 + 20.
    Earn(state, "XP,1000");
    EXPECT_EQ(state.EarnedBalance().GetValue("XP"), Decimal(250));
    EXPECT_EQ(state.Balance().GetValue("XP"), Decimal(250));
    EXPECT_EQ(state.CurrenciesEarned().GetValue("XP"), Decimal(1250));  // the lifetime total counts it all
    EXPECT_EQ(state.LevelUpReward(), C("Cash,30"));
}

struct XpForLevelCase {
    std::int32_t level;
    std::int32_t xp;
};

TEST_F(GameStateTest, ExperienceOfLevelsInsideAndOutsideTheTable) {
    GameState& state = StartGameState();  // thresholds 0, 100, 250, 500, 1000
    // Levels below the first cost 0 and levels past the fifth cost the last threshold, so callers
    // need no range check.
    const std::vector<XpForLevelCase> cases{{-3, 0},  {0, 0},    {1, 0},    {2, 100},
                                            {4, 500}, {5, 1000}, {6, 1000}, {10, 1000}};
    for (const XpForLevelCase& c : cases) EXPECT_EQ(state.GetXpForLevel(c.level), c.xp) << "level " << c.level;
    EXPECT_EQ(state.GetLevelReward(0), C("Cash,0"));
    EXPECT_EQ(state.GetLevelReward(5), C("Cash,50"));
    EXPECT_EQ(state.GetLevelReward(10), C("Cash,50"));  // beyond the table: the last level's reward
}

TEST_F(GameStateTest, SavedLevelBeyondTheTable) {
    // The table has five levels. The stored level 7 is kept rather than lowered to 5, and it
    // counts as the maximum.
    StoreSavedGame(7, "1200");
    GameState& state = StartGameState();
    EXPECT_EQ(state.Level(), 7);
    EXPECT_TRUE(state.ReachedMaxLevel());
    EXPECT_EQ(state.LevelProgress(), 1.0f);
    EXPECT_EQ(state.NextXP(), -1);
    EXPECT_EQ(state.GetXpForLevelsUp(Decimal(2)), Decimal(0));
    // More experience is held at the top threshold.
    Earn(state, "XP,5");
    EXPECT_EQ(state.Level(), 7);
    // The stored 1200 was above the top threshold, so this earning leaves less than was saved:
    // 1000, not 1205.
    EXPECT_EQ(state.EarnedBalance().GetValue("XP"), Decimal(1000));
}

struct ProgressCase {
    const char* name;
    std::vector<int> thresholds;
    std::int32_t savedLevel;
    // Text, so that values such as 150.5 and 16777217 are parsed as decimals before anything
    // narrows them to single precision.
    const char* xp;
    float progress;
    // Whole experience up to the next threshold with the fraction dropped: 250 - 150.5 = 99.5
    // gives 99.
    std::int32_t nextXp;
};

class LevelProgressTest : public GameStateTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelProgressTest, SinglePrecisionValues) {
    const ProgressCase& c = GetParam();
    std::vector<std::pair<int, std::string>> levels;
    for (int threshold : c.thresholds) levels.emplace_back(threshold, "");
    UseConfig(GameStateConfig::Levels(levels));
    StoreSavedGame(c.savedLevel, c.xp);
    GameState& state = StartGameState();
    // Starting does not recompute the level from the experience. The cases depend on this: with
    // thresholds 0, 100, 100 and 300, a saved level 2 with 100 experience stays at 2, although
    // earning that 100 would reach level 3.
    ASSERT_EQ(state.Level(), c.savedLevel);
    const float progress = state.LevelProgress();
    EXPECT_FALSE(std::isnan(progress));
    // EXPECT_FLOAT_EQ would accept neighbouring values and hide a result computed in another
    // precision.
    EXPECT_EQ(progress, c.progress);  // exactly the single-precision result
    EXPECT_EQ(state.NextXP(), c.nextXp);
    // The fractional level helper works from the same progress and never fails on it.
    EXPECT_NO_THROW(state.GetXpForLevelsUp(Decimal(1)));
}

// BelowThreshold holds 50 at a level that starts at 100, so progress stops at 0 instead of going
// negative, yet the distance is still 250 - 50 = 200. BeyondFloatPrecision shows the narrowing in
// the distance too: exact arithmetic would give 16777215, one less than expected here. The lambda
// turns each name into a test name, so names must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelProgressTest,
    ::testing::Values(ProgressCase{"Third", {0, 3, 10}, 1, "1", 1.0f / 3.0f, 2},
                      ProgressCase{"Fraction", {0, 100, 250}, 2, "150.5", 50.5f / 150.0f, 99},
                      ProgressCase{"BelowThreshold", {0, 100, 250}, 2, "50", 0.0f, 200},
                      // 2^24 + 1 experience is 2^24 in single precision.
                      ProgressCase{"BeyondFloatPrecision", {0, 33554432, 40000000}, 1, "16777217", 0.5f, 16777216},
                      // Two levels at the same threshold: the level is complete, never NaN or infinite.
                      ProgressCase{"EqualThresholdsAtTheThreshold", {0, 100, 100, 300}, 2, "100", 1.0f, 0},
                      ProgressCase{"EqualThresholdsBelow", {0, 100, 100, 300}, 2, "50", 1.0f, 50},
                      ProgressCase{"ZeroThresholdsAtStart", {0, 0, 100}, 1, "0", 1.0f, 0}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(GameStateTest, EqualThresholdsAreCrossedTogether) {
    UseConfig(GameStateConfig::Levels({{0, ""}, {100, "Cash,1"}, {100, "Cash,2"}, {300, ""}}));
    GameState& state = StartGameState();
    // Both levels at 100 are reached by one earning, so their rewards add up to 1 + 2. Progress
    // then starts at 0 in the span from 100 to 300.
    Earn(state, "XP,100");
    EXPECT_EQ(state.Level(), 3);
    EXPECT_EQ(state.LevelUpReward(), C("Cash,3"));
    EXPECT_FLOAT_EQ(state.LevelProgress(), 0.0f);
}

TEST_F(GameStateTest, LevelRewardCashFollowsTheMultiplierHalvesToEven) {
    UseConfig(GameStateConfig::Levels({{0, ""}, {100, "Cash,25,Gold,1"}, {200, "Cash,5"}, {300, "Gold,2"}}));
    // The server key is looked up through the multiplier type, so the test does not repeat the
    // key's text.
    GameMultipliers().HandlePullResponse(std::map<std::string, std::string>{
        {GameMultipliers().MultipliersDict()[static_cast<int>(MultiplierType::LevelUpCashReward)].ServerKey, "1.5"}});
    GameState& state = StartGameState();
    EXPECT_EQ(state.GetLevelReward(2), C("Cash,38,Gold,1"));  // 37.5 -> 38
    Earn(state, "XP,100");
    EXPECT_EQ(state.LevelUpReward(), C("Cash,38,Gold,1"));
    EXPECT_EQ(state.GetLevelReward(3), C("Cash,8"));  // 7.5 -> 8
    EXPECT_EQ(state.GetLevelReward(4), C("Gold,2"));  // no cash: nothing to scale

    // The running state picks up the new factor without a restart, so rewards are scaled when
    // asked for. With 0.5 the even neighbour lies below: rounding halves up would give 3 and 13.
    GameMultipliers().HandlePullResponse(std::map<std::string, std::string>{
        {GameMultipliers().MultipliersDict()[static_cast<int>(MultiplierType::LevelUpCashReward)].ServerKey, "0.5"}});
    EXPECT_EQ(state.GetLevelReward(3), C("Cash,2"));          // 2.5 -> 2
    EXPECT_EQ(state.GetLevelReward(2), C("Cash,12,Gold,1"));  // 12.5 -> 12
}

struct LevelsUpCase {
    const char* name;
    std::int32_t savedLevel;
    const char* xp;
    // A count of levels that may be fractional, measured from the current progress and not from
    // the start of the level.
    const char* levelsUp;
    const char* expected;
};

class XpForLevelsUpTest : public GameStateTest, public ::testing::WithParamInterface<LevelsUpCase> {};

TEST_P(XpForLevelsUpTest, FromTheCurrentProgress) {
    const LevelsUpCase& c = GetParam();
    UseConfig(GameStateConfig::Levels({{0, ""}, {100, ""}, {200, ""}, {500, ""}, {600, ""}}));
    StoreSavedGame(c.savedLevel, c.xp);
    GameState& state = StartGameState();
    EXPECT_EQ(state.GetXpForLevelsUp(D(c.levelsUp)), D(c.expected));
}

// OneLevel spends 0.5 on the remaining 50 of level 2 and 0.5 on the next span of 300, so 50 + 150
// = 200. Counts past the table stop at its top threshold: 600 - 150 = 450, however large the
// count.
INSTANTIATE_TEST_SUITE_P(
    Cases, XpForLevelsUpTest,
    ::testing::Values(
        // Level 2 half done (between 100 and 200), next span 300.
        LevelsUpCase{"OneLevel", 2, "150", "1", "200"}, LevelsUpCase{"QuarterLevel", 2, "150", "0.25", "25"},
        LevelsUpCase{"HalfCompletesTheLevel", 2, "150", "0.5", "50"},
        // 0.5 completes level 2; one whole level (300); then 0.5 of the span 100.
        LevelsUpCase{"TwoLevels", 2, "150", "2", "400"}, LevelsUpCase{"BeyondTheTable", 2, "150", "10", "450"},
        LevelsUpCase{"HugeCount", 2, "150", "1000000000", "450"}, LevelsUpCase{"AtTheTop", 5, "600", "1", "0"}),
    [](const ::testing::TestParamInfo<LevelsUpCase>& info) { return std::string(info.param.name); });

TEST_F(GameStateTest, GivingPartOfThePendingReward) {
    GameState& state = StartGameState();
    Earn(state, "XP,100");  // level 2: Cash 20 pending
    Earn(state, "XP,150");  // level 3: Cash 30 and Gold 1 more
    ASSERT_EQ(state.LevelUpReward(), C("Cash,50,Gold,1"));
    std::vector<CurrenciesEarnedReason> reasons;
    std::vector<const void*> sources;
    // Attached after both earnings, so the lists hold reward payments alone. The empty request
    // below adds no entry, which is why two are expected at the end.
    state.CurrenciesEarnedEvent += [&](const Currencies&, CurrenciesEarnedReason reason) { reasons.push_back(reason); };
    state.BalanceChangedEvent += [&](const Currencies&, const Currencies&, const FlyingCurrenciesData& data) {
        sources.push_back(data.EarnSource());
        EXPECT_EQ(data.AmountOfFlyingCurrencies(), 1);
    };

    state.GiveLevelUpReward(C("Cash,20"));
    EXPECT_EQ(state.LevelUpReward(), C("Cash,30,Gold,1"));
    EXPECT_EQ(state.Balance().GetValue("Cash"), Decimal(1020));
    state.GiveLevelUpReward(Currencies());  // nothing asked, nothing paid
    EXPECT_EQ(state.LevelUpReward(), C("Cash,30,Gold,1"));

    // Asking for more than is pending pays what is pending, once.
    state.GiveLevelUpReward(C("Cash,60"));
    EXPECT_TRUE(Harness().Log().Contains(
        engine::LogType::Warning,
        "Something has requested to give more rewards for a level up than are currently available. Giving the "
        "remaining level up rewards instead."));
    EXPECT_TRUE(state.LevelUpReward().IsEmpty());
    // Filter leaves out the experience earned above, so the comparison covers cash and gold.
    EXPECT_EQ(state.Balance().Filter({"XP"}), C("Cash,1050,Gold,11"));
    EXPECT_EQ(reasons,
              (std::vector<CurrenciesEarnedReason>{CurrenciesEarnedReason::LevelUp, CurrenciesEarnedReason::LevelUp}));
    EXPECT_EQ(sources, (std::vector<const void*>{nullptr, nullptr}));
}

TEST_F(GameStateTest, ExperienceInARewardRaisesFurtherLevels) {
    GameState& state = StartGameState();  // level 4's reward holds 10 XP
    Earn(state, "XP,495");
    ASSERT_EQ(state.Level(), 3);
    // Reaching 500 adds level 4's reward to those of levels 2 and 3: cash 20 + 30 + 40. Its 10
    // experience stays pending and counts towards the earned balance once paid, 500 + 10.
    Earn(state, "XP,5");
    ASSERT_EQ(state.Level(), 4);
    EXPECT_EQ(state.LevelUpReward(), C("Cash,90,Gold,1,XP,10"));
    state.GiveLevelUpReward();
    EXPECT_TRUE(state.LevelUpReward().IsEmpty());
    EXPECT_EQ(state.EarnedBalance().GetValue("XP"), Decimal(510));
}

// What is paid has left the pending reward by the time it reaches the balance: a save made by a
// listener of the payment keeps it once, not also pending; and the experience of a level's reward
// that raises another level leaves that level's reward pending, whole or in part.
TEST_F(GameStateTest, APaidLevelUpRewardIsNoLongerPendingWhileItIsPaid) {
    GameState& state = StartGameState();
    // One earning crosses levels 2 to 4 and stops 10 short of level 5, exactly the experience held
    // in the pending reward.
    Earn(state, "XP,990");
    ASSERT_EQ(state.Level(), 4);
    ASSERT_EQ(state.LevelUpReward(), C("Cash,90,Gold,1,XP,10"));
    std::vector<Currencies> pendingWhilePaid;
    state.CurrenciesEarnedEvent += [&](const Currencies&, CurrenciesEarnedReason reason) {
        if (reason == CurrenciesEarnedReason::LevelUp) pendingWhilePaid.push_back(state.LevelUpReward());
    };
    state.GiveLevelUpReward();  // its 10 experience reach level 5
    ASSERT_EQ(pendingWhilePaid.size(), 1u);
    // Gold is the telling currency: level 5's reward has none, so zero is right whether or not
    // that reward is already pending when the listener runs.
    EXPECT_EQ(pendingWhilePaid[0].GetValue("Gold"), Decimal::Zero);
    EXPECT_EQ(state.Level(), 5);
    EXPECT_EQ(state.LevelUpReward(), C("Cash,50"));
}

TEST_F(GameStateTest, APartlyPaidLevelUpRewardIsNoLongerPendingWhileItIsPaid) {
    GameState& state = StartGameState();
    Earn(state, "XP,990");
    std::vector<Currencies> pendingWhilePaid;
    state.CurrenciesEarnedEvent += [&](const Currencies&, CurrenciesEarnedReason reason) {
        if (reason == CurrenciesEarnedReason::LevelUp) pendingWhilePaid.push_back(state.LevelUpReward());
    };
    // Pays all the pending experience but part of the cash. Level 5 then adds its own 50, so 90 -
    // 40 + 50 = 100 cash stays pending, with the gold untouched.
    state.GiveLevelUpReward(C("Cash,40,XP,10"));
    ASSERT_EQ(pendingWhilePaid.size(), 1u);
    EXPECT_EQ(pendingWhilePaid[0].GetValue("XP"), Decimal::Zero);
    EXPECT_EQ(state.Level(), 5);
    EXPECT_EQ(state.LevelUpReward(), C("Cash,100,Gold,1"));
}

TEST_F(GameStateTest, ExperienceNeverGoesDown) {
    GameState& state = StartGameState();
    Earn(state, "XP,120");
    ASSERT_EQ(state.Level(), 2);
    // A spend of experience would lower it: the old experience stays.
    ASSERT_TRUE(state.SpendCurrencies(C("XP,20"), CurrenciesSpentReason::CheatMenu));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error,
                                         "XP went down from 120 to 100. This change is ignored, as this should "
                                         "never happen!"));
    EXPECT_EQ(state.EarnedBalance().GetValue("XP"), Decimal(120));
    EXPECT_EQ(state.Level(), 2);
}

TEST_F(GameStateTest, VisualLevelUpIsOnlyAnnounced) {
    GameState& state = StartGameState();
    std::vector<int> levels;
    state.VisuallyLevelledUpEvent += [&](std::int32_t level) { levels.push_back(level); };
    // Raises the event with the given level and leaves the real level at 1.
    state.VisuallyLevelledUp(3);
    EXPECT_EQ(levels, std::vector<int>{3});
    EXPECT_EQ(state.Level(), 1);
}

TEST_F(GameStateTest, EmptyLevelTable) {
    // No levels and no start balance. The level still starts at 1, above a maximum of 0, so the
    // maximum counts as reached.
    UseConfig("");
    GameState& state = StartGameState();
    EXPECT_EQ(state.MaxLevel(), 0);
    EXPECT_TRUE(state.ReachedMaxLevel());
    EXPECT_EQ(state.GetXpForLevel(3), 0);
    EXPECT_TRUE(state.GetLevelReward(1).IsEmpty());
    // Experience raises nothing without a table, but the cash earned with it must still arrive.
    Earn(state, "XP,50,Cash,1");
    EXPECT_EQ(state.Level(), 1);
    EXPECT_EQ(state.Balance().GetValue("Cash"), Decimal(1));
}

}  // namespace
}  // namespace kor::testing
