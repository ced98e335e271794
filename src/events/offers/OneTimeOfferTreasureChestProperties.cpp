/*
 * Adds a separate cooldown for purchases to the shared one-time offer settings.
 */
#include "events/offers/OneTimeOfferTreasureChestProperties.h"

#include <utility>

namespace kor {

// The default, 259200 seconds, is three days.
OneTimeOfferTreasureChestProperties::OneTimeOfferTreasureChestProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : OneTimeOfferBaseProperties(propsDict, std::move(baseKey)),
      _iAPCooldownSeconds(GetProperty<std::int32_t>("iapCooldownSeconds", 259200)) {}

}  // namespace kor
