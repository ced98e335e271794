// The crane offers (configuration object "craneOfferManager"): when an offer starts after refused crane
// hires, how long it lasts, the order of the offers and every configured offer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "events/offers/CraneOfferCurrencyProperties.h"
#include "events/offers/CraneOfferIAPProperties.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class CraneOfferManagerProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "craneOfferManager";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "requiredCloseHireCraneCount", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxShowCount", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "offerDurationSeconds", .ParseType = PropertyParseType::Double},
        BalancePropertyAttribute{.Key = "offerDelaySeconds", .ParseType = PropertyParseType::Double},
        BalancePropertyAttribute{.Key = "offerOrder", .ParseType = PropertyParseType::StringList},
    };

    CraneOfferManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                                std::vector<const CraneOfferIAPProperties*> offerIAPProperties,
                                std::vector<const CraneOfferCurrencyProperties*> offerCurrencyProperties);

    // Refusals needed before the next offer (default 0).
    std::int32_t RequiredCloseHireCraneCount() const { return _requiredCloseHireCraneCount; }
    // Default 0.
    std::int32_t MaxShowCount() const { return _maxShowCount; }
    // Default 0.
    double OfferDurationSeconds() const { return _offerDurationSeconds; }
    // Default 0.
    double OfferDelaySeconds() const { return _offerDelaySeconds; }
    // Base keys of the offers in the order they are made (default empty).
    const std::vector<std::string>& OfferOrder() const { return _offerOrder; }
    // Every "craneOfferIAP" and every "craneOfferCurrency" object (not owned: the registry keeps them).
    const std::vector<const CraneOfferIAPProperties*>& OfferIAPProperties() const { return _offerIAPProperties; }
    const std::vector<const CraneOfferCurrencyProperties*>& OfferCurrencyProperties() const {
        return _offerCurrencyProperties;
    }

private:
    std::int32_t _requiredCloseHireCraneCount;
    std::int32_t _maxShowCount;
    double _offerDurationSeconds;
    double _offerDelaySeconds;
    std::vector<std::string> _offerOrder;
    std::vector<const CraneOfferIAPProperties*> _offerIAPProperties;
    std::vector<const CraneOfferCurrencyProperties*> _offerCurrencyProperties;
};

}  // namespace kor
