/*
 * Converts a drawn reward to its stored form and back; both directions share the two keys and a
 * 32-bit index, so they have to change together.
 */
#include "events/wheel/WheelOfFortuneReward.h"

namespace kor {

WheelOfFortuneReward::WheelOfFortuneReward(const StorageDictionary& storage)
    : _index(storage.Get<std::int32_t>(IndexKey, 0)),
      _reward(storage.Contains(RewardKey) ? Currencies(storage.GetStorageDict(RewardKey)) : Currencies()) {}

StorageDictionary WheelOfFortuneReward::Serialize() const {
    StorageDictionary stored;
    stored.Set(IndexKey, static_cast<std::int32_t>(_index));
    stored.Set(RewardKey, _reward);
    return stored;
}

}  // namespace kor
