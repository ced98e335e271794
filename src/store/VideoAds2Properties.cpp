/*
 * Hands the configuration and its key to the base, adding no values.
 */
#include "store/VideoAds2Properties.h"

#include <utility>

namespace kor {

VideoAds2Properties::VideoAds2Properties(const PropertiesDictionary& propsDict, std::string baseKey)
    : VideoAdsPropertiesBase(propsDict, std::move(baseKey)) {}

}  // namespace kor
