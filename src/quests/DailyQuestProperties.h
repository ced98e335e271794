// A daily quest (configuration type "dailyQuest"): one target drawn from its list, with the reward at the
// same position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "currency/Currencies.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "quests/QuestProperties.h"

namespace kor {

class DailyQuestProperties : public QuestProperties {
public:
    static constexpr const char* TypeName = "dailyQuest";
    // The daily quest that counts the completed daily quests.
    static constexpr const char* AllDailyQuestsQuestBaseKey = "allDailyQuestsQuest";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyClassExtensionAttribute<QuestProperties>{},
        BalancePropertyAttribute{.Key = "weight", .RequiredKey = false, .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "randomTargets", .ParseType = PropertyParseType::Int32List},
        BalancePropertyAttribute{.Key = "randomRewards", .ParseType = PropertyParseType::CurrenciesList},
    };

    DailyQuestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default 0; no rule of the game uses it.
    std::int32_t Weight() const { return _weight; }
    // Default empty.
    const std::vector<std::int32_t>& RandomTargets() const { return _randomTargets; }
    // Default empty.
    const std::vector<Currencies>& RandomRewards() const { return _randomRewards; }

private:
    std::int32_t _weight;
    std::vector<std::int32_t> _randomTargets;
    std::vector<Currencies> _randomRewards;
};

}  // namespace kor
