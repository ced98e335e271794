// The heads-up display's sale buttons: one for cash and one for gold, each shown while the running
// sale covers its currency and counting down to the sale's end. A tap opens the shop on that
// currency's tab, where the sale packs are sold.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "events/offers/Sale.h"
#include "presentation/widgets/DateTimeTimerView.h"

namespace kor {

class HUDRegionUpdater;
class PopupManager;
class SaleManager;

class HUDSaleButtons final : public engine::Component {
public:
    HUDSaleButtons() { SetReceivesFrameCalls(false); }

    // The two buttons under `root`, above the shop button at the bottom right, in a region that hides
    // with the shop button's. Both are hidden until a sale runs.
    static HUDSaleButtons& Create(engine::GameObject& root, HUDRegionUpdater& regions);

    // Scene side: the countdowns of the two buttons (not owned; children of this object).
    void SetTimers(DateTimeTimerView* cash, DateTimeTimerView* gold) {
        _cashTimer = cash;
        _goldTimer = gold;
    }

    // Follows the sales and applies the running one. Neither is owned; the game outlives the scene.
    void Initialize(SaleManager& saleManager, PopupManager& popupManager);
    // Each countdown runs exactly while the sale includes its currency; none at all without a sale.
    void OnSaleChanged(const std::optional<Sale>& oldSale, const std::optional<Sale>& newSale);

    void OnCashClicked();
    void OnGoldClicked();
    bool CashShown() const;
    bool GoldShown() const;

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::Handle<DateTimeTimerView> _cashTimer;
    engine::Handle<DateTimeTimerView> _goldTimer;
    SaleManager* _saleManager = nullptr;    // not owned
    PopupManager* _popupManager = nullptr;  // not owned
};

}  // namespace kor
