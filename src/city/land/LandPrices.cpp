/*
 * Turns a block's surfaced share, a base cost and the gold counter into a price. Fix and Peek both
 * return a stored price first; otherwise Fix draws a cost and stores the result, while Peek runs
 * the same calculation on the upcoming cost and leaves everything unchanged. Pricing reads the
 * counter but does not move it: the code that unlocks a block has to pass it through
 * CounterAfterUnlock and SetGoldCostCounter.
 */
#include "city/land/LandPrices.h"

#include <algorithm>
#include <cmath>

#include "city/land/LandBlock.h"
#include "foundation/config/Multipliers.h"
#include "foundation/storage/StorageController.h"

namespace kor {

namespace {

// The least base cash price of a block.
constexpr std::int32_t MinimumBaseCashPrice = 50000;

}  // namespace

std::int32_t LandPrices::GoldCostCounter() {
    return StorageController::GameRoot().Get<std::int32_t>(GoldCostCounterKey, 0);
}

void LandPrices::SetGoldCostCounter(std::int32_t value) { StorageController::GameRoot().Set(GoldCostCounterKey, value); }

// The floor applies on the gold branch alone: from -10 a gold unlock jumps to -3, while any other
// unlock goes on to -11.
std::int32_t LandPrices::CounterAfterUnlock(std::int32_t counter, const Currencies& spent) {
    return spent.ContainsPositive("Gold") ? std::max(-3, counter + 1) : counter - 1;
}

Currencies LandPrices::Calculate(const LandBlock& block, std::int32_t cashCost) const {
    const GridSize size = block.Size();
    if (block.AvailableElements() == 0 || size.u <= 0 || size.v <= 0) return Currencies();
    const float fraction = static_cast<float>(block.AvailableElements()) / static_cast<float>(size.u * size.v);
    const Decimal f = Decimal::FromFloat(fraction);
    // The minimum comes before the multiplier, so a multiplier below 1 can still bring the price
    // under it. With 32 of 64 cells and a cost of 80000, the share gives 40000 and the base
    // becomes 50000.
    const Decimal base = Decimal::Max(Decimal(MinimumBaseCashPrice), Decimal::Multiply(Decimal(cashCost), f));
    const Decimal multiplier =
        _multipliers != nullptr ? _multipliers->GetMultiplier(MultiplierType::ExpansionCashCost) : Decimal::One;
    const Decimal c = Decimal::Multiply(base, multiplier);
    // Rounded up to two significant digits' worth of fives: 5 for [100, 1000), 50 for [1000, 10000) ...
    const int k = static_cast<int>(std::floor(std::log10(c.ToDouble())));
    // For c = 61234, k is 4 and the step 500, so the cash price is 123 steps, 61500.
    Decimal step(5);
    for (int i = 0; i < k - 2; ++i) step = Decimal::Multiply(step, Decimal(10));
    for (int i = 0; i > k - 2; --i) step = Decimal::Divide(step, Decimal(10));
    const Decimal cash = Decimal::Multiply(step, Decimal::Ceiling(Decimal::Divide(c, step)));
    // The lower bound of 10 is reached at counter -3. At counter 0 this is 25, and a half-surfaced
    // block pays 12.5 rounded up to 15 gold.
    const std::int64_t g = std::max<std::int64_t>(10, 5 * static_cast<std::int64_t>(GoldCostCounter()) + 25);
    const Decimal gold = Decimal::Multiply(
        Decimal(5), Decimal::Ceiling(Decimal::Divide(Decimal::Multiply(f, Decimal(static_cast<long long>(g))), Decimal(5))));
    Currencies price;
    price.SetValue("Cash", cash);
    price.SetValue("Gold", gold);
    return price;
}

Currencies LandPrices::Calculate(const LandBlock& block) const {
    // A free block draws no cost.
    if (block.AvailableElements() == 0) return Currencies();
    return Calculate(block, _draw ? _draw() : DefaultCashCost);
}

Currencies LandPrices::Peek(const LandBlock& block) const {
    if (std::optional<Currencies> stored = block.StoredPrice()) return *stored;
    if (block.AvailableElements() == 0) return Currencies();
    return Calculate(block, _next ? _next() : DefaultCashCost);
}

Currencies LandPrices::Fix(const LandBlock& block) const {
    if (std::optional<Currencies> stored = block.StoredPrice()) return *stored;
    Currencies price = Calculate(block);
    // Storing the price is what keeps a second call from drawing another cost.
    block.SetPrice(price);
    return price;
}

}  // namespace kor
