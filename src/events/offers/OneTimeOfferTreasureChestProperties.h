// The one-time offer of a treasure chest for real money (configuration object
// "oneTimeOfferTreasureChest").
#pragma once

#include <cstdint>
#include <string>

#include "events/offers/OneTimeOfferBaseProperties.h"

namespace kor {

class OneTimeOfferTreasureChestProperties : public OneTimeOfferBaseProperties {
public:
    static constexpr const char* BaseKeyName = "oneTimeOfferTreasureChest";

    OneTimeOfferTreasureChestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default 259200.
    std::int32_t IAPCooldownSeconds() const { return _iAPCooldownSeconds; }

private:
    std::int32_t _iAPCooldownSeconds;
};

}  // namespace kor
