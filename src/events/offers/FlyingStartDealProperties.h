// The flying start deal (configuration object "flyingStartDeal"): how long it runs, how long after its
// trigger it starts, and the switch.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class FlyingStartDealProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "flyingStartDeal";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "durationSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "startDelaySeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "enabled", .ParseType = PropertyParseType::Boolean},
    };

    FlyingStartDealProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default 3600.
    std::int32_t DurationSeconds() const { return _durationSeconds; }
    // Default 10.
    std::int32_t StartDelaySeconds() const { return _startDelaySeconds; }
    // Default false.
    bool Enabled() const { return _enabled; }

private:
    std::int32_t _durationSeconds;
    std::int32_t _startDelaySeconds;
    bool _enabled;
};

}  // namespace kor
