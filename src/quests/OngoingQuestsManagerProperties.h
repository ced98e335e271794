// Every ongoing quest of the configuration, in configuration order.
#pragma once

#include <utility>
#include <vector>

#include "quests/OngoingQuestProperties.h"

namespace kor {

class OngoingQuestsManagerProperties {
public:
    // The quests are not owned: the registry keeps them as long as this object.
    explicit OngoingQuestsManagerProperties(std::vector<const kor::OngoingQuestProperties*> ongoingQuestProperties)
        : _ongoingQuestProperties(std::move(ongoingQuestProperties)) {}

    const std::vector<const kor::OngoingQuestProperties*>& OngoingQuestProperties() const {
        return _ongoingQuestProperties;
    }

private:
    std::vector<const kor::OngoingQuestProperties*> _ongoingQuestProperties;
};

}  // namespace kor
