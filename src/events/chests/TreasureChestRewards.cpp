/*
 * Holds one chest content, turns it into its stored dictionary and back, and doubles its
 * currencies after a rewarded video. WatchVideoForDoubleReward refuses or starts the video and
 * OnVideoEnded settles it; refusals and results reach listeners through the same event. The
 * running flag is not stored, so a loaded content starts with no video pending.
 */
#include "events/chests/TreasureChestRewards.h"

#include <cstdint>
#include <utility>

#include "analytics/IVideoAdPlacement.h"
#include "foundation/values/Decimal.h"

namespace kor {

TreasureChestRewards::TreasureChestRewards(TreasureChestType type) : _type(type) {}

TreasureChestRewards::TreasureChestRewards(const StorageDictionary& storage, ITileConfiguration& configuration)
    : _type(static_cast<TreasureChestType>(storage.Get<std::int32_t>(TreasureChestTypeKey, -1))),
      _reward(storage.Contains(RewardKey) ? kor::Reward(storage.GetStorageDict(RewardKey), configuration)
                                          : kor::Reward()),
      _isDoubled(storage.Get<bool>(IsDoubledKey, false)) {}

StorageDictionary TreasureChestRewards::Serialize() const {
    StorageDictionary storage;
    storage.Set(TreasureChestTypeKey, static_cast<std::int32_t>(_type));
    storage.Set(RewardKey, _reward.Serialize());
    storage.Set(IsDoubledKey, _isDoubled);
    return storage;
}

void TreasureChestRewards::WatchVideoForDoubleReward(IVideoAdPlacement& videoPlacement) {
    // One doubling per content, and no second video while one runs for it.
    if (_isDoubled || _videoRunning || !videoPlacement.IsReady()) {
        VideoWatchedForDoubleRewardEvent.Invoke(false);
        return;
    }
    // The callback keeps only a weak reference, so a running video does not keep the content
    // alive.
    std::weak_ptr<TreasureChestRewards> self = weak_from_this();
    // Raised before ShowAd, so that a callback arriving during that call can clear it without
    // being overwritten afterwards.
    _videoRunning = true;
    const bool started = videoPlacement.ShowAd(
        [self](bool success, bool) {
            if (const auto content = self.lock()) content->OnVideoEnded(success);
        },
        VideoSource::DoubleWoodenChestReward);
    // Lowers the flag again; otherwise this content would refuse later videos.
    if (!started) OnVideoEnded(false);
}

void TreasureChestRewards::OnVideoEnded(bool success) {
    _videoRunning = false;
    if (success && !_isDoubled) {
        // An amount of 50 becomes 100. The event comes last, so its listeners already see the
        // doubled reward.
        _reward.SetCurrencies(_reward.GetCurrencies() * Decimal(DoubleRewardMultiplier));
        _isDoubled = true;
    }
    VideoWatchedForDoubleRewardEvent.Invoke(success);
}

}  // namespace kor
