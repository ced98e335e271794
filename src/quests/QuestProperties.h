// Base of the configuration of one quest: its identifier (the key of the quest in its manager's
// storage) and its quest type, which selects the statistic it counts.
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"

namespace kor {

class QuestProperties : public BaseProperties {
public:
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
