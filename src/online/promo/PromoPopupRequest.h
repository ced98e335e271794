// The request of the promotion popup: one of the maker's other games, queued behind other popups,
// dismissable, over the modal background, hiding all but the level, currency and population bars.
// The popup calls Showed as it opens, which tells whoever asked (the scheduler) that it is shown.
#pragma once

#include <functional>
#include <utility>

#include "online/promo/BrightcoGame.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class PromoPopup;

class PromoPopupRequest final : public PopupRequest {
public:
    PromoPopupRequest(BrightcoGamePtr game, std::function<void()> showed = {})
        : PopupRequest(kor::PopupType::Of<PromoPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _game(std::move(game)),
          _showed(std::move(showed)) {}

    const BrightcoGamePtr& Game() const { return _game; }
    void Showed() const {
        if (_showed) _showed();
    }

private:
    BrightcoGamePtr _game;
    std::function<void()> _showed;
};

}  // namespace kor
