/*
 * Builds the find-friends tab on the shared friends layout, adding a code field and a send button
 * to the signed-in group. Typing and each change of the waiting flag lead to UpdateInviteButton,
 * the one place that decides whether the button can be pressed. A press sets the flag and hands
 * the code to the friends manager; either answer clears the flag and asks for a popup. The list
 * itself is driven by the base class, which reaches this tab's event and request through ListEvent
 * and GetFriendsList.
 */
#include "online/friends/BWPFriendSuggestionsContentView.h"

#include <memory>

#include "localization/Localization.h"
#include "online/friends/FriendData.h"
#include "online/friends/FriendsManager.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/TextField.h"

namespace kor {

namespace {
// Friend codes are short; the field takes a little more so a pasted code with blanks still fits.
constexpr int InviteCodeLimit = 16;
}  // namespace

BWPFriendSuggestionsContentView& BWPFriendSuggestionsContentView::Create(
    engine::GameObject& contentArea, const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton) {
    engine::GameObject& root = kit::Element::Create("FriendSuggestionsContent", contentArea, {0, 0}, {1, 1}).GetGameObject();
    auto& view = root.AddComponent<BWPFriendSuggestionsContentView>();
    // The list ends at 0.74 of the height and the friend code line starts at 0.89, so the field's
    // row from 0.76 to 0.87 fits between them.
    const Parts parts = BuildLayout(root, 0.74f, makeLoginButton);
    view.SetParts(parts);
    // The callbacks hold a handle instead of a reference, so a call that comes after the view is
    // gone finds null and does nothing.
    const engine::Handle<BWPFriendSuggestionsContentView> handle(&view);
    engine::InputField& field = kit::TextField::Create("InviteCodeField", *parts.LoggedInGroup, {0.05f, 0.76f},
                                                       {0.62f, 0.87f}, "friend_code_placeholder", false, InviteCodeLimit);
    field.SetOnValueChanged([handle](const std::string& input) {
        if (BWPFriendSuggestionsContentView* tab = handle.Get()) tab->OnInviteCodeInputChanged(input);
    });
    const kit::Button invite = kit::Button::Create(
        "InviteButton", *parts.LoggedInGroup, {0.81f, 0.815f}, {300, 56}, kit::Palette::Green,
        [handle] {
            if (BWPFriendSuggestionsContentView* tab = handle.Get()) tab->OnSendRequestClicked();
        },
        {.fontSize = 24, .key = "send_request"});
    view.SetInviteParts(invite.Control, &field);
    return view;
}

void BWPFriendSuggestionsContentView::SetInviteParts(InteractableButton* inviteButton, engine::InputField* inviteCodeInputField) {
    _inviteButton = inviteButton;
    _inviteCodeInputField = inviteCodeInputField;
    // Sets the button's first state: with an empty field it starts out disabled, before anything
    // is typed.
    UpdateInviteButton();
}

Event<void(const FriendList*)>& BWPFriendSuggestionsContentView::ListEvent(FriendsManager& manager) const {
    return manager.FriendSuggestionsChangedEvent;
}

void BWPFriendSuggestionsContentView::GetFriendsList(FriendsManager& manager) { manager.GetFriendSuggestions(); }

void BWPFriendSuggestionsContentView::UpdateInviteButton() {
    const engine::InputField* field = _inviteCodeInputField.Get();
    // A field that is gone counts as empty, so the button is disabled rather than left as it was.
    if (InteractableButton* button = _inviteButton.Get())
        button->SetInteractable(!_waitingForAnswer && field != nullptr && !field->GetText().empty());
}

void BWPFriendSuggestionsContentView::OnInviteCodeInputChanged(const std::string& /*input*/) { UpdateInviteButton(); }

void BWPFriendSuggestionsContentView::OnSendRequestClicked() {
    const engine::InputField* field = _inviteCodeInputField.Get();
    FriendsManager* manager = GetFriendsManager();
    // Checked again here because the method is public and can be called without the button. A
    // missing manager must return before the flag is set, since no answer would ever clear it.
    if (_waitingForAnswer || field == nullptr || field->GetText().empty() || manager == nullptr) return;
    // Set before the request goes out: an answer arriving inside the call would otherwise be
    // overwritten and leave the button disabled.
    _waitingForAnswer = true;
    UpdateInviteButton();
    const engine::Handle<BWPFriendSuggestionsContentView> self(this);
    // Fetched now and captured apart from the tab, so the result is still announced when the tab
    // no longer exists.
    PopupManager* popups = GetPopupManager();
    manager->SendFriendRequest(
        field->GetText(), "friend_request_sent_suggestion",
        [self, popups](const FriendData& record) {
            if (BWPFriendSuggestionsContentView* tab = self.Get()) {
                tab->_waitingForAnswer = false;
                tab->UpdateInviteButton();
            }
            if (popups == nullptr) return;
            auto popup = std::make_shared<GenericPopupRequest>("friend_request_sent_success", false);
            // The name goes in as a literal, because it is player text and not a localization key.
            popup->SetTexts(Localization::Key("bwpmenu.friend_invite_sent"),
                            Localization::Format(Localization::Key("friend_request_sent"),
                                                 {Localization::Literal(record.DisplayName())}),
                            nullptr)
                .SetGreenOkButton();
            popups->RequestPopup(popup);
        },
        [self, popups] {
            // A failure must clear the flag too, or no further request could be sent from this
            // view.
            if (BWPFriendSuggestionsContentView* tab = self.Get()) {
                tab->_waitingForAnswer = false;
                tab->UpdateInviteButton();
            }
            if (popups == nullptr) return;
            auto popup = std::make_shared<GenericPopupRequest>("friend_invite_code_error", false);
            popup->SetTexts(Localization::Key("oops_something_went_wrong"), Localization::Key("invite_code_error"), nullptr)
                .SetGreenOkButton();
            popups->RequestPopup(popup);
        });
}

}  // namespace kor
