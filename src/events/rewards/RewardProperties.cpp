/*
 * Reads the common ceiling and the per-currency list from the configuration once, at construction,
 * and answers lookups from those stored values.
 */
#include "events/rewards/RewardProperties.h"

#include <utility>

namespace kor {

RewardProperties::RewardProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _maxAmountFromOutside(GetProperty<std::int64_t>("maxAmountFromOutside", DefaultMaxAmountFromOutside)) {
    const auto parse = [](std::string_view text, std::int64_t& value) {
        return PropertyType<std::int64_t>::TryParse(text, value);
    };
    _maxAmountsFromOutside =
        ParseKeyValue<std::int64_t>(GetProperty("maxAmountsFromOutside", std::vector<std::string>()), parse);
}

std::int64_t RewardProperties::MaxAmountFromOutside(std::string_view currencyName) const {
    // The first entry of that name wins, so a repeated one is ignored; names must match exactly,
    // case included.
    for (const auto& [name, ceiling] : _maxAmountsFromOutside)
        if (name == currencyName) return ceiling;
    return _maxAmountFromOutside;
}

}  // namespace kor
