// The game state's request for more cash or gold, answered with the more-cash-or-gold popup: each
// request is queued on the popup manager as a MoreCashGoldPopupRequest, which the popup reports
// back through. The composition root builds one per game, next to the popup manager it uses.
#pragma once

#include "economy/state/IMoreCashGoldRequester.h"

namespace kor {

class PopupManager;

class MoreCashGoldPopupRequester final : public IMoreCashGoldRequester {
public:
    // popupManager is not owned and must outlive the requester.
    explicit MoreCashGoldPopupRequester(PopupManager& popupManager) : _popupManager(&popupManager) {}

    void RequestMoreCashGold(const Currencies& price, std::int32_t maxGoldPrice, bool showShopButton,
                             const PurchaseCallback& purchaseCallback) override;
    // The popup in its caller-pays mode.
    void RequestMoreCashGoldOffer(const Currencies& price, std::int32_t maxGoldPrice, bool showShopButton,
                                  const PurchaseCallback& purchaseCallback) override;

private:
    PopupManager* _popupManager;  // not owned
};

}  // namespace kor
