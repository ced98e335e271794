#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuestTestSupport.h"
#include "engine/platform/Random.h"
#include "quests/QuestsManager.h"

namespace kor {
namespace {

using testing::QuestConfig;

// Four groups; the third names a quest nobody configured, the fourth has two quests only.
constexpr std::string_view ManagerConfig =
    "allDailyQuestsQuest.type=dailyQuest\nallDailyQuestsQuest.identifier=allDaily\n"
    "allDailyQuestsQuest.questType=allDailyQuests\nallDailyQuestsQuest.randomTargets=[3]\n"
    "allDailyQuestsQuest.randomRewards=[Gold,2]\n"
    "dRoads.type=dailyQuest\ndRoads.identifier=dRoads\ndRoads.questType=buildRoads\n"
    "dRoads.randomTargets=[2]\ndRoads.randomRewards=[Cash,10]\n"
    "dCollect.type=dailyQuest\ndCollect.identifier=dCollect\ndCollect.questType=collect\n"
    "dCollect.randomTargets=[2]\ndCollect.randomRewards=[Cash,20]\n"
    "dUpgrade.type=dailyQuest\ndUpgrade.identifier=dUpgrade\ndUpgrade.questType=buildingUpgrade\n"
    "dUpgrade.randomTargets=[1]\ndUpgrade.randomRewards=[Cash,30]\n"
    "dSpeed.type=dailyQuest\ndSpeed.identifier=dSpeed\ndSpeed.questType=speedup\n"
    "dSpeed.randomTargets=[1]\ndSpeed.randomRewards=[Cash,40]\n"
    "dPeople.type=dailyQuest\ndPeople.identifier=dPeople\ndPeople.questType=population\n"
    "dPeople.randomTargets=[5]\ndPeople.randomRewards=[Cash,50]\n"
    "g1.type=questGroup\ng1.identifiers=[dRoads,dCollect,dUpgrade,dSpeed,dPeople]\n"
    "g2.type=questGroup\ng2.identifiers=[dUpgrade,dSpeed,dPeople]\n"
    "g3.type=questGroup\ng3.identifiers=[dRoads,dGhost,dCollect]\n"
    "g4.type=questGroup\ng4.identifiers=[dSpeed,dPeople]\n"
    "oRoads.type=ongoingQuest\noRoads.identifier=oRoads\noRoads.questType=buildRoads\n"
    "oRoads.predefinedTargets=[1,3]\noRoads.predefinedRewards=[Cash,5|Cash,6]\n"
    "oCollect.type=ongoingQuest\noCollect.identifier=oCollect\noCollect.questType=collect\n"
    "oCollect.predefinedTargets=[1]\noCollect.predefinedRewards=[Cash,7]\n"
    "oUpgrade.type=ongoingQuest\noUpgrade.identifier=oUpgrade\noUpgrade.questType=buildingUpgrade\n"
    "oUpgrade.predefinedTargets=[1]\noUpgrade.predefinedRewards=[Cash,8]\n"
    "oSpeed.type=ongoingQuest\noSpeed.identifier=oSpeed\noSpeed.questType=speedup\n"
    "oSpeed.predefinedTargets=[1]\noSpeed.predefinedRewards=[Cash,9]\n"
    "oPeople.type=ongoingQuest\noPeople.identifier=oPeople\noPeople.questType=population\n"
    "oPeople.predefinedTargets=[10]\noPeople.predefinedRewards=[Cash,10]\n";

class QuestsManagerTest : public testing::QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        _config = std::make_unique<QuestConfig>(ManagerConfig);
        _properties = _config->ManagerProperties();
        // After the harness: it starts the engine afresh, with no scene objects of earlier ones.
        _runner = std::make_unique<RoutineRunner>("QuestsTestRunner");
    }
    void TearDown() override {
        _manager.reset();
        _runner.reset();
        QuestTest::TearDown();
    }

    QuestsManager& StartManager() {
        _manager.reset();
        StartQuestGame();
        return NewManager();
    }
    // Saves the quests and the game state and starts both again on the same save tree.
    QuestsManager& RestartManager() {
        _manager->Serialize();
        _manager.reset();
        RestartQuestGame();
        return NewManager();
    }
    QuestsManager& Manager() { return *_manager; }
    void ReleaseManager() { _manager->Release(); }

    static StorageDictionary ManagerStorage() { return StorageController::GameRoot().GetStorageDict("QuestsManager"); }
    std::vector<std::string> DailyIdentifiers() const {
        std::vector<std::string> ids;
        for (const Quest* quest : _manager->DailyQuestsManager().DailyQuests()) ids.push_back(quest->Identifier());
        return ids;
    }
    // One day later: the lapse routine turns the day over within a frame or two.
    void NextDay() {
        Pass(86400);
        Harness().Step(2);
    }

private:
    QuestsManager& NewManager() {
        _manager = std::make_unique<QuestsManager>(ManagerStorage(), State(), Stats(), *_runner, Factory(), *_properties);
        return *_manager;
    }

    std::unique_ptr<QuestConfig> _config;
    std::unique_ptr<QuestsManagerProperties> _properties;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<QuestsManager> _manager;
};

TEST_F(QuestsManagerTest, ANewGameDrawsThreeQuestsOfTheFirstGroupAndAnAllDailyQuestAtZero) {
    QuestsManager& manager = StartManager();
    DailyQuestsManager& daily = manager.DailyQuestsManager();
    EXPECT_EQ(daily.GroupIndex(), 0);
    const std::vector<std::string> ids = DailyIdentifiers();
    ASSERT_EQ(ids.size(), 3u);
    const std::set<std::string> group{"dRoads", "dCollect", "dUpgrade", "dSpeed", "dPeople"};
    for (const std::string& id : ids) EXPECT_TRUE(group.contains(id)) << id;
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
    manager.DailyQuestsManager().DailyQuestsChangedEvent += [&changes] { ++changes; };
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
    std::vector<std::string> ids = DailyIdentifiers();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"dPeople", "dSpeed"}));
}

TEST_F(QuestsManagerTest, AGroupNamingAMissingQuestLeavesItsPlaceEmpty) {
    StartManager();
    NextDay();
    NextDay();
    ASSERT_EQ(Manager().DailyQuestsManager().GroupIndex(), 2);
    std::vector<std::string> ids = DailyIdentifiers();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"dCollect", "dRoads"}));
}

TEST_F(QuestsManagerTest, CollectingDailyQuestsAdvancesTheAllDailyQuestAndANewDayClearsIt) {
    StartManager();
    NextDay();  // group 1: dUpgrade, dSpeed, dPeople
    DailyQuestsManager& daily = Manager().DailyQuestsManager();
    Stats().SetNumberOfUpgrades(Stats().NumberOfUpgrades() + 1);
    Stats().SetSpeedupsExecuted(Stats().SpeedupsExecuted() + 1);
    std::vector<Quest*> achieved;
    for (Quest* quest : daily.DailyQuests())
        if (quest->State() == QuestState::Achieved) achieved.push_back(quest);
    ASSERT_EQ(achieved.size(), 2u);
    for (Quest* quest : achieved) quest->Collect(NoFlight());
    EXPECT_EQ(Stats().DailyQuestsCompleted(), 2);
    EXPECT_EQ(daily.AllDailyQuestsQuest()->Progress(), 2);
    State().AddGlobalPopulation(5);
    ASSERT_EQ(daily.AllDailyQuestsQuest()->State(), QuestState::InProgress);

    // Achieved and not collected: gone with the day all the same.
    NextDay();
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
    Stats().SetNumberOfRoadsBuilt(1);
    Stats().SetTimesCollected(1);
    Pass(3600);
    RestartManager();
    std::vector<std::string> after = DailyIdentifiers();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(Manager().DailyQuestsManager().GroupIndex(), 0);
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
    EXPECT_EQ(Manager().DailyQuestsManager().GroupIndex(), 1);
    for (const Quest* quest : Manager().DailyQuestsManager().DailyQuests()) EXPECT_EQ(quest->Progress(), 0);
}

TEST_F(QuestsManagerTest, TheOngoingBadgeCountFollowsEveryStateChange) {
    QuestsManager& manager = StartManager();
    OngoingQuestsManager& ongoing = manager.OngoingQuestsManager();
    std::vector<std::int32_t> counts;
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
    EXPECT_GT(Factory().StatisticSubscriberCount(), 0u);
    const Quest* roads = Manager().OngoingQuestsManager().OngoingQuests()[0];
    ReleaseManager();
    EXPECT_EQ(Factory().StatisticSubscriberCount(), 0u);
    Stats().SetNumberOfRoadsBuilt(5);
    EXPECT_EQ(roads->Progress(), 0);
    // The day routine ends with them.
    NextDay();
    EXPECT_EQ(Manager().DailyQuestsManager().GroupIndex(), 0);
}

}  // namespace
}  // namespace kor
