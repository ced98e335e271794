// A quest that the player starts by paying and must achieve before a deadline (the fishing quest,
// base key "fishingQuest"); its target is a daily one.
#pragma once

#include <string>

#include "currency/Currencies.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "quests/DailyQuestProperties.h"

namespace kor {

class SpecialQuestProperties : public DailyQuestProperties {
public:
    static constexpr const char* FishingQuestBaseKey = "fishingQuest";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = FishingQuestBaseKey, .IsBaseKey = true},
        BalancePropertyClassExtensionAttribute<DailyQuestProperties>{},
        BalancePropertyAttribute{.Key = "durationSeconds", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "startCost", .ParseType = PropertyParseType::Currencies},
    };

    SpecialQuestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Time from the start to the deadline (default 0).
    float DurationSeconds() const { return _durationSeconds; }
    // Paid to start the quest (default empty).
    const Currencies& StartCost() const { return _startCost; }

private:
    float _durationSeconds;
    Currencies _startCost;
};

}  // namespace kor
