/*
 * Keeps a shown value and a target value for one currency. A falling balance lowers the target and
 * starts the tween here, while a rise is left to FlyingCurrencyFinishedPlaying, which hands both
 * values to ReceiveAmount.
 */
#include "hudviews/HUDCurrencyBar.h"

#include <cstdint>

#include "economy/state/GameState.h"
#include "localization/Localization.h"

namespace kor {

void HUDCurrencyBar::Initialize(GameState& gameState) {
    _gameState = &gameState;
    HUDCurrencyTweenHelper::Initialize();
    _gameState->BalanceChangedEvent.Add(GameState::BalanceChangedEventHandler::Bind(this, &HUDCurrencyBar::OnBalanceChanged));
    // The target starts at the balance and is shown directly, without a roll up from zero.
    _endValue = _gameState->Balance().GetValue(_currencyType);
    SetActiveTweener(_iconTweener.Get());
    UpdateValue(_endValue);
}

void HUDCurrencyBar::UpdateValue(const Decimal& value) {
    _currentValue = value;
    if (LocalizedText* label = _currencyLabel.Get())
        label->SetLocalizedString(Localization::Integer(value.ToInt64()));
}

void HUDCurrencyBar::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance,
                                      const FlyingCurrenciesData&) {
    const Decimal difference = newBalance.GetValue(_currencyType) - oldBalance.GetValue(_currencyType);
    // Increases wait for their icons (or the animator's delivery without a flight).
    if (!(difference < Decimal::Zero)) return;
    // The target moves by the difference because the new balance may include increases still in
    // flight: with target 100 and balance 150, spending 30 gives a target of 70, not 120.
    _endValue = _endValue + difference;
    TweenTo(_currentValue, _endValue);
}

void HUDCurrencyBar::FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) {
    ReceiveAmount(earnedCurrency, animateHudElement, _currentValue, _endValue);
}

void HUDCurrencyBar::OnDestroy() {
    if (_gameState != nullptr)
        _gameState->BalanceChangedEvent.Remove(
            GameState::BalanceChangedEventHandler::Bind(this, &HUDCurrencyBar::OnBalanceChanged));
    _gameState = nullptr;
    HUDCurrencyTweenHelper::OnDestroy();
}

}  // namespace kor
