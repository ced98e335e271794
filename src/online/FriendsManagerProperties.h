// What a gift to a friend contains (configuration object "friends").
#pragma once

#include <string>

#include "currency/Currencies.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class FriendsManagerProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "friends";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "giftCurrencies", .ParseType = PropertyParseType::Currencies},
    };

    FriendsManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "giftCurrencies", default empty.
    const Currencies& GiftCurrencies() const { return _giftCurrencies; }

private:
    Currencies _giftCurrencies;
};

}  // namespace kor
