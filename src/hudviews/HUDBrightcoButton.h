// The heads-up display's social menu button (bottom right, in the social region): opens the social
// menu on the tab opened last and wears a badge while a friend's gift or a friend request waits,
// as the friends manager reports them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "presentation/hud/HUDRegionElement.h"

namespace kor {

class FriendList;
class FriendsManager;
class PopupManager;

class HUDBrightcoButton final : public HUDRegionElement {
public:
    HUDBrightcoButton() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; may be null).
    void SetPendingGiftBadge(engine::GameObject* badge) { _pendingGiftBadge = badge; }

    // Not owned; the game outlives the scene. The badge follows the friends manager's gifts and
    // friend list from now on (without one nothing waits until UpdateBadge says so).
    void Initialize(PopupManager& popupManager, FriendsManager* friendsManager = nullptr);
    void UpdateBadge(bool hasPendingGift, bool hasFriendRequest);
    bool BadgeShown() const;
    void OnClicked();

protected:
    void OnDestroy() override;

private:
    void OnFriendsChanged();
    void OnFriendListChanged(const FriendList* list);

    engine::Handle<engine::GameObject> _pendingGiftBadge;
    PopupManager* _popupManager = nullptr;      // not owned
    FriendsManager* _friendsManager = nullptr;  // not owned
};

}  // namespace kor
