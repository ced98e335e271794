// One offer button of the not-enough-currency popup: what the offer gives or costs in cash and gold
// (one amount with its icon, and a second gold amount with its icon when the offer holds both), the
// store price of a pack after the first amount, and the offer's action on a tap.
#pragma once

#include <functional>
#include <memory>

#include "currency/Currencies.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "localization/ILocalizedString.h"
#include "localization/LocalizedText.h"

namespace kor {

class QuenStoreProduct;

class BuyMoreCurrencyButton final : public engine::Component {
public:
    // One way out of a shortfall: a store pack, or a payment in other currencies.
    struct BuyMoreCurrency {
        // The pack (not owned: the store's catalogue keeps it for the process); none for a payment.
        const QuenStoreProduct* StoreProduct = nullptr;
        // What the pack gives, or what the payment costs.
        Currencies Currency;
        // Shown after the first amount (the pack's price); may be empty.
        ILocalizedStringPtr Price;
        // Takes the offer.
        std::function<void(const BuyMoreCurrency& offer)> Callback;

        bool IsIAP() const { return StoreProduct != nullptr; }
    };
    using BuyMoreCurrencyPtr = std::shared_ptr<const BuyMoreCurrency>;

    // Scene side (not owned): the two amount labels and their icons.
    void SetParts(LocalizedText* amount1, engine::Image* icon1, LocalizedText* amount2, engine::Image* icon2) {
        _amountText1 = amount1;
        _icon1 = icon1;
        _amountText2 = amount2;
        _icon2 = icon2;
    }

    const BuyMoreCurrencyPtr& Data() const { return _data; }
    // Shows the offer; the same offer again changes nothing.
    void SetData(BuyMoreCurrencyPtr data);

    // The button's tap: runs the offer's action with the offer.
    void OnButtonClicked();

private:
    engine::Handle<LocalizedText> _amountText1;
    engine::Handle<engine::Image> _icon1;
    engine::Handle<LocalizedText> _amountText2;
    engine::Handle<engine::Image> _icon2;
    BuyMoreCurrencyPtr _data;
};

}  // namespace kor
