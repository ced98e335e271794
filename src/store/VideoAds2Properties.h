// The limits of the rewarded-video placement "videoAds2".
#pragma once

#include <string>

#include "store/VideoAdsPropertiesBase.h"

namespace kor {

class VideoAds2Properties : public VideoAdsPropertiesBase {
public:
    static constexpr const char* BaseKeyName = "videoAds2";

    VideoAds2Properties(const PropertiesDictionary& propsDict, std::string baseKey);
};

}  // namespace kor
