// Base of the social menu's two friends tabs (the friend list and the suggestions): signed out it
// shows the sign-in group with the social sign-in button and asks for nothing; signed in it shows
// the player's own friend code and the tab's list, asked of the friends manager on each opening (a
// cached list answers at once), with a loading or error text in its place until the list comes.
// It follows the list and the backend sign-in only while open.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "foundation/messaging/Event.h"
#include "localization/LocalizedText.h"
#include "online/social/BWPMenuContentView.h"

namespace kor {

class FriendList;
class FriendsListView;
class FriendsManager;
class GameSparksAuthentication;
class GameSparksAuthenticator;
class SocialLoginButton;

class BWPFriendsContentView : public BWPMenuContentView {
public:
    struct Parts {
        engine::GameObject* LoggedInGroup = nullptr;
        engine::GameObject* LoginGroup = nullptr;
        engine::GameObject* FriendListGroup = nullptr;
        engine::GameObject* NoFriendsGroup = nullptr;
        LocalizedText* FriendCodeText = nullptr;
        FriendsListView* FriendsList = nullptr;
        engine::GameObject* ScrollRectGroup = nullptr;
        LocalizedText* MiddleText = nullptr;
        SocialLoginButton* LoginButton = nullptr;
    };

    BWPFriendsContentView() { SetReceivesFrameCalls(true); }

    // Scene side (not owned; children of the view).
    void SetParts(const Parts& parts);

    ILocalizedStringPtr HeaderText() const override;
    void Initialize(BWPMenuPopup& popup, Model* model) override;
    void Open() override;
    void Close() override;

    void UpdateContent();
    // None: the refresh failed.
    void OnFriendsListChanged(const FriendList* list);
    // Empty (none): the list shows; otherwise the text shows in its place.
    void SetText(ILocalizedStringPtr text);

    bool IsOpen() const { return _open; }
    FriendsListView* ListView() const { return _friendsListView.Get(); }

protected:
    // The tab's list event of the friends manager, and the request for the tab's list.
    virtual Event<void(const FriendList*)>& ListEvent(FriendsManager& manager) const = 0;
    virtual void GetFriendsList(FriendsManager& manager) = 0;

    FriendsManager* GetFriendsManager() const { return _friendsManager; }
    GameSparksAuthenticator* GetAuthenticator() const { return _authenticator; }

    // The layout both tabs share under the view's object; `listTop` is where the list's window ends
    // (the suggestions tab keeps a row for the code field above it).
    static Parts BuildLayout(engine::GameObject& root, float listTop,
                             const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton);

    void Update() override;
    void OnDestroy() override;

private:
    void OnAuthenticationChanged(GameSparksAuthentication& current, GameSparksAuthentication& previous);
    void ListenToList(bool listen);
    void ShowFriendCode();
    void InitializeLoginButton();

    engine::Handle<engine::GameObject> _loggedInGroup;
    engine::Handle<engine::GameObject> _loginGroup;
    engine::Handle<engine::GameObject> _friendListGroup;
    engine::Handle<engine::GameObject> _noFriendsGroup;
    engine::Handle<LocalizedText> _friendCodeText;
    engine::Handle<FriendsListView> _friendsListView;
    engine::Handle<engine::GameObject> _scrollRectGroup;
    engine::Handle<LocalizedText> _middleText;
    engine::Handle<SocialLoginButton> _socialLoginButton;
    FriendsManager* _friendsManager = nullptr;          // not owned
    GameSparksAuthenticator* _authenticator = nullptr;  // not owned
    bool _open = false;
    bool _listensToList = false;
    bool _listensToAuthentication = false;
    bool _loginButtonInitialized = false;
    // The backend tells the friend code some time after it is first asked for: until then the
    // code text is read again each second.
    bool _friendCodeKnown = false;
    double _sinceFriendCodeRead = 0;
};

}  // namespace kor
