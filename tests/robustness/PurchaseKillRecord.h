// What the purchase kill test and its child share: the player's starting cash, the price of a house,
// how many houses it buys at most, and the game root key that marks its new game as set up.
#pragma once

#include <cstdint>
#include <string_view>

namespace kor::robustness {

struct PurchaseKillRecord {
    static constexpr std::int64_t StartCash = 100000;
    static constexpr std::int64_t HousePrice = 500;
    static constexpr std::int32_t MostHouses = 60;
    static constexpr std::string_view SetUpKey = "PurchaseKillSetUp";
};

}  // namespace kor::robustness
