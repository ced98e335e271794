/*
 * Runs a quests manager through new games, day changes, saves and release, and checks what its
 * daily and ongoing quests report. A test calls StartManager first, then moves progress through
 * Stats() and State(), and moves time with Pass or NextDay. Groups g1 to g4 of ManagerConfig
 * appear here as group indices 0 to 3. The tests don't rely on which quests are drawn from a
 * larger group or on their order, so they compare sets or sorted identifiers. RestartManager
 * builds a new manager, so references to the old one must be fetched again after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "quests/QuestsManagerFixture.h"
#include "engine/platform/Random.h"
#include "quests/QuestsManager.h"

namespace kor {
namespace {

using testing::QuestsManagerTest;

TEST_F(QuestsManagerTest, ANewGameDrawsThreeQuestsOfTheFirstGroupAndAnAllDailyQuestAtZero) {
    QuestsManager& manager = StartManager();
    DailyQuestsManager& daily = manager.DailyQuestsManager();
    EXPECT_EQ(daily.GroupIndex(), 0);
    const std::vector<std::string> ids = DailyIdentifiers();
    ASSERT_EQ(ids.size(), 3u);
    const std::set<std::string> group{"dRoads", "dCollect", "dUpgrade", "dSpeed", "dPeople"};
    for (const std::string& id : ids) EXPECT_TRUE(group.contains(id)) << id;
    // A set drops duplicates, so a size of 3 shows that no quest was drawn twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
    ASSERT_NE(daily.AllDailyQuestsQuest(), nullptr);
    EXPECT_EQ(daily.AllDailyQuestsQuest()->Progress(), 0);
    EXPECT_EQ(daily.AllDailyQuestsQuest()->TargetAmount(), 3);
    // The day ends at the coming midnight (the device is on UTC).
    EXPECT_EQ(manager.EndTimestampUTC(), DateTime(2024, 1, 2, DateTimeKind::Utc));
    EXPECT_EQ(manager.OngoingQuestsManager().OngoingQuests().size(), 5u);
}

TEST_F(QuestsManagerTest, DaysWalkTheGroupsInOrderAndTheLastOneRepeats) {
    QuestsManager& manager = StartManager();
    int changes = 0;
    // Subscribed after the start, so the first draw isn't counted and four days give exactly four
    // changes.
    manager.DailyQuestsManager().DailyQuestsChangedEvent += [&changes] { ++changes; };
    // The starting day is recorded before the loop, which is why four day changes give five
    // entries in both lists.
    std::vector<std::int32_t> indices{*manager.DailyQuestsManager().GroupIndex()};
    std::vector<std::size_t> counts{DailyIdentifiers().size()};
    for (int day = 0; day < 4; ++day) {
        NextDay();
        indices.push_back(*manager.DailyQuestsManager().GroupIndex());
        counts.push_back(DailyIdentifiers().size());
    }
    EXPECT_EQ(indices, (std::vector<std::int32_t>{0, 1, 2, 3, 3}));
    EXPECT_EQ(changes, 4);
    // Three of five, three of three, two of three (one names no quest), two of two.
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 3, 2, 2, 2}));
    // By now the index has stayed at 3 for two days, so these are the quests of g4, sorted because
    // the draw order isn't part of the check.
    std::vector<std::string> ids = DailyIdentifiers();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"dPeople", "dSpeed"}));
}

TEST_F(QuestsManagerTest, AGroupNamingAMissingQuestLeavesItsPlaceEmpty) {
    StartManager();
    NextDay();
    NextDay();
    // Two day changes lead from index 0 to 2, which is g3: dRoads, dGhost, dCollect. Only dGhost
    // has no configuration, and no other quest is drawn to fill its place.
    ASSERT_EQ(Manager().DailyQuestsManager().GroupIndex(), 2);
    std::vector<std::string> ids = DailyIdentifiers();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"dCollect", "dRoads"}));
}

TEST_F(QuestsManagerTest, CollectingDailyQuestsAdvancesTheAllDailyQuestAndANewDayClearsIt) {
    StartManager();
    // Group 1 names exactly three quests, so all of them are drawn and the test knows which
    // statistics will achieve them.
    NextDay();  // group 1: dUpgrade, dSpeed, dPeople
    DailyQuestsManager& daily = Manager().DailyQuestsManager();
    // One more upgrade and one more speed-up reach the targets of 1 for dUpgrade and dSpeed;
    // dPeople still needs five citizens.
    Stats().SetNumberOfUpgrades(Stats().NumberOfUpgrades() + 1);
    Stats().SetSpeedupsExecuted(Stats().SpeedupsExecuted() + 1);
    std::vector<Quest*> achieved;
    for (Quest* quest : daily.DailyQuests())
        if (quest->State() == QuestState::Achieved) achieved.push_back(quest);
    ASSERT_EQ(achieved.size(), 2u);
    // Collecting, not achieving, is what moves the all-daily quest: two collections bring it to 2
    // of 3.
    for (Quest* quest : achieved) quest->Collect(NoFlight());
    EXPECT_EQ(Stats().DailyQuestsCompleted(), 2);
    EXPECT_EQ(daily.AllDailyQuestsQuest()->Progress(), 2);
    // This achieves dPeople, the third quest, but leaves it uncollected, so the all-daily quest
    // must stay at 2 of 3 and in progress.
    State().AddGlobalPopulation(5);
    ASSERT_EQ(daily.AllDailyQuestsQuest()->State(), QuestState::InProgress);

    // Achieved and not collected: gone with the day all the same.
    NextDay();
    // The completed count in the statistics belongs to the day too, and goes back to 0 together
    // with the all-daily quest.
    EXPECT_EQ(Stats().DailyQuestsCompleted(), 0);
    EXPECT_EQ(daily.AllDailyQuestsQuest()->Progress(), 0);
    for (Quest* quest : daily.DailyQuests()) EXPECT_EQ(quest->State(), QuestState::InProgress);
}

TEST_F(QuestsManagerTest, ASaveLoadedTheSameDayKeepsItsQuestsAndALaterDayReplacesThem) {
    StartManager();
    Quest* first = Manager().DailyQuestsManager().DailyQuests().front();
    const std::string firstId = first->Identifier();
    std::vector<std::string> before = DailyIdentifiers();
    std::sort(before.begin(), before.end());
    // One road and one collection stay below the daily targets of 2, so a drawn dRoads or dCollect
    // is saved half done, at 1 of 2.
    Stats().SetNumberOfRoadsBuilt(1);
    Stats().SetTimesCollected(1);
    // An hour stays within the same day, so the restart has to restore the saved quests instead of
    // drawing new ones.
    Pass(3600);
    RestartManager();
    std::vector<std::string> after = DailyIdentifiers();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(Manager().DailyQuestsManager().GroupIndex(), 0);
    // Which of the two quests is present depends on the draw, so the saved progress is checked for
    // those that are.
    for (const Quest* quest : Manager().DailyQuestsManager().DailyQuests()) {
        if (quest->Identifier() == "dRoads" || quest->Identifier() == "dCollect") {
            EXPECT_EQ(quest->Progress(), 1) << quest->Identifier();
        }
    }
    // The ongoing ladders counted the same roads from the start of the game.
    EXPECT_EQ(Manager().OngoingQuestsManager().OngoingQuests()[0]->State(), QuestState::Achieved);

    // Two days away: one lapse at load, the next group.
    Pass(2 * 86400);
    RestartManager();
    // A single jump of two days advances the group by one, from 0 to 1, whereas two separate
    // NextDay calls reach 2.
    EXPECT_EQ(Manager().DailyQuestsManager().GroupIndex(), 1);
    for (const Quest* quest : Manager().DailyQuestsManager().DailyQuests()) EXPECT_EQ(quest->Progress(), 0);
}

TEST_F(QuestsManagerTest, TheOngoingBadgeCountFollowsEveryStateChange) {
    QuestsManager& manager = StartManager();
    OngoingQuestsManager& ongoing = manager.OngoingQuestsManager();
    std::vector<std::int32_t> counts;
    // Keeps each reported count, so that steps which cancel out, such as 2 to 1 and back to 2, can
    // still be checked.
    ongoing.AchievedQuestCountChangedEvent += [&counts](std::int32_t count) { counts.push_back(count); };
    Stats().SetNumberOfRoadsBuilt(5);  // past both targets of oRoads
    Stats().SetTimesCollected(1);
    EXPECT_EQ(ongoing.OngoingQuestsAchievedCount(), 2);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2}));
    // Collecting oRoads: achieved again at once for its next target, the count stays 2.
    ongoing.OngoingQuests()[0]->Collect(NoFlight());
    EXPECT_EQ(ongoing.OngoingQuestsAchievedCount(), 2);
    ongoing.OngoingQuests()[1]->Collect(NoFlight());
    EXPECT_EQ(ongoing.OngoingQuestsAchievedCount(), 1);
    // oRoads: to InProgress, achieved again; oCollect: to InProgress, then Completed (its ladder
    // ends), the count unchanged by the last.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 1, 2, 1, 1}));
}

TEST_F(QuestsManagerTest, ReleasedQuestsNoLongerFollowTheGame) {
    StartManager();
    // Shows that there were subscriptions to begin with, so the zero after the release means
    // something.
    EXPECT_GT(Factory().StatisticSubscriberCount(), 0u);
    const Quest* roads = Manager().OngoingQuestsManager().OngoingQuests()[0];
    // Release leaves the manager object in place, so the roads pointer and Manager() can still be
    // read below.
    ReleaseManager();
    EXPECT_EQ(Factory().StatisticSubscriberCount(), 0u);
    Stats().SetNumberOfRoadsBuilt(5);
    // Five roads would have passed the first target of 1, but a released quest stays at 0.
    EXPECT_EQ(roads->Progress(), 0);
    // The day routine ends with them.
    NextDay();
    EXPECT_EQ(Manager().DailyQuestsManager().GroupIndex(), 0);
}

}  // namespace
}  // namespace kor
