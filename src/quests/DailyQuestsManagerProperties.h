// The daily quests of the configuration: the quest that counts completed daily quests, every daily
// quest and every group of daily quests, each list in configuration order.
#pragma once

#include <utility>
#include <vector>

#include "quests/DailyQuestProperties.h"
#include "quests/QuestGroupProperties.h"

namespace kor {

class DailyQuestsManagerProperties {
public:
    // Nothing is owned: the registry keeps the objects as long as this one. allDailyQuestsQuest may
    // be none when the configuration has no such quest.
    DailyQuestsManagerProperties(const kor::DailyQuestProperties* allDailyQuestsQuestTargetProperties,
                                 std::vector<const kor::DailyQuestProperties*> dailyQuestProperties,
                                 std::vector<const kor::QuestGroupProperties*> questGroupProperties)
        : _allDailyQuestsQuestTargetProperties(allDailyQuestsQuestTargetProperties),
          _dailyQuestProperties(std::move(dailyQuestProperties)),
          _questGroupProperties(std::move(questGroupProperties)) {}

    const kor::DailyQuestProperties* AllDailyQuestsQuestTargetProperties() const {
        return _allDailyQuestsQuestTargetProperties;
    }
    const std::vector<const kor::DailyQuestProperties*>& DailyQuestProperties() const { return _dailyQuestProperties; }
    const std::vector<const kor::QuestGroupProperties*>& QuestGroupProperties() const { return _questGroupProperties; }

private:
    const kor::DailyQuestProperties* _allDailyQuestsQuestTargetProperties;
    std::vector<const kor::DailyQuestProperties*> _dailyQuestProperties;
    std::vector<const kor::QuestGroupProperties*> _questGroupProperties;
};

}  // namespace kor
