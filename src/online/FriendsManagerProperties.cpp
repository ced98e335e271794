/*
 * Reads the gift's contents once, at construction; a configuration without "giftCurrencies" gives
 * an empty gift.
 */
#include "online/FriendsManagerProperties.h"

#include <utility>

namespace kor {

FriendsManagerProperties::FriendsManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _giftCurrencies(GetProperty("giftCurrencies", Currencies())) {}

}  // namespace kor
