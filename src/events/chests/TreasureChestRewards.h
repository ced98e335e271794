// One rolled chest content: the kind it came from, the reward, and whether a rewarded video doubled
// it. It lives from the roll until the chest popup that showed it closes, in the manager's unconsumed
// list (and so in the save), shared with that popup's request.
#pragma once

#include <memory>
#include <string_view>

#include "events/rewards/Reward.h"
#include "foundation/config/TreasureChestType.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class IVideoAdPlacement;
class ITileConfiguration;

class TreasureChestRewards final : public IStorable, public std::enable_shared_from_this<TreasureChestRewards> {
public:
    static constexpr std::string_view TreasureChestTypeKey = "TreasureChestType";
    static constexpr std::string_view RewardKey = "Reward";
    static constexpr std::string_view IsDoubledKey = "IsDoubled";
    // The currencies of a content are multiplied by this when a video doubles it.
    static constexpr int DoubleRewardMultiplier = 2;

    using VideoWatchedForDoubleRewardEventHandler = Callback<void(bool success)>;

    // An empty reward of that kind, not doubled.
    explicit TreasureChestRewards(TreasureChestType type);
    // The stored form: "TreasureChestType" (int, -1 when absent), "Reward" (empty when absent),
    // "IsDoubled" (false when absent). Building names resolve through the configuration.
    TreasureChestRewards(const StorageDictionary& storage, ITileConfiguration& configuration);
    TreasureChestRewards(const TreasureChestRewards&) = delete;
    TreasureChestRewards& operator=(const TreasureChestRewards&) = delete;

    TreasureChestType ChestType() const { return _type; }
    kor::Reward& Reward() { return _reward; }
    const kor::Reward& Reward() const { return _reward; }
    bool IsDoubled() const { return _isDoubled; }

    StorageDictionary Serialize() const override;

    // Shows a rewarded video of the DoubleWoodenChestReward source; when it was watched the
    // currencies (not the buildings) are doubled and IsDoubled is set. The event reports the outcome
    // exactly once: false at once when the placement is not ready or no video starts, a second
    // doubling of a doubled content, or while a video for it runs. Call on a content held by a
    // shared pointer (the manager's contents are); a video ending after the content is gone changes
    // nothing.
    void WatchVideoForDoubleReward(IVideoAdPlacement& videoPlacement);

    Event<void(bool success)> VideoWatchedForDoubleRewardEvent;

private:
    void OnVideoEnded(bool success);

    TreasureChestType _type;
    kor::Reward _reward;
    bool _isDoubled = false;
    bool _videoRunning = false;
};

}  // namespace kor
