// The request of the chest popup that shows one rolled content: it waits in the queue at its head,
// cannot be dismissed, lies over the modal background and hides the whole heads-up display. The
// content is shared with the manager's unconsumed list, so a doubling by video is what gets given.
#pragma once

#include <memory>
#include <utility>

#include "events/chests/TreasureChestRewards.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class TreasureChestPopup;

class TreasureChestPopupRequest final : public PopupRequest {
public:
    // Every region of the heads-up display.
    static constexpr HUDRegionType HiddenRegions = static_cast<HUDRegionType>(98303);

    explicit TreasureChestPopupRequest(std::shared_ptr<TreasureChestRewards> rewards)
        : PopupRequest(kor::PopupType::Of<TreasureChestPopup>(), /*enqueue=*/true, /*dismissable=*/false,
                       /*showModalBackground=*/true, /*firstInQueue=*/true, HiddenRegions),
          _rewards(std::move(rewards)) {}

    // The content to show; never null.
    const std::shared_ptr<TreasureChestRewards>& Rewards() const { return _rewards; }

private:
    std::shared_ptr<TreasureChestRewards> _rewards;
};

}  // namespace kor
