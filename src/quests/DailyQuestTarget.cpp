/*
 * Settles what a daily quest asks for and pays, either from its save or by drawing a position from
 * the configured lists. Serialize writes both the amount and the reward, so the next load takes
 * the first path and the draw is not repeated. Collect marks the target as completed and hands out
 * the reward.
 */
#include "quests/DailyQuestTarget.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/utilities/Random.h"

namespace kor {

DailyQuestTarget::DailyQuestTarget(const StorageDictionary& storage, const DailyQuestProperties& properties)
    : _collected(storage.Get<bool>(CollectedKey, false)) {
    // Both must be present: one without the other could pair an amount with a reward from another
    // position, so the two are then drawn anew.
    if (storage.Contains(TargetAmountKey) && storage.Contains(RewardKey)) {
        _amount = storage.Get<std::int64_t>(TargetAmountKey, 0);
        _reward = Currencies(storage.GetStorageDict(RewardKey));
        return;
    }
    const std::vector<std::int32_t>& targets = properties.RandomTargets();
    const std::vector<Currencies>& rewards = properties.RandomRewards();
    if (targets.empty()) {
        // Nothing to count toward: the quest is over before it began and pays nothing.
        engine::Log::Error("Daily quest " + properties.Identifier() + " has no randomTargets");
        _collected = true;
        return;
    }
    const int index = Random::Range(0, static_cast<int>(targets.size()));
    _amount = targets[static_cast<std::size_t>(index)];
    // The lists are matched by position. With targets 5, 10, 20 and only two rewards, position 2
    // asks for 20 and pays the second reward; with no rewards at all, the amount stands and the
    // reward stays empty.
    if (static_cast<std::size_t>(index) < rewards.size()) {
        _reward = rewards[static_cast<std::size_t>(index)];
    } else if (!rewards.empty()) {
        engine::Log::Error("Daily quest " + properties.Identifier() + " has fewer randomRewards than randomTargets;" +
                           " target " + std::to_string(index) + " pays the last reward");
        _reward = rewards.back();
    } else {
        engine::Log::Error("Daily quest " + properties.Identifier() + " has no randomRewards");
    }
}

// Does not look at the flag itself: each call returns the reward, so the caller asks Completed()
// first.
Currencies DailyQuestTarget::Collect() {
    _collected = true;
    return _reward;
}

StorageDictionary DailyQuestTarget::Serialize() const {
    StorageDictionary storage;
    storage.Set(TargetAmountKey, _amount);
    storage.Set(RewardKey, _reward.Serialize());
    storage.Set(CollectedKey, _collected);
    return storage;
}

}  // namespace kor
