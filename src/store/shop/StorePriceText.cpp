/*
 * Builds a product's price as a localized string by joining its whole dollar price and the
 * currency word, with the order and the space between them chosen by the language code.
 */
#include "store/shop/StorePriceText.h"

#include <string>

#include "localization/Localization.h"
#include "purchases/StoreProduct.h"

namespace kor {

ILocalizedStringPtr StorePriceText::Of(const StoreProduct& product, std::string_view languageCode) {
    ILocalizedStringPtr amount = Localization::Integer(product.DollarPrice());
    ILocalizedStringPtr word = Localization::Key(std::string(CurrencyKey));
    if (languageCode == WordFirstLanguage) return Localization::Concat({std::move(word), std::move(amount)});
    return Localization::Concat({std::move(amount), Localization::Literal(" "), std::move(word)});
}

}  // namespace kor
