// One kind of balloon above walking citizens (configuration type "walkerBalloon"): what it is, the
// group whose saved state and cooldowns it shares, how long it shows and how long its group waits
// after a click or a showing, in minutes of play.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/tiles/WalkerBalloonType.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class WalkerBalloonProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "walkerBalloon";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "balloonType", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "groupType", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "showDuration", .ParseType = PropertyParseType::Double},
        BalancePropertyAttribute{.Key = "cooldownAfterClickMinutes", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "cooldownAfterShowMinutes", .ParseType = PropertyParseType::Int32},
    };

    WalkerBalloonProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "balloonType" and "groupType": names (case ignored); a text that is no balloon type is warned
    // about and gives Upgrade.
    WalkerBalloonType BalloonType() const { return _balloonType; }
    WalkerBalloonType GroupType() const { return _groupType; }
    // "showDuration", default 30.
    double ShowDurationSeconds() const { return _showDurationSeconds; }
    // "cooldownAfterClickMinutes" and "cooldownAfterShowMinutes", default 1 each.
    std::int32_t CooldownAfterClickMinutes() const { return _cooldownAfterClickMinutes; }
    std::int32_t CooldownAfterShowMinutes() const { return _cooldownAfterShowMinutes; }

private:
    WalkerBalloonType ReadBalloonType(const char* key);

    WalkerBalloonType _balloonType;
    WalkerBalloonType _groupType;
    double _showDurationSeconds;
    std::int32_t _cooldownAfterClickMinutes;
    std::int32_t _cooldownAfterShowMinutes;
};

}  // namespace kor
