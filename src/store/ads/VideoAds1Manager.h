// The shop's free-keys video: a confirmation, the video, a random number of gold or silver keys paid
// through the reward popup, then the 30-minute pause (FreeKeysCooldown). Keys are paid only for a
// video the plugin reports played.
#pragma once

#include "currency/Currency.h"
#include "foundation/messaging/Event.h"
#include "store/VideoAds1Properties.h"
#include "store/ads/BaseVideoAdsManager.h"

namespace kor {

class PopupManager;

class VideoAds1Manager final : public BaseVideoAdsManager<VideoAds1Properties> {
public:
    static constexpr std::string_view ConfirmScreenName = "watch_key_video_confirm";

    // The popup manager is not owned and outlives the placement.
    VideoAds1Manager(StorageDictionary storage, AdProviderPool& adProviderPool, CriticalProcesses& criticalProcesses,
                     PopupManager& popupManager, RoutineRunner& routineRunner, const VideoAds1Properties& properties,
                     IRewardedVideoPlugin* plugin);

    // Asks the player to confirm; the video starts from the confirmation.
    void WatchVideoForKeys();
    void OnWatchVideoConfirmed();
    // The keys of one rewarded video, drawn on the engine's shared random source: gold keys when a
    // draw from 0 to 1 is at most GoldKeysChance, else silver keys, each a whole number within its
    // range (both ends included).
    Currency DrawKeys() const;

    // Raised when a video paid its keys, after the pause was recorded.
    Event<void()> KeysRewardedEvent;
    // Raised when a confirmed video could not start or ended without paying.
    Event<void()> VideoFailedEvent;

private:
    void OnKeysVideoWatched(bool success, bool clicked);

    PopupManager* _popupManager;  // not owned
};

}  // namespace kor
