// A won partition of the wheel of fortune: its index on the disc and what it gives (empty for a
// partition that gives nothing). Kept while it waits to be collected, across restarts.
//
// Stored form: {"Index": int, "Reward": currency dictionary}.
#pragma once

#include <string_view>

#include "currency/Currencies.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class WheelOfFortuneReward {
public:
    static constexpr std::string_view IndexKey = "Index";
    static constexpr std::string_view RewardKey = "Reward";

    // Missing keys give index 0 and an empty reward.
    explicit WheelOfFortuneReward(const StorageDictionary& storage);
    WheelOfFortuneReward(int index, Currencies reward) : _index(index), _reward(std::move(reward)) {}

    int Index() const { return _index; }
    const Currencies& Reward() const { return _reward; }

    StorageDictionary Serialize() const;

private:
    int _index = 0;
    Currencies _reward;
};

}  // namespace kor
