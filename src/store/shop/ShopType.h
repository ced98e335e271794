// What the shop shows at the moment: one of the four kinds of product lists (gold and cash packs,
// each with its sale twin), the chests, the landmarks, or one of the build tabs. Its name, spelled as
// here, ends the shop's analytics screen name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"
#include "store/shop/ShopMenuTabs.h"

namespace kor {

enum class ShopType : std::int32_t {
    Shop_gold = 0,
    Shop_goldSale = 1,
    Shop_cash = 2,
    Shop_cashSale = 3,
    Shop_residential = 4,
    Shop_commercial = 5,
    Shop_community = 6,
    Shop_decorations = 7,
    Shop_chests = 8,
    Shop_landmarks = 9,
    Custom_list = 10,
};

template <>
struct EnumNames<ShopType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 11> Members{{
        {"Shop_gold", 0},
        {"Shop_goldSale", 1},
        {"Shop_cash", 2},
        {"Shop_cashSale", 3},
        {"Shop_residential", 4},
        {"Shop_commercial", 5},
        {"Shop_community", 6},
        {"Shop_decorations", 7},
        {"Shop_chests", 8},
        {"Shop_landmarks", 9},
        {"Custom_list", 10},
    }};
};

inline std::string ToString(ShopType type) {
    return enum_names::Format(EnumNames<ShopType>::Members, false, static_cast<std::int64_t>(type));
}

// The shop types whose items are store products, in the order their items are built.
inline constexpr std::array<ShopType, 6> ProductShopTypes{ShopType::Shop_gold,  ShopType::Shop_goldSale,
                                                          ShopType::Shop_cash,  ShopType::Shop_cashSale,
                                                          ShopType::Shop_chests, ShopType::Shop_landmarks};

constexpr bool IsProductShopType(ShopType type) {
    for (ShopType product : ProductShopTypes)
        if (product == type) return true;
    return false;
}

// The shop type a tab lists outside a sale.
constexpr ShopType ShopTypeOf(ShopMenuTabs tab) {
    switch (tab) {
        case ShopMenuTabs::Gold: return ShopType::Shop_gold;
        case ShopMenuTabs::Cash: return ShopType::Shop_cash;
        case ShopMenuTabs::Chests: return ShopType::Shop_chests;
        case ShopMenuTabs::Residential: return ShopType::Shop_residential;
        case ShopMenuTabs::Commercial: return ShopType::Shop_commercial;
        case ShopMenuTabs::Community: return ShopType::Shop_community;
        case ShopMenuTabs::Decorations: return ShopType::Shop_decorations;
        case ShopMenuTabs::Landmarks: return ShopType::Shop_landmarks;
    }
    return ShopType::Shop_gold;
}

// The tabs of store products (the others list buildings).
constexpr bool IsShopTab(ShopMenuTabs tab) {
    return tab == ShopMenuTabs::Gold || tab == ShopMenuTabs::Cash || tab == ShopMenuTabs::Chests ||
           tab == ShopMenuTabs::Landmarks;
}

// The build tabs, which the shop hides while the world map shows (there is no island to build on).
constexpr bool IsHiddenOnWorldMap(ShopMenuTabs tab) { return !IsShopTab(tab); }

}  // namespace kor
