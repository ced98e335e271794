/*
 * Reads the balloon settings once, at construction, each with its own fallback: an empty
 * configuration leaves no counts to draw from and both daily limits at 0, but still a currency and
 * a lifetime.
 */
#include "online/IslandVisitingCurrencyProperties.h"

#include <utility>

namespace kor {

IslandVisitingCurrencyProperties::IslandVisitingCurrencyProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _currencyName(GetProperty("currency", "SilverKey")),
      _amountRange(GetProperty("amountRange", std::vector<std::int32_t>())),
      _collectDurationSeconds(GetProperty<std::int32_t>("collectDurationSeconds", 3600)),
      _dailyAmountPerFriend(GetProperty<std::int32_t>("dailyAmountPerFriend", 0)),
      _dailyAmountTotal(GetProperty<std::int32_t>("dailyAmountTotal", 0)) {}

}  // namespace kor
