// The quests manager on a small configuration of four daily groups and five ongoing ladders, for the
// managers' and the views' tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quests/QuestTestSupport.h"
#include "quests/QuestsManager.h"

namespace kor::testing {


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

class QuestsManagerTest : public QuestTest {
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

    // A configuration of the test's own in place of ManagerConfig, for the next StartManager.
    void UseConfig(std::string text) {
        _manager.reset();
        _configText = std::move(text);
        _config = std::make_unique<QuestConfig>(_configText);
        _properties = _config->ManagerProperties();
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

    std::string _configText;  // UseConfig's text, which the configuration reads from
    std::unique_ptr<QuestConfig> _config;
    std::unique_ptr<QuestsManagerProperties> _properties;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<QuestsManager> _manager;
};

}  // namespace kor::testing
