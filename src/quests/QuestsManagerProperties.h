// The configuration of the quests manager: its ongoing and its daily part, which it keeps.
#pragma once

#include <memory>
#include <utility>

#include "quests/DailyQuestsManagerProperties.h"
#include "quests/OngoingQuestsManagerProperties.h"

namespace kor {

// Holds the ongoing and the daily quest configuration as one unit and owns both through unique
// pointers. The getters hand out references that stay valid only as long as this object lives, so
// it must outlast whoever keeps them. Both pointers must be non-null: the getters dereference them
// without a check.
class QuestsManagerProperties {
public:
    QuestsManagerProperties(std::unique_ptr<const kor::OngoingQuestsManagerProperties> ongoingQuestsManagerProperties,
                            std::unique_ptr<const kor::DailyQuestsManagerProperties> dailyQuestsManagerProperties)
        : _ongoingQuestsManagerProperties(std::move(ongoingQuestsManagerProperties)),
          _dailyQuestsManagerProperties(std::move(dailyQuestsManagerProperties)) {}

    const kor::OngoingQuestsManagerProperties& OngoingQuestsManagerProperties() const {
        return *_ongoingQuestsManagerProperties;
    }
    const kor::DailyQuestsManagerProperties& DailyQuestsManagerProperties() const {
        return *_dailyQuestsManagerProperties;
    }

private:
    std::unique_ptr<const kor::OngoingQuestsManagerProperties> _ongoingQuestsManagerProperties;
    std::unique_ptr<const kor::DailyQuestsManagerProperties> _dailyQuestsManagerProperties;
};

}  // namespace kor
