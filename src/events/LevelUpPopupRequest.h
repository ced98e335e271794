// The request of the level-up popup: waits in the queue, cannot be dismissed, over the modal
// background, hiding every region of the heads-up display; the level it shows and that level's reward.
#pragma once

#include <cstdint>

#include "currency/Currencies.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class LevelUpPopup;

class LevelUpPopupRequest final : public PopupRequest {
public:
    LevelUpPopupRequest(std::int32_t level, Currencies reward)
        : PopupRequest(kor::PopupType::Of<LevelUpPopup>(), /*enqueue=*/true, /*dismissable=*/false,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, HUDRegionType::All),
          _level(level),
          _reward(std::move(reward)) {}

    std::int32_t Level() const { return _level; }
    const Currencies& Reward() const { return _reward; }

private:
    std::int32_t _level;
    Currencies _reward;
};

}  // namespace kor
