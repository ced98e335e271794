// One group of daily quests offered together (configuration type "questGroup").
#pragma once

#include <string>
#include <vector>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class QuestGroupProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "questGroup";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "identifiers", .ParseType = PropertyParseType::StringList},
    };

    QuestGroupProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The identifiers of the group's daily quests (default empty).
    const std::vector<std::string>& Identifiers() const { return _identifiers; }

private:
    std::vector<std::string> _identifiers;
};

}  // namespace kor
