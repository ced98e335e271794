// The rewards on the wheel of fortune, one per partition in the order they stand on the disc; an
// empty one is a partition that gives nothing. Built from a shuffled streak (with the server's token
// switch and experience factor applied) or restored as stored.
//
// Stored form: {"Rewards": list of currency dictionaries}.
#pragma once

#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "events/wheel/WheelOfFortuneReward.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class IWheelOfFortuneWebService;

class WheelOfFortuneRewards {
public:
    static constexpr std::string_view RewardsKey = "Rewards";

    // As stored: no server rule is applied again.
    explicit WheelOfFortuneRewards(const StorageDictionary& storage);
    // One partition per entry, in order: an entry holding tokens is emptied while the server does not
    // allow token rewards, experience is multiplied by the server's factor, zero amounts are dropped.
    WheelOfFortuneRewards(const std::vector<Currencies>& rewards, const IWheelOfFortuneWebService& webService);

    const std::vector<Currencies>& Rewards() const { return _rewards; }

    // One uniform draw of a partition (the engine's generator); every partition has the same chance.
    // The set must hold at least one partition.
    WheelOfFortuneReward GetReward() const;

    StorageDictionary Serialize() const;

private:
    std::vector<Currencies> _rewards;
};

}  // namespace kor
