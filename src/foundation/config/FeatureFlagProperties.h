// Two switches of the shop, read from the configuration object "featureFlags".
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class FeatureFlagProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "featureFlags";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "landmarkIAPsEnabled", .RequiredKey = false,
            .ParseType = PropertyParseType::Boolean},
        BalancePropertyAttribute{.Key = "cashBuildingsForGoldAfterMaxEnabled", .RequiredKey = false,
            .ParseType = PropertyParseType::Boolean},
    };

    FeatureFlagProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The shop shows its tab of landmarks sold for real money (default false).
    bool LandmarkIAPsEnabled() const { return _landmarkIAPsEnabled; }
    // The shop lists every unlocked building, also a cash building whose cash copies are used up
    // (its price then turns to gold); false lists a building only while it can be built (default true).
    bool CashBuildingsForGoldAfterMaxEnabled() const { return _cashBuildingsForGoldAfterMaxEnabled; }

private:
    bool _landmarkIAPsEnabled;
    bool _cashBuildingsForGoldAfterMaxEnabled;
};

}  // namespace kor
