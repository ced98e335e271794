/*
 * Shows one badge for either a pending gift or a friend request, and turns a click into a popup
 * request to the manager given in Initialize.
 */
#include "hudviews/HUDBrightcoButton.h"

#include <memory>

#include "online/BWPMenuPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void HUDBrightcoButton::Initialize(PopupManager& popupManager) {
    _popupManager = &popupManager;
    UpdateBadge(false, false);
}

void HUDBrightcoButton::UpdateBadge(bool hasPendingGift, bool hasFriendRequest) {
    if (engine::GameObject* badge = _pendingGiftBadge.Get()) badge->SetActive(hasPendingGift || hasFriendRequest);
}

bool HUDBrightcoButton::BadgeShown() const {
    const engine::GameObject* badge = _pendingGiftBadge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

void HUDBrightcoButton::OnClicked() {
    // The pointer is null before Initialize and after OnDestroy, and a click then does nothing.
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<BWPMenuPopupRequest>());
}

}  // namespace kor
