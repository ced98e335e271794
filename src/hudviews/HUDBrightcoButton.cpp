/*
 * Turns two events of the friends manager into one badge state, and a tap into a popup request.
 * Both handlers end in OnFriendsChanged, which reads the manager afresh and hands two flags to
 * UpdateBadge. Initialize subscribes and OnDestroy undoes it; outside that span both pointers are
 * null, which the handlers check.
 */
#include "hudviews/HUDBrightcoButton.h"

#include <memory>

#include "online/BWPMenuPopupRequest.h"
#include "online/friends/FriendsManager.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void HUDBrightcoButton::Initialize(PopupManager& popupManager, FriendsManager* friendsManager) {
    // Must run before the pointers are replaced: it unsubscribes from the manager of an earlier
    // call, so a repeated Initialize doesn't register the handlers twice.
    OnDestroy();
    _popupManager = &popupManager;
    _friendsManager = friendsManager;
    if (_friendsManager != nullptr) {
        _friendsManager->GiftsChangedEvent.Add(Callback<void()>::Bind(this, &HUDBrightcoButton::OnFriendsChanged));
        _friendsManager->FriendListChangedEvent.Add(
            Callback<void(const FriendList*)>::Bind(this, &HUDBrightcoButton::OnFriendListChanged));
    }
    // The events tell only of later changes, so the present state is read once here; without a
    // manager this hides the badge.
    OnFriendsChanged();
}

void HUDBrightcoButton::OnDestroy() {
    if (_friendsManager != nullptr) {
        _friendsManager->GiftsChangedEvent.Remove(Callback<void()>::Bind(this, &HUDBrightcoButton::OnFriendsChanged));
        _friendsManager->FriendListChangedEvent.Remove(
            Callback<void(const FriendList*)>::Bind(this, &HUDBrightcoButton::OnFriendListChanged));
    }
    _friendsManager = nullptr;
    _popupManager = nullptr;
}

void HUDBrightcoButton::OnFriendsChanged() {
    if (_friendsManager != nullptr)
        UpdateBadge(_friendsManager->HasPendingGift(), _friendsManager->HasFriendRequest());
    else
        UpdateBadge(false, false);
}

void HUDBrightcoButton::OnFriendListChanged(const FriendList* /*list*/) { OnFriendsChanged(); }

void HUDBrightcoButton::UpdateBadge(bool hasPendingGift, bool hasFriendRequest) {
    // Either flag is enough: (true, false) shows the badge, and only (false, false) hides it.
    if (engine::GameObject* badge = _pendingGiftBadge.Get()) badge->SetActive(hasPendingGift || hasFriendRequest);
}

bool HUDBrightcoButton::BadgeShown() const {
    const engine::GameObject* badge = _pendingGiftBadge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

void HUDBrightcoButton::OnClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<BWPMenuPopupRequest>());
}

}  // namespace kor
