/*
 * Builds the layout shared by the friends tabs and switches it between signed-out, loading, list,
 * empty and error states. Initialize fetches the services, Open subscribes to the tab's list event
 * and to sign-in changes, and UpdateContent then picks the group to show and requests the list
 * through the derived class. The answer comes back through OnFriendsListChanged, which fills the
 * rows or shows an error. Close undoes the subscriptions, with one flag for each so that repeated
 * calls stay balanced. Initialize has to come before Open, which has nothing to subscribe to
 * without the services.
 */
#include "online/friends/BWPFriendsContentView.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksAuthentication.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/auth/SocialLoginButton.h"
#include "online/friends/FriendItemView.h"
#include "online/friends/FriendList.h"
#include "online/friends/FriendsListView.h"
#include "online/friends/FriendsManager.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/VerticalScroll.h"

namespace kor {

namespace {
using ListHandler = Callback<void(const FriendList*)>;

constexpr float RowWidth = 930;
constexpr float RowGap = 8;
// The content area's height in the menu's panel, in pixels.
constexpr float ContentHeight = 533;
// What the backend's friend code reads until it is known.
constexpr std::string_view UnknownFriendCode = "unknown";

// An object that is gone or was never set is skipped, so callers need not check their handles.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(active);
}
}  // namespace

void BWPFriendsContentView::SetParts(const Parts& parts) {
    _loggedInGroup = parts.LoggedInGroup;
    _loginGroup = parts.LoginGroup;
    _friendListGroup = parts.FriendListGroup;
    _noFriendsGroup = parts.NoFriendsGroup;
    _friendCodeText = parts.FriendCodeText;
    _friendsListView = parts.FriendsList;
    _scrollRectGroup = parts.ScrollRectGroup;
    _middleText = parts.MiddleText;
    _socialLoginButton = parts.LoginButton;
}

BWPFriendsContentView::Parts BWPFriendsContentView::BuildLayout(
    engine::GameObject& root, float listTop,
    const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton) {
    Parts parts;
    engine::GameObject& login = kit::Element::Create("LoginGroup", root, {0, 0}, {1, 1}).GetGameObject();
    kit::Label::Localized("Text", login, {0.08f, 0.55f}, {0.92f, 0.85f}, 28).SetLocalizedString(Localization::Key("logged_out"));
    engine::GameObject& buttonArea = kit::Element::Create("LoginButtonArea", login, {0.3f, 0.2f}, {0.7f, 0.45f}).GetGameObject();
    // The maker is handed in by the caller, so the layout does not need to know how the sign-in
    // button is built. It must return a button that outlives this call, as its address is kept.
    parts.LoginButton = &makeLoginButton(buttonArea);
    parts.LoginGroup = &login;

    engine::GameObject& loggedIn = kit::Element::Create("LoggedInGroup", root, {0, 0}, {1, 1}).GetGameObject();
    parts.LoggedInGroup = &loggedIn;
    parts.FriendCodeText = &kit::Label::Localized("FriendCode", loggedIn, {0.02f, 0.89f}, {0.98f, 0.99f}, 26);

    engine::GameObject& listGroup = kit::Element::Create("FriendListGroup", loggedIn, {0, 0}, {1, listTop}).GetGameObject();
    parts.FriendListGroup = &listGroup;
    engine::RectTransform& window = kit::Element::Create("ScrollRectGroup", listGroup, {0.01f, 0.01f}, {0.99f, 0.99f});
    parts.ScrollRectGroup = &window.GetGameObject();
    // The rows scroll inside the window, clipped at its edges.
    const kit::VerticalScroll scrolling = kit::VerticalScroll::In(window);
    engine::RectTransform& list = *scrolling.List;
    auto& grid = list.GetGameObject().AddComponent<RecyclerGridLayoutGroup>();
    grid.SetConstraint(RecyclerGridLayoutGroup::RecyclerConstraint::FixedColumnCount);
    grid.SetConstraintCount(1);
    grid.SetCellSize({RowWidth, FriendItemView::Height});
    grid.SetSpacing({0, RowGap});
    // The rows the window shows at once, one more for a row cut at its edge and the grid's margin
    // row above.
    const int rowCount = static_cast<int>(std::ceil(ContentHeight * listTop / (FriendItemView::Height + RowGap))) + 2;
    // A fixed set of rows is made once and given to the recycling grid, so the number of objects
    // depends on the window and not on how many friends there are. With listTop 0.87 the height
    // used is 533 * 0.87 = 463.71 pixels; that is divided by one row plus its gap, rounded up, and
    // two are added.
    std::vector<FriendItemView*> rows;
    for (int i = 0; i < rowCount; ++i) {
        FriendItemView& row = FriendItemView::Create(list.GetGameObject(), RowWidth);
        row.GetGameObject().SetName("FriendRow" + std::to_string(i));
        rows.push_back(&row);
    }
    auto& listView = list.GetGameObject().AddComponent<FriendsListView>();
    listView.SetParts(&grid, rows);
    parts.FriendsList = &listView;

    engine::GameObject& none = kit::Element::Create("NoFriendsGroup", loggedIn, {0, 0}, {1, listTop}).GetGameObject();
    kit::Label::Localized("Text", none, {0.1f, 0.3f}, {0.9f, 0.7f}, 28).SetLocalizedString(Localization::Key("social_no_friends"));
    parts.NoFriendsGroup = &none;
    // Centred on the list area by scaling with its top: for listTop 0.74 it spans 0.222 to 0.518
    // of the height. It is a child of the signed-in group and not of the list group, so it can
    // show while the list group is hidden.
    parts.MiddleText = &kit::Label::Localized("MiddleText", loggedIn, {0.1f, listTop * 0.3f}, {0.9f, listTop * 0.7f}, 30);
    return parts;
}

ILocalizedStringPtr BWPFriendsContentView::HeaderText() const { return Localization::Key(BWPMenuPopup::HeaderKey(Tab())); }

void BWPFriendsContentView::Initialize(BWPMenuPopup& popup, Model* model) {
    BWPMenuContentView::Initialize(popup, model);
    const BWPMenuPopup::Services& services = popup.GetServices();
    _friendsManager = services.friendsManager;
    GameSparksServer* server = services.gameSparksServer;
    // Without a server the authenticator stays null, which UpdateContent treats as signed out.
    _authenticator = server != nullptr ? &server->Authenticator() : nullptr;
    if (FriendsListView* list = _friendsListView.Get()) list->SetIslandVisitor(services.islandVisitor);
}

void BWPFriendsContentView::Open() {
    _open = true;
    // Subscribed before UpdateContent asks for the list, because an answer given at once would
    // otherwise be missed.
    ListenToList(true);
    // The flag keeps a second Open without a Close from adding the handler twice.
    if (_authenticator != nullptr && !_listensToAuthentication) {
        _authenticator->AuthenticationChangedEvent.Add(
            AuthenticationChangedEventHandler::Bind(this, &BWPFriendsContentView::OnAuthenticationChanged));
        _listensToAuthentication = true;
    }
    UpdateContent();
}

void BWPFriendsContentView::Close() {
    // Also without an opening before: the menu closes every tab it does not show.
    _open = false;
    ListenToList(false);
    if (_authenticator != nullptr && _listensToAuthentication)
        _authenticator->AuthenticationChangedEvent.Remove(
            AuthenticationChangedEventHandler::Bind(this, &BWPFriendsContentView::OnAuthenticationChanged));
    _listensToAuthentication = false;
    // The rows are released on closing; the next list that arrives sets them up again.
    if (FriendsListView* list = _friendsListView.Get()) list->Deinitialize();
}

void BWPFriendsContentView::OnDestroy() {
    // Has to run while both pointers are still set, since the handlers are removed through them.
    // Left behind, they would point at a destroyed view.
    Close();
    _authenticator = nullptr;
    _friendsManager = nullptr;
}

void BWPFriendsContentView::ListenToList(bool listen) {
    // Does nothing when the wanted state is already in force, so each Add is matched by one
    // Remove. Without a manager the flag stays false.
    if (_friendsManager == nullptr || listen == _listensToList) return;
    if (listen)
        ListEvent(*_friendsManager).Add(ListHandler::Bind(this, &BWPFriendsContentView::OnFriendsListChanged));
    else
        ListEvent(*_friendsManager).Remove(ListHandler::Bind(this, &BWPFriendsContentView::OnFriendsListChanged));
    _listensToList = listen;
}

void BWPFriendsContentView::OnAuthenticationChanged(GameSparksAuthentication& /*current*/,
                                                    GameSparksAuthentication& /*previous*/) {
    // Signing in or out while the tab is open switches the groups and, when signed in, requests
    // the list afresh.
    UpdateContent();
}

void BWPFriendsContentView::UpdateContent() {
    const bool signedIn = _authenticator != nullptr && _authenticator->CurrentAuthentication().IsAuthenticated();
    if (!signedIn) {
        SetActive(_loginGroup, true);
        SetActive(_loggedInGroup, false);
        // Comes after the login group is activated, because the button is initialized only when it
        // is active in the hierarchy.
        InitializeLoginButton();
        return;
    }
    SetActive(_loginGroup, false);
    SetActive(_loggedInGroup, true);
    // Undoes what an earlier empty list left behind, so the loading text does not share the area
    // with the no-friends notice.
    SetActive(_friendListGroup, true);
    SetActive(_noFriendsGroup, false);
    ShowFriendCode();
    // The loading text must be set before the request: a cached list answers inside the call, and
    // setting the text afterwards would cover the finished list.
    SetText(Localization::Key("loading"));
    if (_friendsManager != nullptr) GetFriendsList(*_friendsManager);
}

void BWPFriendsContentView::InitializeLoginButton() {
    // Only once it is shown: a component whose object was never active is destroyed without being
    // told, and the button would leave its handlers on the backend behind.
    SocialLoginButton* button = _socialLoginButton.Get();
    BWPMenuPopup* popup = Popup();
    // Any unmet condition leaves the flag false, so the next signed-out UpdateContent tries again.
    // Once it has succeeded the button is not initialized a second time.
    if (_loginButtonInitialized || button == nullptr || popup == nullptr || !button->GetGameObject().ActiveInHierarchy()) return;
    const BWPMenuPopup::Services& services = popup->GetServices();
    if (services.gameSparksServer == nullptr || services.settings == nullptr || GetPopupManager() == nullptr) return;
    button->Initialize(*GetPopupManager(), *services.settings, *services.gameSparksServer);
    _loginButtonInitialized = true;
}

void BWPFriendsContentView::ShowFriendCode() {
    if (_authenticator == nullptr) return;
    const std::string code = _authenticator->CurrentAuthentication().FriendCode();
    // Decided anew on each read, so after a change of account a code that is not yet known starts
    // the polling in Update again.
    _friendCodeKnown = code != UnknownFriendCode;
    if (LocalizedText* text = _friendCodeText.Get())
        text->SetLocalizedString(
            Localization::Format(Localization::Key("loading_screen.social_your_invite_code"), {Localization::Literal(code)}));
}

void BWPFriendsContentView::Update() {
    // Polls only while the tab is open, the code is unknown and the signed-in group is switched
    // on.
    if (!_open || _friendCodeKnown || _loggedInGroup.Get() == nullptr || !_loggedInGroup.Get()->ActiveSelf()) return;
    // Reading the code asks the backend again after a failed answer: once a second at most.
    _sinceFriendCodeRead += engine::Time::UnscaledDeltaTime();
    if (_sinceFriendCodeRead < 1.0) return;
    // Reset to zero instead of reduced by one second, so a long frame of 3.5 seconds causes one
    // read and not several in a row.
    _sinceFriendCodeRead = 0;
    ShowFriendCode();
}

void BWPFriendsContentView::OnFriendsListChanged(const FriendList* list) {
    if (list == nullptr) {
        SetText(Localization::Key("BWP_ERROR"));
        return;
    }
    // Exactly one of the two groups is shown: the rows for a filled list, the notice for an empty
    // one.
    SetActive(_friendListGroup, !list->IsEmpty());
    SetActive(_noFriendsGroup, list->IsEmpty());
    SetText(nullptr);
    // An empty list is passed on as well, so that the view does not keep the rows of an earlier
    // one.
    if (FriendsListView* view = _friendsListView.Get())
        view->Initialize(_friendsManager, GetPopupManager(), _authenticator, *list);
}

void BWPFriendsContentView::SetText(ILocalizedStringPtr text) {
    SetActive(_scrollRectGroup, text == nullptr);
    if (LocalizedText* middle = _middleText.Get()) {
        middle->GetGameObject().SetActive(text != nullptr);
        // The pointer is moved from here, so the null checks above have to come first.
        if (text != nullptr) middle->SetLocalizedString(std::move(text));
    }
}

}  // namespace kor
