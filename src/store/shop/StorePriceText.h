// How the store shows a product's price: its price as a whole number with the currency's word
// ("huobi"). In Farsi (the publisher's language code "bs") the word comes first, directly followed
// by the number; otherwise the number, a space and the word.
#pragma once

#include <string_view>

#include "localization/ILocalizedString.h"

namespace kor {

class StoreProduct;

class StorePriceText {
public:
    static constexpr std::string_view CurrencyKey = "huobi";
    static constexpr std::string_view WordFirstLanguage = "bs";

    StorePriceText() = delete;

    // `languageCode` is the publisher's code of the language shown ("zh", "en", "bs").
    static ILocalizedStringPtr Of(const StoreProduct& product, std::string_view languageCode);
};

}  // namespace kor
