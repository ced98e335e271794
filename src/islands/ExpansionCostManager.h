// The game-wide sequence of base cash costs of land blocks ("cashCost" of the "expansionCost"
// configuration): each block draws one the first time its price is asked for, and once the list is
// used up every further block gets the last cost. The position is stored in the game root's
// "ExpansionCostManager" dictionary at once, so it survives islands and restarts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "city/land/LandPrices.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class Multipliers;

class ExpansionCostManager {
public:
    static constexpr std::string_view CurrentPositionKey = "CurrentPosition";
    // The cost used when the configuration has none (the least base price of a block).
    static constexpr std::int32_t DefaultCashCost = LandPrices::DefaultCashCost;

    ExpansionCostManager(StorageDictionary storage, std::vector<std::int32_t> costs);

    // The next cost of the list (advancing and storing the position), or the last one after its end;
    // an empty list logs an error and gives DefaultCashCost.
    std::int32_t GetCashCost();
    // The cost GetCashCost would give now, drawing nothing (and logging nothing).
    std::int32_t NextCashCost() const;
    std::int32_t CurrentPosition() const { return _currentPosition; }
    // The prices of land drawing from `costs` (not owned, the game's; none: every block's base is
    // DefaultCashCost) with the multipliers (may be null).
    static LandPrices Prices(ExpansionCostManager* costs, const Multipliers* multipliers);
    // Writes the position (GetCashCost also writes it at once when it advances).
    void Serialize() const;

private:
    StorageDictionary _storage;
    std::vector<std::int32_t> _costs;
    std::int32_t _currentPosition = 0;
};

}  // namespace kor
