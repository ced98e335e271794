/*
 * Reads one start balance and its group name at construction; the getters then return these stored
 * members.
 */
#include "economy/properties/StartBalanceProperties.h"

#include <utility>

namespace kor {

StartBalanceProperties::StartBalanceProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _startBalance(GetProperty("startBalance", Currencies())),
      _identifier(GetProperty("identifier", std::string(UnknownString))) {}

}  // namespace kor
