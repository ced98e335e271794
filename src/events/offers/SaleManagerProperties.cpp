/*
 * Reads the one sale switch at construction; without a configured value, server sales are ignored.
 */
#include "events/offers/SaleManagerProperties.h"

#include <utility>

namespace kor {

SaleManagerProperties::SaleManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _ignoreDorvanServerSales(GetProperty("ignoreDorvanServerSales", true)) {}

}  // namespace kor
