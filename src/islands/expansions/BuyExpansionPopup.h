// The buy popup of a land block: the block's gold and cash price, and one button for each. Buying
// checks that the block still exists and can be bought before anything is spent, and again when the
// payment is answered later (by the more-cash-or-gold popup): a payment that can no longer buy the
// block is given back, and nothing is counted.
#pragma once

#include <string>
#include <string_view>

#include "currency/Currencies.h"
#include "engine/core/Handle.h"
#include "currency/CurrencyType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/KorExpansions.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/Popup.h"

namespace kor {

class GameState;
class GameStats;

class BuyExpansionPopup final : public Popup {
public:
    static constexpr std::string_view ScreenName = "buy_expansion";

    // Scene side (not owned).
    void SetPriceTexts(LocalizedText* goldPriceText, LocalizedText* cashPriceText) {
        _goldPriceText = goldPriceText;
        _cashPriceText = cashPriceText;
    }
    // The currency icons of the buttons, drawn when the popup opens (not owned).
    void SetPriceIcon(CurrencyType currency, engine::Image* icon) {
        (currency == CurrencyType::Gold ? _goldIcon : _cashIcon) = icon;
    }
    void SetBuyWithGoldMaskTransform(engine::RectTransform* rect) { _buyWithGoldMaskTransform = rect; }
    engine::RectTransform* BuyWithGoldMaskTransform() const { return _buyWithGoldMaskTransform.Get(); }

    // The running game's state and statistics (not owned; the game outlives the scene).
    void Initialize(GameState& gameState, GameStats& gameStats) {
        _gameState = &gameState;
        _gameStats = &gameStats;
    }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    // Shows the block's price (asking for it fixes it).
    void Open(PopupRequestPtr request) override;

    void OnBuyWithGoldClicked() { BuyWith("Gold"); }
    void OnBuyWithCashClicked() { BuyWith("Cash"); }
    // Spends the block's price in that currency and unlocks the block, then closes (uploading the
    // save) whether or not the payment went through.
    void BuyWith(std::string_view currency);

private:
    // The block shown, or none once its island has gone.
    ExpansionBlock* Block() const;

    engine::Handle<LocalizedText> _goldPriceText;
    engine::Handle<LocalizedText> _cashPriceText;
    engine::Handle<engine::RectTransform> _buyWithGoldMaskTransform;
    engine::Handle<engine::Image> _goldIcon;
    engine::Handle<engine::Image> _cashIcon;
    GameState* _gameState = nullptr;  // not owned
    GameStats* _gameStats = nullptr;  // not owned
    engine::Handle<KorExpansions> _expansions;
    GridIndex _blockIndex;
};

}  // namespace kor
