// Opens the shop on a tab (none: the tab shown last). Queued, dismissable, over the modal background,
// hiding all but the level, currency and population bars.
#pragma once

#include <optional>

#include "presentation/popups/PopupRequest.h"
#include "store/shop/ShopMenuTabs.h"

namespace kor {

class ShopPopup;

class ShopPopupRequest final : public PopupRequest {
public:
    explicit ShopPopupRequest(std::optional<ShopMenuTabs> tab = std::nullopt, bool firstInQueue = false);

    const std::optional<ShopMenuTabs>& Tab() const { return _tab; }

private:
    std::optional<ShopMenuTabs> _tab;
};

}  // namespace kor
