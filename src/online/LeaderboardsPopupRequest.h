// The request of the leaderboards popup, optionally on a region tab and a position tab (none: the
// popup's own choice): waits in the queue, dismissable, over the modal background, hiding all but
// the level, currency and population bars.
#pragma once

#include <optional>

#include "presentation/popups/PopupRequest.h"

namespace kor {

class LeaderboardsPopup;

// The leaderboards' region and position tabs.
enum class LeaderboardRegionTab { Local = 0, Global = 1 };
enum class LeaderboardPositionTab { Top = 0, Around = 1 };

class LeaderboardsPopupRequest final : public PopupRequest {
public:
    explicit LeaderboardsPopupRequest(std::optional<LeaderboardRegionTab> regionTab = std::nullopt,
                                      std::optional<LeaderboardPositionTab> positionTab = std::nullopt)
        : PopupRequest(kor::PopupType::Of<LeaderboardsPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, static_cast<HUDRegionType>(98296)),
          _regionTab(regionTab),
          _positionTab(positionTab) {}

    const std::optional<LeaderboardRegionTab>& RegionTab() const { return _regionTab; }
    const std::optional<LeaderboardPositionTab>& PositionTab() const { return _positionTab; }

private:
    std::optional<LeaderboardRegionTab> _regionTab;
    std::optional<LeaderboardPositionTab> _positionTab;
};

}  // namespace kor
