// The request of the daily reward's collect popup, opened from the streak popup: waits in the queue,
// cannot be dismissed, over the modal background, hiding the heads-up display but the level and the
// balances; today's reward as it stands.
#pragma once

#include <utility>

#include "currency/Currency.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class DailyRewardsCollectPopup;

class DailyRewardCollectPopupRequest final : public PopupRequest {
public:
    explicit DailyRewardCollectPopupRequest(Currency todaysReward)
        : PopupRequest(kor::PopupType::Of<DailyRewardsCollectPopup>(), /*enqueue=*/true, /*dismissable=*/false,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _todaysReward(std::move(todaysReward)) {}

    const Currency& TodaysReward() const { return _todaysReward; }

private:
    Currency _todaysReward;
};

}  // namespace kor
