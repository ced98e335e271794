/*
 * Reads the store product name of a crane offer once, at construction, for its getter.
 */
#include "events/offers/CraneOfferIAPProperties.h"

#include <utility>

namespace kor {

CraneOfferIAPProperties::CraneOfferIAPProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _iAP(GetProperty("iap", "")) {}

}  // namespace kor
