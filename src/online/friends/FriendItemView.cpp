/*
 * Builds one friend row in code and keeps it in step with a single entry, held weakly. Initialize
 * subscribes UpdateLook to the entry's change event, and UpdateLook turns the entry's state and
 * the row's waiting flag into visible and usable parts through FriendRowLook. Requests and gifts
 * set the waiting flag and redraw, call the friends manager, and come back through OnAnswer, which
 * clears the flag and redraws. The cooldown text has its own path: UpdateCountdown starts it,
 * Update paces it and ShowCountdown writes it. Parts must be set before an entry is shown, or
 * there is nothing to draw on.
 */
#include "online/friends/FriendItemView.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "localization/Localization.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/friends/Friend.h"
#include "online/friends/FriendsManager.h"
#include "online/visiting/IIslandVisitor.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

namespace {
// Visibility and usability are set together, so a hidden button also carries its own interactable
// state. An empty handle is passed over, which lets a row work with some of its parts missing.
void Show(const engine::Handle<InteractableButton>& button, bool shown, bool usable) {
    if (InteractableButton* control = button.Get()) {
        control->GetGameObject().SetActive(shown);
        control->SetInteractable(usable);
    }
}
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}
}  // namespace

// The raw pointers become handles here, and each later use tests Get() first. A part left null in
// Parts is therefore skipped, not dereferenced.
void FriendItemView::SetParts(const Parts& parts) {
    _levelText = parts.LevelText;
    _leaderboardScoreText = parts.LeaderboardScoreText;
    _displayNameText = parts.DisplayNameText;
    _frameButton = parts.FrameButton;
    _requestButton = parts.RequestButton;
    _requestButtonText = parts.RequestButtonText;
    _giftButton = parts.GiftButton;
    _giftButtonText = parts.GiftButtonText;
    _giftReceiveBanner = parts.GiftReceiveBanner;
    _giftButtonTweener = parts.GiftButtonTweener;
    _acceptButton = parts.AcceptButton;
    _declineButton = parts.DeclineButton;
    _visitButton = parts.VisitButton;
}

// Builds the row as a filled strip, adds the view to the strip's own object, collects each created
// part in Parts and hands them over in one SetParts call. The row shows no entry until Initialize
// is called. Anchors are fractions of the row, so the texts and buttons keep their relative places
// at any width.
FriendItemView& FriendItemView::Create(engine::GameObject& parent, float width) {
    engine::Image& back = kit::Element::Filled("FriendRow", parent, {0, 1}, {0, 1}, kit::Palette::RowBack, {width, Height});
    engine::GameObject& row = back.GetGameObject();
    auto& view = row.AddComponent<FriendItemView>();
    const engine::Handle<FriendItemView> handle(&view);
    // Wraps a member handler in a lambda that looks the view up through a handle at click time, so
    // a click arriving after the view is gone does nothing. The handle is copied into each lambda,
    // since the local one ends with Create.
    const auto bind = [handle](void (FriendItemView::*handler)()) {
        return [handle, handler] {
            if (FriendItemView* item = handle.Get()) (item->*handler)();
        };
    };
    Parts parts;
    // The whole row takes the tap that receives a waiting gift; the buttons lie above it.
    parts.FrameButton = &row.AddComponent<InteractableButton>();
    parts.FrameButton->OnClick().AddListener(bind(&FriendItemView::OnFrameClicked));
    parts.LevelText = &kit::Label::Plain("Level", row, {0.01f, 0.12f}, {0.08f, 0.88f}, 32);
    parts.DisplayNameText =
        &kit::Label::Plain("DisplayName", row, {0.1f, 0.48f}, {0.46f, 0.94f}, 28, engine::TextAnchor::MiddleLeft);
    parts.LeaderboardScoreText =
        &kit::Label::Plain("Score", row, {0.1f, 0.06f}, {0.46f, 0.48f}, 22, engine::TextAnchor::MiddleLeft, kit::Palette::Grey);
    engine::Image& banner = kit::Element::Filled("GiftBanner", row, {0.47f, 0.2f}, {0.62f, 0.8f}, kit::Palette::Gold);
    // The banner lies over the row, and as a raycast target it would swallow the tap meant for the
    // frame button beneath it, which is the tap that receives the gift.
    banner.SetRaycastTarget(false);
    kit::Label::Localized("Text", banner.GetGameObject(), {0.04f, 0}, {0.96f, 1}, 20, engine::TextAnchor::MiddleCenter,
                          kit::Palette::White)
        .SetLocalizedString(Localization::Key("friend_gift_waiting"));
    parts.GiftReceiveBanner = &banner.GetGameObject();
    const kit::Button visit = kit::Button::Create("VisitButton", row, {0.7f, 0.5f}, {130, 60}, kit::Palette::Blue,
                                                  bind(&FriendItemView::OnVisitClicked), {.fontSize = 22, .key = "friend_visit"});
    parts.VisitButton = visit.Control;
    const kit::Button request = kit::Button::Create("RequestButton", row, {0.88f, 0.5f}, {200, 60}, kit::Palette::Green,
                                                    bind(&FriendItemView::OnSendRequestClicked), {.fontSize = 22});
    parts.RequestButton = request.Control;
    parts.RequestButtonText = request.Label;
    // The gift button takes exactly the place of the request button. They never show together:
    // FriendRowLook shows a request for Suggested and Sent, and a gift for Accepted. A new status
    // that showed both would stack them.
    const kit::Button gift = kit::Button::Create("GiftButton", row, {0.88f, 0.5f}, {200, 60}, kit::Palette::Gold,
                                                 bind(&FriendItemView::OnGiftClicked), {.fontSize = 22});
    parts.GiftButton = gift.Control;
    parts.GiftButtonText = gift.Label;
    // A short bump of the gift button when it starts an action.
    auto& bump = gift.Object->AddComponent<tweening::TransformScaleTweenerTrack>();
    bump.SetTrackComponent(&gift.Object->GetTransform());
    bump.SetFrom({1.15f, 1.15f, 1.0f});
    bump.SetTarget({1.0f, 1.0f, 1.0f});
    bump.SetDuration(0.25f);
    auto& tweener = gift.Object->AddComponent<tweening::Tweener>();
    // The track is only registered here; OnGiftClicked plays it. It starts at 1.15 times the size
    // and ends at 1.0, so the button comes to rest at its normal scale.
    tweener.AddTrack(bump);
    parts.GiftButtonTweener = &tweener;
    // Accept and decline spread over the area of the visit, request and gift buttons. That works
    // because they show for Received alone, the one status for which the other three are hidden.
    parts.AcceptButton = kit::Button::Create("AcceptButton", row, {0.8f, 0.5f}, {150, 60}, kit::Palette::Green,
                                             bind(&FriendItemView::OnAcceptClicked), {.fontSize = 22, .key = "friend_accept"})
                             .Control;
    parts.DeclineButton = kit::Button::Create("DeclineButton", row, {0.94f, 0.5f}, {100, 60}, kit::Palette::Red,
                                              bind(&FriendItemView::OnDeclineClicked), {.fontSize = 22, .key = "friend_decline"})
                              .Control;
    view.SetParts(parts);
    return view;
}

// Rows are reused, so this may be called again while another entry is shown. Deinitialize runs
// first to unsubscribe from that entry; otherwise its changes would go on redrawing this row. The
// entry must not be null, as it is dereferenced to subscribe. The final UpdateLook is needed
// because the event reports later changes, not the present state.
void FriendItemView::Initialize(FriendsManager* friendsManager, PopupManager* popupManager,
                                GameSparksAuthenticator* authenticator, const std::shared_ptr<Friend>& friendEntry) {
    Deinitialize();
    _friendsManager = friendsManager;
    _popupManager = popupManager;
    _authenticator = authenticator;
    _friend = friendEntry;
    friendEntry->DataChangedEvent.Add(Callback<void()>::Bind(this, &FriendItemView::UpdateLook));
    UpdateLook();
}

// Safe to repeat, and run from Initialize and OnDestroy as well. An entry that has already been
// freed took its event along, so there is nothing to unsubscribe from. Removal binds the same
// object and method again, so this pair must match the one used in Initialize. The texts and
// buttons keep their last look until the next entry is drawn.
void FriendItemView::Deinitialize() {
    if (const std::shared_ptr<Friend> shown = _friend.lock())
        shown->DataChangedEvent.Remove(Callback<void()>::Bind(this, &FriendItemView::UpdateLook));
    _friend.reset();
    _friendsManager = nullptr;
    _countdownRunning = false;
    _waiting = false;
}

// Redraws the whole row from the entry's current values and keeps nothing from the previous look,
// so it may be called at any time after a change. Once the entry is gone it leaves the row as it
// stands.
void FriendItemView::UpdateLook() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (!entry) return;
    const std::string userId = _authenticator != nullptr ? _authenticator->CurrentAuthentication().UserId() : std::string();
    const FriendRowLook look = FriendRowLook::Of(entry->FriendStatus(), _waiting, entry->CanReceiveGift(),
                                                 entry->CanSendGift(), entry->CanVisit(userId));
    SetText(_levelText, std::to_string(entry->Level()));
    SetText(_leaderboardScoreText, std::to_string(entry->Score()));
    SetText(_displayNameText, entry->DisplayName());
    if (InteractableButton* frame = _frameButton.Get()) frame->SetInteractable(look.FrameUsable);
    Show(_requestButton, look.RequestShown, look.RequestUsable);
    if (look.RequestShown) SetText(_requestButtonText, Localization::Key(look.RequestKey)->Translate());
    Show(_giftButton, look.GiftShown, look.GiftUsable);
    // An empty key marks an accepted friend with no gift to receive or send. The text is then left
    // to the countdown; writing here would blank the remaining time at each change of the entry.
    if (look.GiftShown && !look.GiftKey.empty()) SetText(_giftButtonText, Localization::Key(look.GiftKey)->Translate());
    if (engine::GameObject* banner = _giftReceiveBanner.Get()) banner->SetActive(look.GiftBannerShown);
    // Without a visitor the game cannot visit islands: no visit button then.
    Show(_visitButton, _visitor != nullptr && look.VisitShown, look.VisitUsable);
    Show(_acceptButton, look.AnswerShown, look.AnswerUsable);
    Show(_declineButton, look.AnswerShown, look.AnswerUsable);
    // Comes last because it may write the remaining time into the gift button's text, which the
    // lines above would otherwise overwrite.
    UpdateCountdown();
}

// Starts the countdown when an accepted friend has no gift waiting and none can be sent yet. One
// that is already running is left alone, so frequent data changes do not restart its one-second
// pacing. It ends early when a gift arrives, because the button then offers to receive it.
void FriendItemView::UpdateCountdown() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    const bool counting = entry && entry->FriendStatus() == FriendStatusType::Accepted &&
                          !entry->CanReceiveGift() && !entry->CanSendGift();
    if (!_countdownRunning) {
        // An inactive row does not start counting; OnEnable tries again once the row becomes
        // active.
        if (counting && GetGameObject().ActiveInHierarchy()) {
            _countdownRunning = true;
            _sinceCountdownText = 0;
            ShowCountdown();
        }
    } else if (!entry || entry->CanReceiveGift()) {
        _countdownRunning = false;
    }
}

void FriendItemView::ShowCountdown() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (!entry) return;
    // The cooldown has passed: the flag falls first, then the full redraw replaces the time with
    // whatever the entry now offers.
    if (entry->SendGiftCooldown() <= TimeSpan::Zero) {
        _countdownRunning = false;
        UpdateLook();
        return;
    }
    SetText(_giftButtonText, Localization::TimeSpan(entry->SendGiftCooldown(), false)->Translate());
}

// Adds up unscaled frame time, so a paused or slowed game does not hold up the text. At 0.016 s a
// frame the sum is 0.992 after 62 frames and 1.008 after 63, and the 63rd rewrites the text. A
// cooldown that reaches zero in between is shown at once, without waiting for the full second.
void FriendItemView::Update() {
    if (!_countdownRunning) return;
    _sinceCountdownText += engine::Time::UnscaledDeltaTime();
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (_sinceCountdownText < 1.0 && entry && entry->SendGiftCooldown() > TimeSpan::Zero) return;
    _sinceCountdownText = 0;
    ShowCountdown();
}

void FriendItemView::OnEnable() {
    if (!_friend.expired()) UpdateCountdown();
}

// Frame updates stop with the object, so the flag is dropped here and OnEnable starts a fresh
// countdown, which writes the current remaining time immediately.
void FriendItemView::OnDisable() { _countdownRunning = false; }

void FriendItemView::OnFrameClicked() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (entry && !_waiting && entry->CanReceiveGift()) ReceiveGift();
}

// A waiting gift goes before sending one: if both are possible, this press receives, and a later
// press can send. The button's bump plays just for a press that reached one of the two actions.
void FriendItemView::OnGiftClicked() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (!entry || _waiting || entry->FriendStatus() != FriendStatusType::Accepted) return;
    if (entry->CanReceiveGift())
        ReceiveGift();
    else if (entry->CanSendGift())
        SendGift();
    else
        return;
    if (tweening::Tweener* tweener = _giftButtonTweener.Get()) {
        tweener->StopAndReset(false);
        tweener->Play();
    }
}

void FriendItemView::ReceiveGift() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (!entry || _friendsManager == nullptr) return;
    // Set before the call, so that an answer delivered within it still finds the flag to clear.
    // Setting it afterwards would leave the row waiting for an answer that had already come.
    _waiting = true;
    UpdateLook();
    const engine::Handle<FriendItemView> self(this);
    _friendsManager->ReceiveGift(*entry, [self] {
        if (FriendItemView* view = self.Get()) view->OnAnswer();
    });
}

void FriendItemView::SendGift() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (!entry || _friendsManager == nullptr) return;
    _waiting = true;
    UpdateLook();
    // The answer may come after the row was destroyed. The callback holds a handle in place of
    // `this` and does nothing once the view is gone.
    const engine::Handle<FriendItemView> self(this);
    _friendsManager->SendGift(*entry, [self] {
        if (FriendItemView* view = self.Get()) view->OnAnswer();
    });
}

void FriendItemView::OnAnswer() {
    _waiting = false;
    UpdateLook();
}

// Checks the right to visit again at the moment of the press, as the look may date from an earlier
// state. The visit is started before the open popups are closed.
void FriendItemView::OnVisitClicked() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    const std::string userId = _authenticator != nullptr ? _authenticator->CurrentAuthentication().UserId() : std::string();
    if (!entry || _visitor == nullptr || !entry->CanVisit(userId)) return;
    _visitor->Visit(entry->UserId());
    if (_popupManager != nullptr) _popupManager->CloseAllOpenPopups(false);
}

void FriendItemView::OnSendRequestClicked() { SendFriendRequest("friend_request_sent_friendcode"); }

// Accepting sends the same friend request as inviting does; just the analytics name differs.
void FriendItemView::OnAcceptClicked() { SendFriendRequest("friend_request_accepted"); }

// Shared by inviting and accepting. A second press while an answer is pending is dropped by the
// `_waiting` check, so one row does not send the request twice.
void FriendItemView::SendFriendRequest(const std::string& analyticsName) {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (!entry || _friendsManager == nullptr || _waiting || !entry->CanInvite()) return;
    _waiting = true;
    UpdateLook();
    const engine::Handle<FriendItemView> self(this);
    // Copied out of the row so that the result can still be reported when the row itself is gone
    // by the time the answer arrives.
    PopupManager* popups = _popupManager;
    _friendsManager->SendFriendRequest(
        entry->FriendCode(), analyticsName,
        [self, popups](const FriendData& record) {
            if (FriendItemView* view = self.Get()) view->OnAnswer();
            if (popups == nullptr) return;
            // The returned record decides the wording, not the button pressed. An invitation that
            // comes back as Accepted reads as a new friendship; any other status reads as a
            // request sent.
            const bool accepted = record.FriendStatus() == FriendStatusType::Accepted;
            auto popup = std::make_shared<GenericPopupRequest>("friend_request_sent_success", false);
            popup->SetTexts(Localization::Key(accepted ? "friend_invite_accepted" : "bwpmenu.friend_invite_sent"),
                            Localization::Format(Localization::Key(accepted ? "friend_request_accepted" : "friend_request_sent"),
                                                 {Localization::Literal(record.DisplayName())}),
                            nullptr)
                .SetGreenOkButton();
            popups->RequestPopup(popup);
        },
        [self, popups] {
            if (FriendItemView* view = self.Get()) view->OnAnswer();
            if (popups == nullptr) return;
            auto popup = std::make_shared<GenericPopupRequest>("friend_invite_code_error", false);
            popup->SetTexts(Localization::Key("oops_something_went_wrong"), Localization::Key("invite_code_error"), nullptr)
                .SetGreenOkButton();
            popups->RequestPopup(popup);
        });
}

// Asks for confirmation first; the decline goes out from the green button's callback, and
// cancelling sends nothing.
void FriendItemView::OnDeclineClicked() {
    const std::shared_ptr<Friend> entry = _friend.lock();
    if (!entry || !entry->CanDecline() || _popupManager == nullptr) return;
    FriendsManager* manager = _friendsManager;
    // The code is copied because the dialog can stay open longer than the entry lives.
    const std::string code = entry->FriendCode();
    const engine::Handle<FriendItemView> self(this);
    auto popup = std::make_shared<GenericPopupRequest>("friend_decline_confirm", false);
    popup->SetTexts(Localization::Key("friend_request"),
                    Localization::Format(Localization::Key("confirm_friend_decline"), {Localization::Literal(entry->DisplayName())}),
                    nullptr)
        .SetGreenOkButton([manager, code, self] {
            if (manager == nullptr) return;
            manager->DeclineFriendRequest(code, [self] {
                if (FriendItemView* view = self.Get()) view->OnAnswer();
            });
        })
        .SetRedCancelButton();
    _popupManager->RequestPopup(popup);
}

}  // namespace kor
