// The price of a land block: a cash price from the game-wide sequence of base costs (each block draws
// one, the first time its price is asked for) scaled by the block's share of surfaced cells and the
// land's multiplier, and a gold price from the game-wide gold-price counter, which each unlock moves.
// A price is fixed the first time it is asked for and stored in the block.
//
// The rules, in decimal arithmetic: f = surfaced cells / all cells (a multiple of 1/64); base =
// max(50000, cost * f); c = base * the ExpansionCashCost multiplier, rounded up to a multiple of
// 5 * 10^(floor(log10 c) - 2); gold = 5 * ceiling(f * max(10, 5 * counter + 25) / 5). A block without
// a surfaced cell is free and draws no cost.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "currency/Currencies.h"

namespace kor {

class LandBlock;
class Multipliers;

class LandPrices {
public:
    // The game-wide gold-price counter, directly in the game root.
    static constexpr std::string_view GoldCostCounterKey = "ExpansionsGoldCostCounter";
    // The cost used without a sequence (a visited island draws nothing from the player's).
    static constexpr std::int32_t DefaultCashCost = 50000;

    // Draws the next base cost of the sequence (advancing it); what it would draw, without drawing.
    using CostSource = std::function<std::int32_t()>;

    LandPrices() = default;
    // Without a draw every block costs DefaultCashCost as its base; the multipliers (not owned, the
    // game's) may be null (a factor of 1).
    LandPrices(CostSource draw, CostSource next, const Multipliers* multipliers)
        : _draw(std::move(draw)), _next(std::move(next)), _multipliers(multipliers) {}

    static std::int32_t GoldCostCounter();
    static void SetGoldCostCounter(std::int32_t value);
    // The counter after an unlock paid with `spent`: for gold one up, and at least -3; for anything
    // else (a free unlock too) one down, without bound.
    static std::int32_t CounterAfterUnlock(std::int32_t counter, const Currencies& spent);

    // The block's price by the rules with this base cost and the counter as it stands.
    Currencies Calculate(const LandBlock& block, std::int32_t cashCost) const;
    // The price by the rules, drawing a cost (not stored).
    Currencies Calculate(const LandBlock& block) const;
    // The stored price, else the one fixing it now would give (nothing is drawn or stored).
    Currencies Peek(const LandBlock& block) const;
    // The stored price, else computed now (drawing a cost) and stored.
    Currencies Fix(const LandBlock& block) const;

private:
    CostSource _draw;
    CostSource _next;
    const Multipliers* _multipliers = nullptr;  // not owned
};

}  // namespace kor
