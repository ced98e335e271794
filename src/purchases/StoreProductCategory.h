// What a store product is for; decides which product consumer grants it. Read from the product's
// custom property "game_category" by exact, case-sensitive text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class StoreProductCategory : std::int32_t {
    Unknown = 0,
    Shop = 1,
    ShopSale = 2,
    CraneOffer = 3,
    Cranes = 4,
    StarterDeal = 5,
    Chest = 6,
    ChestOTO = 7,
    Landmark = 8,
    FlyingStartDeal = 9,
};

template <>
struct EnumNames<StoreProductCategory> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 10> Members{{
        {"Unknown", 0},
        {"Shop", 1},
        {"ShopSale", 2},
        {"CraneOffer", 3},
        {"Cranes", 4},
        {"StarterDeal", 5},
        {"Chest", 6},
        {"ChestOTO", 7},
        {"Landmark", 8},
        {"FlyingStartDeal", 9},
    }};
};

// The member's name ("ShopSale").
inline std::string ToString(StoreProductCategory category) {
    return enum_names::Format(EnumNames<StoreProductCategory>::Members, false, static_cast<std::int64_t>(category));
}

// Whether anything in the game grants a product of the category: the game state grants the shop's
// packs, the warehouse the landmarks, the crane manager bought cranes, the treasure chest manager
// the chests (also those of the one-time chest offers), the crane offers their crane products and
// the flying start deal its package. A starter deal has no feature of its own (the flying start
// deal is the game's starter deal) and an unknown category names nothing, so neither is sold.
constexpr bool HasProductConsumer(StoreProductCategory category) {
    return category == StoreProductCategory::Shop || category == StoreProductCategory::ShopSale ||
           category == StoreProductCategory::Landmark || category == StoreProductCategory::Cranes ||
           category == StoreProductCategory::Chest || category == StoreProductCategory::ChestOTO ||
           category == StoreProductCategory::CraneOffer || category == StoreProductCategory::FlyingStartDeal;
}

}  // namespace kor
