// The social menu's friend list tab: the player's friends and friend requests, each row with what
// its relation offers.
#pragma once

#include <functional>

#include "online/friends/BWPFriendsContentView.h"

namespace kor {

class BWPFriendsListContentView final : public BWPFriendsContentView {
public:
    // Builds the tab's view under the menu's content area, its sign-in button by the scene's maker of
    // social sign-in buttons.
    static BWPFriendsListContentView& Create(engine::GameObject& contentArea,
                                             const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton);

    BWPMenuTab Tab() const override { return BWPMenuTab::Friends; }

protected:
    Event<void(const FriendList*)>& ListEvent(FriendsManager& manager) const override;
    void GetFriendsList(FriendsManager& manager) override;
};

}  // namespace kor
