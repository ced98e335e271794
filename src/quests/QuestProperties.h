// Base of the configuration of one quest: its identifier (the key of the quest in its manager's
// storage) and its quest type, which selects the statistic it counts.
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class QuestProperties : public BaseProperties {
public:
    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyAttribute{.Key = "identifier", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "questType", .ParseType = PropertyParseType::String},
    };

    QuestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default "unknown".
    const std::string& Identifier() const { return _identifier; }
    // Default "unknown".
    const std::string& QuestType() const { return _questType; }

private:
    std::string _identifier;
    std::string _questType;
};

}  // namespace kor
