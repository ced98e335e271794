/*
 * Leaves all reading of the configuration to the base, adding no values.
 */
#include "store/VideoAds3Properties.h"

#include <utility>

namespace kor {

VideoAds3Properties::VideoAds3Properties(const PropertiesDictionary& propsDict, std::string baseKey)
    : VideoAdsPropertiesBase(propsDict, std::move(baseKey)) {}

}  // namespace kor
