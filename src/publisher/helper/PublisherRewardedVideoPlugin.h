// The publisher's ad plugin as the game's rewarded-video placements use it: a load through
// SDKBaseConfig::loadad, whose video the bridge plays once the plugin reports it cached. The
// callback is called once: true when the plugin reported the video played, false when it reported a
// failure, and false at once when no load can be asked for now (a video is cached and playing). A
// plugin that never answers never calls it; the placements bound their wait.
// One process-wide instance; the composition root hands it to the model. Main thread only.
#pragma once

#include "store/ads/IRewardedVideoPlugin.h"

namespace kor::SDKHelp {

class PublisherRewardedVideoPlugin final : public IRewardedVideoPlugin {
public:
    static PublisherRewardedVideoPlugin& Instance();

    void LoadAd(Callback<void(bool played)> callback) override;
};

}  // namespace kor::SDKHelp
