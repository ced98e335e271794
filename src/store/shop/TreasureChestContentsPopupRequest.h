// Opens the contents popup of one paid chest, with the purchase handler and the chest's store product
// through which it can be bought there. Opens at once (not queued), dismissable, over the modal
// background, hiding all but the level, currency and population bars.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class PurchaseHandler;
class QuenStoreProduct;
class TreasureChest;
class TreasureChestContentsPopup;

class TreasureChestContentsPopupRequest final : public PopupRequest {
public:
    // None is owned: the chest is the manager's, the handler the game scene's (may be none: the store
    // button then does nothing), the product the store's; all outlive the request.
    TreasureChestContentsPopupRequest(const TreasureChest& chest, PurchaseHandler* purchaseHandler,
                                      const QuenStoreProduct& storeProduct)
        : PopupRequest(kor::PopupType::Of<TreasureChestContentsPopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _chest(&chest),
          _purchaseHandler(purchaseHandler),
          _storeProduct(&storeProduct) {}

    const TreasureChest& Chest() const { return *_chest; }
    PurchaseHandler* Handler() const { return _purchaseHandler; }
    const QuenStoreProduct& StoreProduct() const { return *_storeProduct; }

private:
    const TreasureChest* _chest;
    PurchaseHandler* _purchaseHandler;
    const QuenStoreProduct* _storeProduct;
};

}  // namespace kor
