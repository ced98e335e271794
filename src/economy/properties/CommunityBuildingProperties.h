// A building that brings happiness (configuration type "community").
#pragma once

#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class CommunityBuildingProperties : public BuildingProperties {
public:
    static constexpr const char* TypeName = "community";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyClassExtensionAttribute<BuildingProperties>{},
    };

    CommunityBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    ILocalizedStringPtr CategoryName() const override;
    std::vector<BuildingProperty> GetShownProperties(bool preview) const override;
};

}  // namespace kor
