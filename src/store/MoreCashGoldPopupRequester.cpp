/*
 * Wraps the arguments in a shared MoreCashGoldPopupRequest and hands it to the popup manager. The
 * two methods differ only in who pays the offer the player takes.
 */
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

void MoreCashGoldPopupRequester::RequestMoreCashGoldOffer(const Currencies& price, std::int32_t maxGoldPrice,
                                                          bool showShopButton, const PurchaseCallback& purchaseCallback) {
    auto request = std::make_shared<MoreCashGoldPopupRequest>(price, maxGoldPrice, showShopButton, purchaseCallback);
    // Set before the hand-over: the popup may open inside RequestPopup and must know by then that
    // it pays nothing.
    request->SetCallerPays(true);
    _popupManager->RequestPopup(request);
}

}  // namespace kor
