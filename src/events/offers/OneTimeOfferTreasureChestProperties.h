// The one-time offer of a treasure chest for real money (configuration object
// "oneTimeOfferTreasureChest").
#pragma once

#include <cstdint>
#include <string>

#include "events/offers/OneTimeOfferBaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class OneTimeOfferTreasureChestProperties : public OneTimeOfferBaseProperties {
public:
    static constexpr const char* BaseKeyName = "oneTimeOfferTreasureChest";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyClassExtensionAttribute<OneTimeOfferBaseProperties>{},
        BalancePropertyAttribute{.Key = "iapCooldownSeconds", .ParseType = PropertyParseType::Int32},
    };

    OneTimeOfferTreasureChestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default 259200.
    std::int32_t IAPCooldownSeconds() const { return _iAPCooldownSeconds; }

private:
    std::int32_t _iAPCooldownSeconds;
};

}  // namespace kor
