// The walker balloon that pays silver keys (base key "silverKeyBalloon"): a uniform draw from the
// smallest to the largest reward, both included.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/tiles/WalkerBalloonProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class SilverKeyBalloonProperties : public WalkerBalloonProperties {
public:
    static constexpr const char* BaseKeyName = "silverKeyBalloon";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyClassExtensionAttribute<WalkerBalloonProperties>{},
        BalancePropertyAttribute{.Key = "minSilverKeys", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxSilverKeys", .ParseType = PropertyParseType::Int32},
    };

    SilverKeyBalloonProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "minSilverKeys" and "maxSilverKeys", default 1 each.
    std::int32_t MinSilverKeyAmount() const { return _minSilverKeyAmount; }
    std::int32_t MaxSilverKeyAmount() const { return _maxSilverKeyAmount; }

private:
    std::int32_t _minSilverKeyAmount;
    std::int32_t _maxSilverKeyAmount;
};

}  // namespace kor
