// One group of daily quests offered together (configuration type "questGroup").
#pragma once

#include <string>
#include <vector>

#include "foundation/config/BaseProperties.h"

namespace kor {

class QuestGroupProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "questGroup";

    QuestGroupProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The identifiers of the group's daily quests (default empty).
    const std::vector<std::string>& Identifiers() const { return _identifiers; }

private:
    std::vector<std::string> _identifiers;
};

}  // namespace kor
