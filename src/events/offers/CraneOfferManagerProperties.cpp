/*
 * Reads the crane-offer settings from the configuration dictionary once, at construction, and
 * stores them beside two lists of offer objects handed in ready-made.
 */
#include "events/offers/CraneOfferManagerProperties.h"

#include <utility>

namespace kor {

// The base is built first, so GetProperty can be used by the member initialisers that follow.
// Moving the lists transfers pointers; the offer objects must outlive this one.
CraneOfferManagerProperties::CraneOfferManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                                std::vector<const CraneOfferIAPProperties*> offerIAPProperties,
                                std::vector<const CraneOfferCurrencyProperties*> offerCurrencyProperties)
    : BaseProperties(propsDict, std::move(baseKey)),
      _requiredCloseHireCraneCount(GetProperty<std::int32_t>("requiredCloseHireCraneCount", 0)),
      _maxShowCount(GetProperty<std::int32_t>("maxShowCount", 0)),
      _offerDurationSeconds(GetProperty("offerDurationSeconds", 0.0)),
      _offerDelaySeconds(GetProperty("offerDelaySeconds", 0.0)),
      _offerOrder(GetProperty("offerOrder", std::vector<std::string>())),
      _offerIAPProperties(std::move(offerIAPProperties)),
      _offerCurrencyProperties(std::move(offerCurrencyProperties)) {}

}  // namespace kor
