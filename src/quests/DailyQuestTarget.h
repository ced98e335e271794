// The target of a daily (or special) quest: one amount drawn from the configured list at the
// quest's creation, with the reward at the same position, collected once.
#pragma once

#include <cstdint>
#include <string_view>

#include "quests/DailyQuestProperties.h"
#include "quests/QuestTarget.h"

namespace kor {

class DailyQuestTarget final : public QuestTarget {
public:
    static constexpr std::string_view TargetAmountKey = "TargetAmount";
    static constexpr std::string_view RewardKey = "Reward";
    static constexpr std::string_view CollectedKey = "CollectedKey";

    // A stored amount and reward are kept; otherwise one position of the lists is drawn.
    DailyQuestTarget(const StorageDictionary& storage, const DailyQuestProperties& properties);

    std::int64_t TargetAmount() const override { return _amount; }
    const Currencies& Reward() const override { return _reward; }
    bool Completed() const override { return _collected; }
    Currencies Collect() override;
    StorageDictionary Serialize() const override;

private:
    std::int64_t _amount = 0;
    Currencies _reward;
    bool _collected;
};

}  // namespace kor
