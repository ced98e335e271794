// The rewarded video of the building popup's currency-conversion speed-up.
#pragma once

#include "store/VideoAds2Properties.h"
#include "store/ads/BaseVideoAdsManager.h"

namespace kor {

class VideoAds2Manager final : public BaseVideoAdsManager<VideoAds2Properties> {
public:
    using BaseVideoAdsManager::BaseVideoAdsManager;
};

}  // namespace kor
