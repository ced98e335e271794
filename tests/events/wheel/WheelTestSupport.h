// The wheel of fortune's configuration in tests, built from configuration text as the registry
// builds it, and a reward set of eight distinct partitions.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "events/wheel/WheelOfFortuneProperties.h"
#include "events/wheel/WheelOfFortuneStreakProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"

namespace kor::testing {

// The wheel's configuration as the registry builds it: every "wheelOfFortuneStreak" in order.
class WheelConfig {
public:
    explicit WheelConfig(std::string_view text)
        : _dict(ConfigurationText{text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))) {
        std::vector<const WheelOfFortuneStreakProperties*> streaks;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", WheelOfFortuneStreakProperties::TypeName)) {
            _streaks.push_back(std::make_unique<WheelOfFortuneStreakProperties>(_dict, key));
            streaks.push_back(_streaks.back().get());
        }
        _properties = std::make_unique<WheelOfFortuneProperties>(_dict, "wheelOfFortune", streaks);
    }
    const WheelOfFortuneProperties& Properties() const { return *_properties; }

private:
    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<WheelOfFortuneStreakProperties>> _streaks;
    std::unique_ptr<WheelOfFortuneProperties> _properties;
};

// Eight partitions of distinct cash amounts, a normal spin for 100 cash, a premium one for 2 gold.
inline constexpr std::string_view EightCash =
    "wheelOfFortune.type=wheelOfFortune\nwheelOfFortune.normalPrice=Cash,100\nwheelOfFortune.premiumPrice=Gold,2\n"
    "streak1.type=wheelOfFortuneStreak\n"
    "streak1.rewards=[Cash,10|Cash,20|Cash,30|Cash,40|Cash,50|Cash,60|Cash,70|empty]\n";

}  // namespace kor::testing
