/*
 * Looks up the four identifiers once, in the constructor, after the base class has taken the
 * dictionary and key; the getters return the stored strings.
 */
#include "store/AdMobInterstitialAdsProperties.h"

#include <utility>

namespace kor {

AdMobInterstitialAdsProperties::AdMobInterstitialAdsProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _playstorePayerAdId(GetProperty("playstorePayerAdId", "")),
      _playstoreNonPayerAdId(GetProperty("playstoreNonPayerAdId", "")),
      _iosPayerAdId(GetProperty("iosPayerAdId", "")),
      _iosNonPayerAdId(GetProperty("iosNonPayerAdId", "")) {}

}  // namespace kor
