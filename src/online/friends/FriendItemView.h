// One row of a friends tab: the friend's level, score and name with the buttons their relation
// offers (FriendRowLook): accept or decline a request, send a request, send or receive a gift, and
// visit the friend's islands where the game has a visitor for them. While it waits for an answer its
// buttons rest; after a gift was sent its gift button counts the cooldown down each second of real
// time and offers the next gift when it has passed. It follows its entry's changes while it shows it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "online/friends/FriendRowLook.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class Friend;
class FriendsManager;
class IIslandVisitor;
class GameSparksAuthenticator;
class PopupManager;

class FriendItemView final : public engine::Component {
public:
    struct Parts {
        engine::Text* LevelText = nullptr;
        engine::Text* LeaderboardScoreText = nullptr;
        engine::Text* DisplayNameText = nullptr;
        InteractableButton* FrameButton = nullptr;
        InteractableButton* RequestButton = nullptr;
        engine::Text* RequestButtonText = nullptr;
        InteractableButton* GiftButton = nullptr;
        engine::Text* GiftButtonText = nullptr;
        engine::GameObject* GiftReceiveBanner = nullptr;
        tweening::Tweener* GiftButtonTweener = nullptr;
        InteractableButton* AcceptButton = nullptr;
        InteractableButton* DeclineButton = nullptr;
        InteractableButton* VisitButton = nullptr;
    };

    // The row's scene: a strip `width` wide under the list, its buttons bound to the handlers.
    static FriendItemView& Create(engine::GameObject& parent, float width);
    static constexpr float Height = 84;

    FriendItemView() { SetReceivesFrameCalls(true); }

    // Scene side (not owned; children of the row).
    void SetParts(const Parts& parts);

    // Shows the entry (its list owns it; the row keeps a weak reference, as the list may go while the
    // row still shows it); none of the collaborators is owned.
    void Initialize(FriendsManager* friendsManager, PopupManager* popupManager, GameSparksAuthenticator* authenticator,
                    const std::shared_ptr<Friend>& friendEntry);
    // Who visits friends' islands (not owned), or none: then the row has no visit button.
    void SetIslandVisitor(IIslandVisitor* visitor) { _visitor = visitor; }
    void Deinitialize();
    void UpdateLook();
    std::shared_ptr<Friend> ShownFriend() const { return _friend.lock(); }
    bool IsWaiting() const { return _waiting; }
    bool CountdownRunning() const { return _countdownRunning; }

    void OnFrameClicked();
    void OnSendRequestClicked();
    void OnAcceptClicked();
    void OnDeclineClicked();
    void OnGiftClicked();
    void OnVisitClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override { Deinitialize(); }

private:
    void ReceiveGift();
    void SendGift();
    void SendFriendRequest(const std::string& analyticsName);
    void OnAnswer();
    void UpdateCountdown();
    void ShowCountdown();

    engine::Handle<engine::Text> _levelText;
    engine::Handle<engine::Text> _leaderboardScoreText;
    engine::Handle<engine::Text> _displayNameText;
    engine::Handle<InteractableButton> _frameButton;
    engine::Handle<InteractableButton> _requestButton;
    engine::Handle<engine::Text> _requestButtonText;
    engine::Handle<InteractableButton> _giftButton;
    engine::Handle<engine::Text> _giftButtonText;
    engine::Handle<engine::GameObject> _giftReceiveBanner;
    engine::Handle<tweening::Tweener> _giftButtonTweener;
    engine::Handle<InteractableButton> _acceptButton;
    engine::Handle<InteractableButton> _declineButton;
    engine::Handle<InteractableButton> _visitButton;

    std::weak_ptr<Friend> _friend;
    FriendsManager* _friendsManager = nullptr;              // not owned
    PopupManager* _popupManager = nullptr;                  // not owned
    GameSparksAuthenticator* _authenticator = nullptr;      // not owned
    IIslandVisitor* _visitor = nullptr;               // not owned
    bool _waiting = false;
    bool _countdownRunning = false;
    double _sinceCountdownText = 0;
};

}  // namespace kor
