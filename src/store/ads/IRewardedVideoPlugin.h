// The publisher's ad plugin as the rewarded-video placements see it: load a video and play it once it
// is cached. The plugin bridge of the publisher layer implements it; the composition root connects
// the two, because the publisher layer sits above the store.
#pragma once

#include "foundation/messaging/Callback.h"

namespace kor {

class IRewardedVideoPlugin {
public:
    virtual ~IRewardedVideoPlugin() = default;

    // Asks the plugin for a video. The callback runs at most once: true when the video was played
    // to the end, false when the plugin reported a failure. A plugin that never answers never calls
    // it, so the caller bounds its wait on the game clock.
    virtual void LoadAd(Callback<void(bool played)> callback) = 0;
};

}  // namespace kor
