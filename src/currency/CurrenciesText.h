// The display text of an amount of currencies, translated.
#pragma once

#include "currency/Currencies.h"
#include "localization/ILocalizedString.h"

namespace kor {

class CurrenciesText {
public:
    CurrenciesText() = delete;

    // Cash, gold and experience rounded to whole numbers, each as its integer text and word, joined
    // by ", "; other currencies are not shown; nothing shown is the integer text of 0.
    static ILocalizedStringPtr LocalizedString(const Currencies& rawCurrencies);
};

}  // namespace kor
