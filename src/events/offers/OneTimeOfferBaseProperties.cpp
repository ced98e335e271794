/*
 * Reads the settings shared by the derived one-time offers, under the base key each passes up.
 */
#include "events/offers/OneTimeOfferBaseProperties.h"

#include <utility>

namespace kor {

// The default cooldown, 28800 seconds, is eight hours.
OneTimeOfferBaseProperties::OneTimeOfferBaseProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _minimumLevelRequired(GetProperty<std::int32_t>("minimumLevelRequired", 10)),
      _cooldownSeconds(GetProperty<std::int32_t>("cooldownSeconds", 28800)),
      _enabled(GetProperty("enabled", true)) {}

}  // namespace kor
