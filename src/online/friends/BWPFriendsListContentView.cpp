/*
 * Supplies the friend list tab with its layout, its change event and its request, while the base
 * class does the rest.
 */
#include "online/friends/BWPFriendsListContentView.h"

#include "online/friends/FriendsManager.h"
#include "presentation/widgets/kit/Element.h"

namespace kor {

BWPFriendsListContentView& BWPFriendsListContentView::Create(
    engine::GameObject& contentArea, const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton) {
    engine::GameObject& root = kit::Element::Create("FriendsContent", contentArea, {0, 0}, {1, 1}).GetGameObject();
    auto& view = root.AddComponent<BWPFriendsListContentView>();
    // No code field is needed here, so the list may reach 0.87, just under the friend code line
    // that starts at 0.89.
    view.SetParts(BuildLayout(root, 0.87f, makeLoginButton));
    return view;
}

Event<void(const FriendList*)>& BWPFriendsListContentView::ListEvent(FriendsManager& manager) const {
    return manager.FriendListChangedEvent;
}

// The answer is expected on the event returned by ListEvent, so the two overrides must name the
// same list.
void BWPFriendsListContentView::GetFriendsList(FriendsManager& manager) { manager.GetFriendsList(); }

}  // namespace kor
