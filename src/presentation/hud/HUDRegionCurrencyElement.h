// The region element of a currency counter: its object stays in sight while coins fly to the
// counter, whatever the region says, so a counter hidden by a popup shows the coins land and hides
// again when the bump after the last arrival has ended.
#pragma once

#include "engine/core/Handle.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "presentation/hud/HUDRegionElement.h"

namespace kor {

class HUDRegionCurrencyElement final : public HUDRegionElement {
public:
    HUDRegionCurrencyElement() { SetReceivesFrameCalls(false); }

    // Scene side: the counter it carries (not owned); follows its flying-currency changes.
    void SetHudCurrencyTweenHelper(HUDCurrencyTweenHelper* helper);

    void UpdateVisibility() override;

protected:
    void OnDestroy() override { SetHudCurrencyTweenHelper(nullptr); }

private:
    void OnFlyingCurrencyPlayingChanged(bool) { UpdateVisibility(); }

    engine::Handle<HUDCurrencyTweenHelper> _hudCurrencyTweenHelper;
};

}  // namespace kor
