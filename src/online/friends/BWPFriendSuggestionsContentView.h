// The social menu's find-friends tab: the backend's friend suggestions, and a field where the
// player types another player's friend code to send them a friend request. The send button rests
// while the field is empty or a request awaits its answer; the field keeps its text afterwards.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/InputField.h"
#include "online/friends/BWPFriendsContentView.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

class BWPFriendSuggestionsContentView final : public BWPFriendsContentView {
public:
    static BWPFriendSuggestionsContentView& Create(
        engine::GameObject& contentArea, const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton);

    // Scene side (not owned; children of the view).
    void SetInviteParts(InteractableButton* inviteButton, engine::InputField* inviteCodeInputField);

    BWPMenuTab Tab() const override { return BWPMenuTab::FriendSuggestions; }

    void OnInviteCodeInputChanged(const std::string& input);
    void OnSendRequestClicked();
    bool IsWaiting() const { return _waitingForAnswer; }

protected:
    Event<void(const FriendList*)>& ListEvent(FriendsManager& manager) const override;
    void GetFriendsList(FriendsManager& manager) override;

private:
    void UpdateInviteButton();

    engine::Handle<InteractableButton> _inviteButton;
    engine::Handle<engine::InputField> _inviteCodeInputField;
    bool _waitingForAnswer = false;
};

}  // namespace kor
