/*
 * Reads the subscription reward once, at construction; a configuration without "reward" gives an
 * empty one.
 */
#include "online/NewsletterProperties.h"

#include <utility>

namespace kor {

NewsletterProperties::NewsletterProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _subscribeReward(GetProperty("reward", Currencies())) {}

}  // namespace kor
