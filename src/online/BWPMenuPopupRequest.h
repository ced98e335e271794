// The request of the social menu, opened on a tab (none: the tab opened last): shown at once,
// dismissable, over the modal background, hiding all but the level, currency and population bars.
#pragma once

#include <optional>

#include "presentation/popups/PopupRequest.h"

namespace kor {

class BWPMenuPopup;

// The social menu's tabs, in the order of its tab row.
enum class BWPMenuTab { NewsLetter = 0, OtherGames = 1, Faq = 2, Login = 3, Gifts = 4, Friends = 5, FriendSuggestions = 6 };

class BWPMenuPopupRequest final : public PopupRequest {
public:
    explicit BWPMenuPopupRequest(std::optional<BWPMenuTab> tabToOpen = std::nullopt)
        : PopupRequest(kor::PopupType::Of<BWPMenuPopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, static_cast<HUDRegionType>(98296)),
          _tabToOpen(tabToOpen) {}

    const std::optional<BWPMenuTab>& TabToOpen() const { return _tabToOpen; }

private:
    std::optional<BWPMenuTab> _tabToOpen;
};

}  // namespace kor
