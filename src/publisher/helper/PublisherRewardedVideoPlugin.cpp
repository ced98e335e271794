#include "publisher/helper/PublisherRewardedVideoPlugin.h"

#include "publisher/helper/SDKBaseConfig.h"

namespace kor::SDKHelp {

PublisherRewardedVideoPlugin& PublisherRewardedVideoPlugin::Instance() {
    static PublisherRewardedVideoPlugin instance;
    return instance;
}

void PublisherRewardedVideoPlugin::LoadAd(Callback<void(bool played)> callback) {
    // Nothing in the game runs the library's set-up, so the receiver of the plugin's answers is
    // made here, before the first load.
    SDKBaseConfig::EnsurePluginNotify();
    Callback<void(bool)> kept = callback;
    if (!SDKBaseConfig::loadad(std::move(kept))) {
        if (callback) callback(false);
    }
}

}  // namespace kor::SDKHelp
