// The limits of the rewarded-video placement "videoAds3".
#pragma once

#include <string>

#include "store/VideoAdsPropertiesBase.h"

namespace kor {

class VideoAds3Properties : public VideoAdsPropertiesBase {
public:
    static constexpr const char* BaseKeyName = "videoAds3";

    VideoAds3Properties(const PropertiesDictionary& propsDict, std::string baseKey);
};

}  // namespace kor
