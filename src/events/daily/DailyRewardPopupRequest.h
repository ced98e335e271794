// The request of the daily reward's streak popup: waits in the queue, cannot be dismissed, over the
// modal background, hiding the heads-up display but the level and the balances; the running streak,
// today's position in it and today's reward (as stored: doubled when it was).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "currency/Currency.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class DailyRewardPopup;

class DailyRewardPopupRequest final : public PopupRequest {
public:
    DailyRewardPopupRequest(std::vector<Currency> streak, std::int32_t dayIndex, Currency todaysReward)
        : PopupRequest(kor::PopupType::Of<DailyRewardPopup>(), /*enqueue=*/true, /*dismissable=*/false,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _streak(std::move(streak)),
          _dayIndex(dayIndex),
          _todaysReward(std::move(todaysReward)) {}

    const std::vector<Currency>& Streak() const { return _streak; }
    std::int32_t DayIndex() const { return _dayIndex; }
    const Currency& TodaysReward() const { return _todaysReward; }

private:
    std::vector<Currency> _streak;
    std::int32_t _dayIndex;
    Currency _todaysReward;
};

}  // namespace kor
