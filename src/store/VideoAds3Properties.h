// The limits of the rewarded-video placement "videoAds3".
#pragma once

#include <string>

#include "foundation/config/balance/BalanceAnnotations.h"
#include "store/VideoAdsPropertiesBase.h"

namespace kor {

class VideoAds3Properties : public VideoAdsPropertiesBase {
public:
    static constexpr const char* BaseKeyName = "videoAds3";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyClassExtensionAttribute<VideoAdsPropertiesBase>{},
    };

    VideoAds3Properties(const PropertiesDictionary& propsDict, std::string baseKey);
};

}  // namespace kor
