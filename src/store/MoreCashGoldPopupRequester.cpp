#include "store/MoreCashGoldPopupRequester.h"

#include <memory>

#include "presentation/popups/PopupManager.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor {

void MoreCashGoldPopupRequester::RequestMoreCashGold(const Currencies& price, std::int32_t maxGoldPrice,
                                                     bool showShopButton, const PurchaseCallback& purchaseCallback) {
    _popupManager->RequestPopup(
        std::make_shared<MoreCashGoldPopupRequest>(price, maxGoldPrice, showShopButton, purchaseCallback));
}

}  // namespace kor
