// A currency counter of the heads-up display (gold, cash): a decrease of the balance rolls the number
// down at once, an increase only when its flying icons land (or at once when nothing flies), with a
// bump of the icon on each arrival.
#pragma once

#include <string>

#include "currency/Currencies.h"
#include "engine/core/Handle.h"
#include "foundation/values/Decimal.h"
#include "currency/FlyingCurrenciesData.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class GameState;

class HUDCurrencyBar final : public HUDCurrencyTweenHelper {
public:
    // Scene side: the bump of the icon, the currency's name ("Gold", "Cash") and the label (not owned).
    void SetParts(tweening::Tweener* iconTweener, std::string currencyType, LocalizedText* currencyLabel) {
        _iconTweener = iconTweener;
        _currencyType = std::move(currencyType);
        _currencyLabel = currencyLabel;
    }

    // Registers the flying-currency targets, follows the balance and shows it at once (the game
    // state is not owned; the game outlives the scene).
    void Initialize(GameState& gameState);

    const Decimal& CurrentValue() const { return _currentValue; }
    const Decimal& EndValue() const { return _endValue; }
    const std::string& CurrencyName() const { return _currencyType; }

    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) override;

protected:
    void UpdateValue(const Decimal& value) override;
    void OnDestroy() override;

private:
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);

    engine::Handle<tweening::Tweener> _iconTweener;
    std::string _currencyType;
    engine::Handle<LocalizedText> _currencyLabel;
    GameState* _gameState = nullptr;  // not owned
    Decimal _currentValue;
    Decimal _endValue;
};

}  // namespace kor
