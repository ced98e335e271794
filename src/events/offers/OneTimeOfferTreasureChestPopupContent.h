// The one-time offer popup's chest: its picture and name, the keys it would cost, the normal store
// price struck through and the offer's store price in the publisher's currency word (first in
// Farsi), with the discount badge. Buying pays the chest's discounted store product; the chest
// manager grants it like every chest product.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/offers/OneTimeOfferPopupContentBase.h"
#include "localization/LocalizedText.h"

namespace kor {

class OneTimeOfferTreasureChest;
class QuenStoreProduct;

class OneTimeOfferTreasureChestPopupContent final : public OneTimeOfferPopupContentBase {
public:
    using Action = std::function<void()>;
    // Starts paying for a store product (the scene's purchase flow, which lies above the offers):
    // `collected` once it has been granted, `failed` when the payment failed or was cancelled.
    using PurchaseStarter = std::function<void(const QuenStoreProduct& product, Action collected, Action failed)>;
    static constexpr float PauseSeconds = 0.15f;
    static constexpr std::string_view CurrencyKey = "huobi";
    static constexpr std::string_view WordFirstLanguage = "bs";

    struct Parts {
        engine::Image* Picture = nullptr;
        LocalizedText* Name = nullptr;
        engine::Text* NormalPrice = nullptr;
        engine::Image* Strike = nullptr;
        engine::Text* Price = nullptr;
        engine::Image* KeyIcon = nullptr;
        engine::Text* KeyAmount = nullptr;
    };
    void SetParts(const Parts& parts);

    // The offer is not owned (the game's). The prices are the two products' store prices as text.
    void Initialize(OneTimeOfferTreasureChest& offer, PurchaseStarter startPurchase, Action purchaseStarted,
                    Action purchaseSucceeded, Action purchaseCancelled, const std::string& normalPrice,
                    const std::string& discountedPrice, float discount, std::string_view languageCode);
    void OnBuyClicked();

    engine::Routine AnimateInRoutine() override;
    void StopAnimation() override;

    // The offer's price as shown: the whole number and the currency word, the word first and
    // unspaced in Farsi.
    static std::string PriceText(const std::string& price, std::string_view languageCode);
    std::string NormalPriceText() const;
    std::string ShownPrice() const;

private:
    engine::Handle<engine::Image> _picture, _strike, _keyIcon;
    engine::Handle<LocalizedText> _name;
    engine::Handle<engine::Text> _normalPrice, _price, _keyAmount;
    OneTimeOfferTreasureChest* _offer = nullptr;  // not owned
    PurchaseStarter _startPurchase;
    Action _purchaseStarted, _purchaseSucceeded, _purchaseCancelled;
};

}  // namespace kor
