// The base of the chest tiles of the shop: each is one kind of treasure chest.
#pragma once

#include "foundation/config/TreasureChestType.h"
#include "store/shop/ShopItem.h"

namespace kor {

class ChestShopItem : public ShopItem {
public:
    virtual TreasureChestType ChestType() const = 0;
};

}  // namespace kor
