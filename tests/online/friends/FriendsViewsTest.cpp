// The friends tabs and their rows: the row's look as a table of relations and states; the tabs
// against the backend server on loopback, signed out (the sign-in group, nothing asked) and signed
// in (the own friend code, adding a friend by code, accepting and declining a request, a gift sent
// with its countdown and a gift received once), each through the buttons a player presses.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "online/auth/SocialLoginButton.h"
#include "online/auth/TestAuthentications.h"
#include "online/friends/BWPFriendSuggestionsContentView.h"
#include "online/friends/BWPFriendsListContentView.h"
#include "online/friends/FriendItemView.h"
#include "online/friends/FriendRowLook.h"
#include "online/friends/FriendsListView.h"
#include "online/visiting/IIslandVisitor.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "online/friends/FriendsLoopback.h"

namespace kor {
namespace {

using Status = FriendStatusType;

TEST(FriendRowLookTest, EachRelationShowsTheButtonsItOffers) {
    struct Case {
        const char* name;
        Status status;
        bool waiting, giftWaits, canSendGift, canVisit;
        FriendRowLook look;
    };
    const Case cases[] = {
        {"received", Status::Received, false, false, true, true,
         {.AnswerShown = true, .AnswerUsable = true}},
        {"received, answering", Status::Received, true, false, true, true, {.AnswerShown = true}},
        {"sent", Status::Sent, false, false, true, true,
         {.RequestShown = true, .RequestKey = "request_sent", .VisitShown = true, .VisitUsable = true}},
        {"suggested", Status::Suggested, false, false, true, true,
         {.RequestShown = true, .RequestUsable = true, .RequestKey = "send_request", .VisitShown = true, .VisitUsable = true}},
        {"suggested, request pressed", Status::Suggested, true, false, true, true,
         {.RequestShown = true, .RequestKey = "send_request", .VisitShown = true, .VisitUsable = true}},
        {"accepted with a waiting gift", Status::Accepted, false, true, false, true,
         {.FrameUsable = true, .GiftShown = true, .GiftUsable = true, .GiftKey = "receive_gift", .GiftBannerShown = true,
          .VisitShown = true, .VisitUsable = true}},
        {"accepted, a gift can go", Status::Accepted, false, false, true, true,
         {.GiftShown = true, .GiftUsable = true, .GiftKey = "bwpmenu.sendgift", .VisitShown = true, .VisitUsable = true}},
        {"accepted just after a gift", Status::Accepted, false, false, false, true,
         {.GiftShown = true, .VisitShown = true, .VisitUsable = true}},
        {"accepted, gift under way", Status::Accepted, true, false, true, true,
         {.GiftShown = true, .GiftKey = "bwpmenu.sendgift", .VisitShown = true, .VisitUsable = true}},
        {"the player's own row", Status::Accepted, false, false, true, false,
         {.GiftShown = true, .GiftUsable = true, .GiftKey = "bwpmenu.sendgift", .VisitShown = true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FriendRowLook::Of(c.status, c.waiting, c.giftWaits, c.canSendGift, c.canVisit), c.look) << c.name;
}

class RecordingVisitor final : public IIslandVisitor {
public:
    void Visit(const std::string& userId) override { visited.push_back(userId); }
    std::vector<std::string> visited;
};

class FriendsViewsTest : public testing::FriendsLoopback {
protected:
    // One player's social menu with the two friends tabs, on a popup layer of its own.
    struct Menu {
        std::unique_ptr<PopupManager> popups = std::make_unique<PopupManager>();
        engine::GameObject* canvas = nullptr;
        BWPMenuPopup* menu = nullptr;
        BWPFriendsListContentView* friends = nullptr;
        BWPFriendSuggestionsContentView* suggestions = nullptr;
        std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
    };

    void TearDown() override {
        for (Menu& menu : _menus) engine::Object::Destroy(menu.canvas);
        Harness().Step();
        _menus.clear();
        FriendsLoopback::TearDown();
    }

    Menu& OpenMenu(Player& player, BWPMenuTab tab) {
        Menu& menu = _menus.emplace_back();
        menu.canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = menu.canvas->AddComponent<PopupManagerView>();
        kit::PopupShell shell;
        view.AddPopup(kit::PopupShell::CreateBare<GenericPopup>("GenericPopup", *menu.canvas, shell));
        menu.popups->PopupOpenedEvent.Add([opened = menu.opened](const PopupRequestPtr& request) {
            if (auto* generic = dynamic_cast<GenericPopupRequest*>(request.get())) opened->push_back(generic->AnalyticsScreenName());
        });
        menu.menu = &BWPMenuPopup::Create(*menu.canvas);
        const auto makeButton = [](engine::GameObject& parent) -> SocialLoginButton& {
            return engine::GameObject::Create("SocialLoginButton", parent.GetTransform()).AddComponent<SocialLoginButton>();
        };
        menu.friends = &BWPFriendsListContentView::Create(menu.menu->ContentArea(), makeButton);
        menu.suggestions = &BWPFriendSuggestionsContentView::Create(menu.menu->ContentArea(), makeButton);
        menu.menu->AddContentView(*menu.friends);
        menu.menu->AddContentView(*menu.suggestions);
        BWPMenuPopup::Services services;
        services.popupManager = menu.popups.get();
        services.friendsManager = player.friends.get();
        services.gameSparksServer = player.server.get();
        services.islandVisitor = &_visitor;
        menu.menu->SetServices(services);
        view.AddPopup(*menu.menu);
        view.Initialize(*menu.popups, nullptr);
        menu.popups->RequestPopup(std::make_shared<BWPMenuPopupRequest>(tab));
        Harness().Step(2);
        return menu;
    }

    // The generic popups a menu's layer opened, by screen name.
    static const std::vector<std::string>& Popups(const Menu& menu) { return *menu.opened; }

    // The first object of that name under the view, at any depth.
    static engine::Transform* Descendant(engine::Transform& parent, std::string_view name) {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            engine::Transform& child = parent.GetChild(i);
            if (child.GetGameObject().Name() == name) return &child;
            if (engine::Transform* found = Descendant(child, name)) return found;
        }
        return nullptr;
    }
    static engine::GameObject& Child(const engine::Component& view, std::string_view name) {
        engine::Transform* child = Descendant(view.GetGameObject().GetTransform(), name);
        if (child == nullptr) throw std::runtime_error("no part " + std::string(name));
        return child->GetGameObject();
    }
    static bool Active(const engine::Component& view, std::string_view name) { return Child(view, name).ActiveInHierarchy(); }
    static bool Usable(const FriendItemView& row, std::string_view name) {
        engine::GameObject& object = Child(row, name);
        return object.ActiveInHierarchy() && object.GetComponent<InteractableButton>()->IsInteractable();
    }
    // A player's tap: it does something only on a shown, usable button.
    static void Press(const FriendItemView& row, std::string_view name) {
        if (Usable(row, name)) Child(row, name).GetComponent<InteractableButton>()->OnClick().Invoke();
    }
    static std::string Label(const FriendItemView& row, std::string_view name) {
        return Child(row, name).GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
    static std::string Translated(const char* key) { return Localization::Key(key)->Translate(); }

    static FriendItemView* OnlyRow(const BWPFriendsContentView& tab) {
        const std::vector<FriendItemView*> rows = tab.ListView()->ShownRows();
        return rows.size() == 1 ? rows[0] : nullptr;
    }

    static constexpr int CooldownSeconds = 90;
    std::vector<Menu> _menus;
    RecordingVisitor _visitor;
};

TEST_F(FriendsViewsTest, SignedOutTheTabsShowTheSignInGroupAndAskForNoList) {
    // A game that does not sign in at start.
    Player& a = _players["a"];
    HttpBackendClientOptions client;
    client.Host = _backend->Url();
    GameSparksServer::Options options;
    options.Client = std::make_unique<HttpBackendClient>(client);
    options.Platform = std::make_unique<KorGameSparksPlatform>("device-a", Key, Secret);
    options.SignIn = false;
    a.server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
    StartManagers("a");
    for (BWPMenuTab tab : {BWPMenuTab::Friends, BWPMenuTab::FriendSuggestions}) {
        Menu& menu = OpenMenu(a, tab);
        const BWPFriendsContentView& view =
            tab == BWPMenuTab::Friends ? static_cast<BWPFriendsContentView&>(*menu.friends) : *menu.suggestions;
        EXPECT_TRUE(Active(view, "LoginGroup"));
        EXPECT_FALSE(Active(view, "LoggedInGroup"));
    }
    Harness().Step(10);
    EXPECT_EQ(_backend->RequestCount("FriendsGetFriendsList"), 0);
    EXPECT_EQ(_backend->RequestCount("FriendsGetFriendSuggestions"), 0);
    EXPECT_TRUE(a.listEvents.empty());
    EXPECT_TRUE(a.suggestionEvents.empty());

    // Signing in while the friend list is open switches it to the signed-in look, which asks for
    // the list (refused here: the stand-in sign-in has no session at the backend).
    const BWPFriendsListContentView& list = *_menus.front().friends;
    a.server->Authenticator().AuthenticateWith(std::make_unique<testing::SignedInAuthentication>("Ada"), {}, {});
    EXPECT_TRUE(Active(list, "LoggedInGroup"));
    EXPECT_FALSE(Active(list, "LoginGroup"));
    ASSERT_TRUE(PumpUntil([&a] { return !a.listEvents.empty(); }));
    EXPECT_EQ(a.listEvents.back(), nullptr);
    EXPECT_EQ(Child(list, "MiddleText").GetComponent<engine::Text>()->GetText(), Translated("BWP_ERROR"));
}

TEST_F(FriendsViewsTest, PlayersBefriendByCodeAndGiveAGiftThroughTheRows) {
    // A short cooldown, so the clock need not jump a day.
    _backend->SetGiftCooldownMillis(CooldownSeconds * 1000);
    Player& a = StartPlayer("a");
    Player& b = StartPlayer("b");
    const std::string codeOfB = FriendCodeOf("b");

    // A's find-friends tab: the own code, then B's code typed; the button rests while empty and
    // while the request awaits its answer, and the field keeps the code.
    Menu& atA = OpenMenu(a, BWPMenuTab::FriendSuggestions);
    BWPFriendSuggestionsContentView& find = *atA.suggestions;
    EXPECT_TRUE(Active(find, "LoggedInGroup"));
    EXPECT_FALSE(Active(find, "LoginGroup"));
    // The backend tells A's code after the tab first showed: the text reads it again a second later.
    const std::string codeOfA = FriendCodeOf("a");
    Advance(1);
    EXPECT_NE(Child(find, "FriendCode").GetComponent<engine::Text>()->GetText().find(codeOfA), std::string::npos);
    auto& field = *Child(find, "InviteCodeField").GetComponent<engine::InputField>();
    auto& invite = *Child(find, "InviteButton").GetComponent<InteractableButton>();
    EXPECT_FALSE(invite.IsInteractable());
    field.SetText("nosuchcode");
    find.OnInviteCodeInputChanged(field.GetText());
    ASSERT_TRUE(invite.IsInteractable());
    find.OnSendRequestClicked();
    EXPECT_FALSE(invite.IsInteractable());
    ASSERT_TRUE(PumpUntil([&] { return !find.IsWaiting(); }));
    EXPECT_EQ(Popups(atA), std::vector<std::string>{"friend_invite_code_error"});
    EXPECT_EQ(field.GetText(), "nosuchcode");
    field.SetText(codeOfB);
    find.OnInviteCodeInputChanged(field.GetText());
    find.OnSendRequestClicked();
    ASSERT_TRUE(PumpUntil([&] { return !find.IsWaiting() && b.friends->HasFriendRequest(); }));
    EXPECT_EQ(Popups(atA), (std::vector<std::string>{"friend_invite_code_error", "friend_request_sent_success"}));
    EXPECT_TRUE(invite.IsInteractable());

    // B's friend list: A's request with accept and decline only; cancelling the decline sends nothing.
    Menu& atB = OpenMenu(b, BWPMenuTab::Friends);
    // The grid may move an entry to another of its row objects as it lays out: the row is looked up
    // each time.
    const auto rowAtB = [&atB]() -> FriendItemView& {
        FriendItemView* row = OnlyRow(*atB.friends);
        if (row == nullptr) throw std::runtime_error("not one row");
        return *row;
    };
    ASSERT_TRUE(PumpUntil([&] { return OnlyRow(*atB.friends) != nullptr; }));
    EXPECT_EQ(rowAtB().ShownFriend()->FriendStatus(), Status::Received);
    EXPECT_TRUE(Usable(rowAtB(), "AcceptButton"));
    EXPECT_TRUE(Usable(rowAtB(), "DeclineButton"));
    for (const char* absent : {"RequestButton", "GiftButton", "VisitButton", "GiftBanner"})
        EXPECT_FALSE(Active(rowAtB(), absent)) << absent;
    Press(rowAtB(), "DeclineButton");
    ASSERT_EQ(Popups(atB), std::vector<std::string>{"friend_decline_confirm"});
    Harness().Step(10);
    EXPECT_EQ(_backend->RequestCount("FriendsDeclineFriendRequest"), 0);

    // B accepts: the sent popup says so; the row now offers a gift and a visit.
    Press(rowAtB(), "AcceptButton");
    EXPECT_FALSE(Usable(rowAtB(), "AcceptButton"));
    ASSERT_TRUE(PumpUntil([&] { return rowAtB().ShownFriend()->FriendStatus() == Status::Accepted && !rowAtB().IsWaiting(); }));
    EXPECT_EQ(Popups(atB).back(), "friend_request_sent_success");
    EXPECT_FALSE(Active(rowAtB(), "AcceptButton"));
    EXPECT_TRUE(Usable(rowAtB(), "GiftButton"));
    EXPECT_EQ(Label(rowAtB(), "GiftButton"), Translated("bwpmenu.sendgift"));

    // B sends a gift: the button rests, then counts the cooldown down, and offers the next gift
    // once the cooldown has passed.
    Press(rowAtB(), "GiftButton");
    EXPECT_TRUE(rowAtB().IsWaiting());
    EXPECT_FALSE(Usable(rowAtB(), "GiftButton"));
    ASSERT_TRUE(PumpUntil([&] { return !rowAtB().IsWaiting() && a.friends->HasPendingGift(); }));
    EXPECT_TRUE(rowAtB().CountdownRunning());
    EXPECT_FALSE(Usable(rowAtB(), "GiftButton"));
    const std::string countdown = Label(rowAtB(), "GiftButton");
    EXPECT_NE(countdown, Translated("bwpmenu.sendgift"));
    Advance(1);
    EXPECT_NE(Label(rowAtB(), "GiftButton"), countdown);
    Advance(CooldownSeconds);
    EXPECT_FALSE(rowAtB().CountdownRunning());
    EXPECT_TRUE(Usable(rowAtB(), "GiftButton"));
    EXPECT_EQ(Label(rowAtB(), "GiftButton"), Translated("bwpmenu.sendgift"));

    // The visit goes to the visitor with A's user id, and the menu closes for it.
    Press(rowAtB(), "VisitButton");
    EXPECT_EQ(_visitor.visited, std::vector<std::string>{a.Authentication().UserId()});
    EXPECT_TRUE(atB.popups->OpenedPopupRequests().empty());

    // A's friend list: B with the waiting gift, the banner and the whole row to tap; received once.
    Menu& listAtA = OpenMenu(a, BWPMenuTab::Friends);
    ASSERT_TRUE(PumpUntil([&] {
        const FriendItemView* row = OnlyRow(*listAtA.friends);
        return row != nullptr && row->ShownFriend()->CanReceiveGift();
    }));
    const auto rowAtA = [&listAtA]() -> FriendItemView& {
        FriendItemView* row = OnlyRow(*listAtA.friends);
        if (row == nullptr) throw std::runtime_error("not one row");
        return *row;
    };
    EXPECT_TRUE(Active(rowAtA(), "GiftBanner"));
    EXPECT_EQ(Label(rowAtA(), "GiftButton"), Translated("receive_gift"));
    EXPECT_TRUE(rowAtA().GetGameObject().GetComponent<InteractableButton>()->IsInteractable());
    const Decimal gold = State().Balance().GetValue("Gold");
    rowAtA().OnFrameClicked();
    rowAtA().OnFrameClicked();
    Press(rowAtA(), "GiftButton");
    ASSERT_TRUE(PumpUntil([&] { return !rowAtA().IsWaiting(); }));
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold + Decimal(5));
    EXPECT_FALSE(Active(rowAtA(), "GiftBanner"));
    EXPECT_EQ(_backend->RequestCount("FriendsReceiveGift"), 1);
}

}  // namespace
}  // namespace kor
