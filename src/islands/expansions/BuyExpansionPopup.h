// The buy popup of a land block: the block's gold and cash price, and one button for each. A button
// buys the block through the land's purchase command (BuyLand) in its currency: paid, unlocked and
// saved in one go, or refused. Without enough of the currency the more-cash-or-gold popup offers what
// is missing; an offer the player takes there, maybe after this popup has closed, buys the block
// again from the command's query, which refuses (and charges nothing) when the block was bought
// elsewhere meanwhile or its island has gone. Nothing is ever paid back.
#pragma once

#include <functional>
#include <optional>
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
    // Buys the block with its price in that currency (see the header), then closes (uploading the
    // save) whether or not it was bought.
    void BuyWith(std::string_view currency);

private:
    // The purchase of the block in the currency, paying `payment` instead of the price when given,
    // asking `requestSave` (may be empty) for its save; a want of cash or gold offers what is
    // missing, whose answer comes back here. Runs after the popup has closed too (it holds nothing of
    // the popup).
    static void Buy(GameState* gameState, GameStats* gameStats, const engine::Handle<KorExpansions>& expansions,
                    GridIndex blockIndex, const std::string& currency, std::optional<Currencies> payment,
                    std::function<void()> requestSave);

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
