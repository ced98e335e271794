// The reward for subscribing to the newsletter (configuration object "newsletter").
#pragma once

#include <string>

#include "economy/Currencies.h"
#include "foundation/config/BaseProperties.h"

namespace kor {

class NewsletterProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "newsletter";

    NewsletterProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "reward", default empty.
    const Currencies& SubscribeReward() const { return _subscribeReward; }

private:
    Currencies _subscribeReward;
};

}  // namespace kor
