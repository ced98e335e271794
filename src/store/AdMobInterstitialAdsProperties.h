// The ad-unit identifiers of the interstitial ad network, for paying and non-paying players on each
// store (configuration object "admobInterstitials"); empty by default.
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class AdMobInterstitialAdsProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "admobInterstitials";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "playstorePayerAdId", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "playstoreNonPayerAdId", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "iosPayerAdId", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "iosNonPayerAdId", .ParseType = PropertyParseType::String},
    };

    AdMobInterstitialAdsProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    const std::string& PlaystorePayerAdId() const { return _playstorePayerAdId; }
    const std::string& PlaystoreNonPayerAdId() const { return _playstoreNonPayerAdId; }
    const std::string& IosPayerAdId() const { return _iosPayerAdId; }
    const std::string& IosNonPayerAdId() const { return _iosNonPayerAdId; }

private:
    std::string _playstorePayerAdId;
    std::string _playstoreNonPayerAdId;
    std::string _iosPayerAdId;
    std::string _iosNonPayerAdId;
};

}  // namespace kor
