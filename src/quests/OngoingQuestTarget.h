// The target of an ongoing quest: a ladder. The configured targets and rewards come first; past them
// the targets grow by a fixed step from the last configured one and pay the generated reward. The
// ladder ends where there is no further amount (no step) or no further reward.
#pragma once

#include <cstdint>
#include <string_view>

#include "quests/OngoingQuestProperties.h"
#include "quests/QuestTarget.h"

namespace kor {

class OngoingQuestTarget final : public QuestTarget {
public:
    static constexpr std::string_view TargetIndexKey = "TargetIndex";

    // properties are not owned (the registry's) and outlive the target.
    OngoingQuestTarget(const StorageDictionary& storage, const OngoingQuestProperties& properties);

    std::int64_t TargetAmount() const override { return _amount; }
    const Currencies& Reward() const override { return _reward; }
    bool Completed() const override { return _completed; }
    Currencies Collect() override;
    StorageDictionary Serialize() const override;

    std::int32_t TargetIndex() const { return _targetIndex; }

private:
    void Update();

    const OngoingQuestProperties* _properties;  // not owned
    std::int32_t _targetIndex;
    std::int64_t _amount = 0;
    Currencies _reward;
    bool _completed = false;
};

}  // namespace kor
