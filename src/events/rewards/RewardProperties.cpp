#include "events/rewards/RewardProperties.h"

#include <utility>

namespace kor {

RewardProperties::RewardProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _maxAmountFromOutside(GetProperty<std::int64_t>("maxAmountFromOutside", DefaultMaxAmountFromOutside)) {}

}  // namespace kor
