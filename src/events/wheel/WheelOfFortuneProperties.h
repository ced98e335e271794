// The wheel of fortune (configuration object "wheelOfFortune"): the prices of a normal and a premium
// spin and every reward set.
#pragma once

#include <string>
#include <vector>

#include "currency/Currency.h"
#include "events/wheel/WheelOfFortuneStreakProperties.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class WheelOfFortuneProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "wheelOfFortune";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "normalPrice", .ParseType = PropertyParseType::Currency},
        BalancePropertyAttribute{.Key = "premiumPrice", .ParseType = PropertyParseType::Currency},
    };

    WheelOfFortuneProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                             std::vector<const WheelOfFortuneStreakProperties*> streaks);

    // Default the invalid currency.
    const Currency& NormalPrice() const { return _normalPrice; }
    // Default the invalid currency.
    const Currency& PremiumPrice() const { return _premiumPrice; }
    // Every "wheelOfFortuneStreak" object in configuration order (not owned: the registry keeps them).
    const std::vector<const WheelOfFortuneStreakProperties*>& Streaks() const { return _streaks; }

private:
    Currency _normalPrice;
    Currency _premiumPrice;
    std::vector<const WheelOfFortuneStreakProperties*> _streaks;
};

}  // namespace kor
