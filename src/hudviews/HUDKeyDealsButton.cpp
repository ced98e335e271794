/*
 * Requests a popup on a tap and lends its icon's tweener to the base class.
 */
#include "hudviews/HUDKeyDealsButton.h"

#include <memory>

#include "events/offers/KeyDealsPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void HUDKeyDealsButton::Initialize(PopupManager& popupManager) {
    HUDCurrencyTweenHelper::Initialize();
    _popupManager = &popupManager;
    // The tweener is read once here, so SetIconTweener has to be called before Initialize.
    SetActiveTweener(_iconTweener.Get());
}

void HUDKeyDealsButton::OnClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<KeyDealsPopupRequest>());
}

// The button counts nothing.
void HUDKeyDealsButton::UpdateValue(const Decimal& /*value*/) {}

}  // namespace kor
