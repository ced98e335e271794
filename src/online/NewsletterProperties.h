// The reward for subscribing to the newsletter (configuration object "newsletter").
#pragma once

#include <string>

#include "currency/Currencies.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class NewsletterProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "newsletter";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "reward", .ParseType = PropertyParseType::Currencies},
    };

    NewsletterProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "reward", default empty.
    const Currencies& SubscribeReward() const { return _subscribeReward; }

private:
    Currencies _subscribeReward;
};

}  // namespace kor
