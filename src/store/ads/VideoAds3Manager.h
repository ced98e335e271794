// The rewarded video of the treasure chests (opening the wooden chest, doubling its reward) and of
// the daily reward's doubling.
#pragma once

#include "store/VideoAds3Properties.h"
#include "store/ads/BaseVideoAdsManager.h"

namespace kor {

class VideoAds3Manager final : public BaseVideoAdsManager<VideoAds3Properties> {
public:
    using BaseVideoAdsManager::BaseVideoAdsManager;
};

}  // namespace kor
