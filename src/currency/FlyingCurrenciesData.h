// What a balance change tells the flying-currency animation: the thing that earned the currencies
// (the icons start at it) and how many icons fly. Made by whoever changes the balance and passed
// with the game state's balance-changed event. A plain value of the currency library, so that the
// game state that passes it and the heads-up display's animator that reads it both see it without
// knowing each other.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kor {

class FlyingCurrenciesData {
public:
    static constexpr float DelayBetweenSameSourceFlyingCurrencies = 0.1f;  // seconds
    static constexpr std::int32_t MaxAmountOfFlyingCurrencies = 30;
    static constexpr float MaxTimeCapToMakeFlyingCurrencies = 3.0f;  // seconds: 30 icons 0.1 s apart

    // earnSource: identifies the earning object (not owned, never dereferenced here), or null for
    // none. The amount is clamped to 0..MaxAmountOfFlyingCurrencies.
    FlyingCurrenciesData(const void* earnSource, std::int32_t amountOfFlyingCurrencies)
        : _earnSource(earnSource),
          _amountOfFlyingCurrencies(std::clamp(amountOfFlyingCurrencies, 0, MaxAmountOfFlyingCurrencies)) {}

    const void* EarnSource() const { return _earnSource; }
    std::int32_t AmountOfFlyingCurrencies() const { return _amountOfFlyingCurrencies; }

private:
    const void* _earnSource;
    std::int32_t _amountOfFlyingCurrencies;
};

}  // namespace kor
