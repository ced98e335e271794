// The leaderboards popup against the backend server on loopback: its content states (signed out:
// the no-connection notice while social sign-in is allowed, else the login prompt; signed in or with
// a cached list: the list after its loading text, or the error text), the footer, a cheater left
// out of a list by the server seeing an own row where the score puts it, in the own style, and the
// visit buttons of the rows of other players whose islands the server holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "online/LeaderboardsPopupRequest.h"
#include "online/visiting/IIslandVisitor.h"
#include "online/leaderboards/LeaderboardsPopup.h"
#include "online/leaderboards/LeaderboardsTestSupport.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor::testing {
namespace {

using Content = LeaderboardsPopup::Content;

class RecordingVisitor final : public IIslandVisitor {
public:
    void Visit(const std::string& userId) override { visited.push_back(userId); }
    std::vector<std::string> visited;
};

class LeaderboardsPopupTest : public LeaderboardsTest {
protected:
    void TearDown() override {
        if (_canvas != nullptr) engine::Object::Destroy(_canvas);
        Harness().Step();
        LeaderboardsTest::TearDown();
    }
    // The popup over the current backend and a new manager.
    LeaderboardsPopup& MakePopup() {
        BuildManager();
        _canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = _canvas->AddComponent<PopupManagerView>();
        _popup = &LeaderboardsPopup::Create(*_canvas);
        _popup->SetServices({_settings.get(), _server.get(), _manager.get(), &State(), &Stats(), &_likes,
                             _withVisitor ? &_visitor : nullptr});
        view.AddPopup(*_popup);
        view.Initialize(Popups(), nullptr);
        return *_popup;
    }
    void Open() {
        _request = std::make_shared<LeaderboardsPopupRequest>();
        Popups().RequestPopup(_request);
        Harness().Step(2);
    }
    bool WaitForTheList() {
        return PumpUntil([this] { return _popup->InfoKey() != "loading"; });
    }

    // The row's visit button object is active.
    static bool VisitButtonActive(const LeaderboardItem& row) {
        const engine::Transform* button = row.GetGameObject().GetTransform().Find("VisitButton");
        return button != nullptr && button->GetGameObject().ActiveSelf();
    }
    const LeaderboardItem* RowOf(const std::string& userId) const {
        for (const LeaderboardItem* row : _popup->ShownRows())
            if (row->Entry().UserId == userId) return row;
        return nullptr;
    }

    RecordingVisitor _visitor;
    bool _withVisitor = true;
    engine::GameObject* _canvas = nullptr;
    LeaderboardsPopup* _popup = nullptr;
    std::shared_ptr<LeaderboardsPopupRequest> _request;
};

TEST_F(LeaderboardsPopupTest, SignedOutWithNothingCachedShowsTheNoConnectionNoticeOrTheLoginPrompt) {
    const struct {
        bool signInAllowed;
        Content content;
    } cases[] = {{true, Content::NoConnection}, {false, Content::Login}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signInAllowed);
        if (_canvas != nullptr) engine::Object::Destroy(_canvas);
        Harness().Step();
        _settings->ToggleSocialAuthenticationAllowed(c.signInAllowed);
        SignIn("device-a", false);
        MakePopup();
        Open();
        EXPECT_EQ(_popup->CurrentContent(), c.content);
        EXPECT_EQ(Requests("GetGlobalLeaderboardTop"), 0);
        EXPECT_EQ(_popup->InfoKey(), "");
        Popups().ClosePopup(_request, true);
        Harness().Step(2);
    }
}

TEST_F(LeaderboardsPopupTest, SignedInTheListShowsAfterItsLoadingTextAndAFailureShowsTheError) {
    PostOtherPlayer("device-b", 900);
    SignIn("device-a");
    MakePopup();
    Open();
    EXPECT_EQ(_popup->CurrentContent(), Content::Leaderboards);
    EXPECT_EQ(_popup->InfoKey(), "loading");
    ASSERT_TRUE(WaitForTheList());
    EXPECT_EQ(_popup->InfoKey(), "");
    ASSERT_TRUE(_popup->CurrentLeaderboard().has_value());
    const auto rows = _popup->ShownRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Entry().Score, 900);
    EXPECT_FALSE(rows[0]->IsUser());
    // A device sign-in is no social one: the footer's sign-in button stands; the player is listed.
    EXPECT_TRUE(_popup->FooterButtonShown());
    EXPECT_FALSE(_popup->FooterTextShown());

    // The around list fails: its error text in place of the list.
    _backend->InjectErrors("GetGlobalLeaderboardAroundUser", {{"error", "injected"}}, 1);
    Popups().ClosePopup(_request, true);
    Harness().Step(2);
    _request = std::make_shared<LeaderboardsPopupRequest>(std::nullopt, LeaderboardPositionTab::Around);
    Popups().RequestPopup(_request);
    Harness().Step(2);
    ASSERT_TRUE(WaitForTheList());
    EXPECT_EQ(_popup->CurrentType(), LeaderboardType::GlobalAround);
    EXPECT_EQ(_popup->InfoKey(), "BWP_ERROR");
}

TEST_F(LeaderboardsPopupTest, SignedOutACachedListStillShows) {
    SignIn("device-a");
    BuildManager().GetLeaderboard(LeaderboardType::GlobalTop);
    ASSERT_TRUE(PumpUntil([this] { return _changed[LeaderboardType::GlobalTop] == 1; }));
    _manager->Serialize();
    SignIn("device-a", false);
    MakePopup();
    Open();
    EXPECT_EQ(_popup->CurrentContent(), Content::Leaderboards);
    ASSERT_TRUE(WaitForTheList());
    EXPECT_EQ(_popup->InfoKey(), "");
    EXPECT_TRUE(_popup->CurrentLeaderboard().has_value());
}

TEST_F(LeaderboardsPopupTest, ACheaterLeftOutOfAListSeesAnOwnRowWhereTheScorePutsItWithoutAVisitButton) {
    PostOtherPlayer("device-b", 900);
    PostOtherPlayer("device-c", 0);
    // The player, marked as a cheater, signs in again: the backend says so and lists them nowhere.
    SignIn("device-a");
    const std::string playerId = _server->Authenticator().CurrentAuthentication().PlayerId();
    ASSERT_TRUE(_backend->SetCheater(playerId, true));
    SignIn("device-a");
    ASSERT_TRUE(_server->Authenticator().CurrentAuthentication().IsCheater());
    MakePopup();
    Open();
    ASSERT_TRUE(WaitForTheList());
    const auto rows = _popup->ShownRows();
    std::vector<const LeaderboardItem*> own;
    for (const LeaderboardItem* row : rows)
        if (row->IsUser()) own.push_back(row);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->Entry().UserId, UserId());
    EXPECT_FALSE(own[0]->Entry().CanVisit());
    // Its place: after every score at least as high as the player's own.
    const std::int32_t score = Stats().GetIslandScore();
    std::size_t expected = 0;
    for (const LeaderboardItem* row : rows)
        if (!row->IsUser() && row->Entry().Score >= score) ++expected;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[expected], own[0]);
    EXPECT_EQ(own[0]->Entry().Rank, static_cast<std::int32_t>(expected));
    EXPECT_FALSE(_popup->FooterTextShown());
}

TEST_F(LeaderboardsPopupTest, OtherPlayersWithIslandsToVisitHaveAVisitButtonThatVisitsThemAndClosesThePopup) {
    // B's islands are on the server, C's are not; the player's own are there too.
    const std::string b = PostOtherPlayer("device-b", 900);
    const std::string c = PostOtherPlayer("device-c", 800);
    ASSERT_TRUE(_backend->SetIslandsFile(b, "islands of B"));
    SignIn("device-a");
    ASSERT_TRUE(_backend->SetIslandsFile(UserId(), "islands of A"));
    const struct {
        bool withVisitor;
        bool bShown;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.withVisitor);
        if (_canvas != nullptr) engine::Object::Destroy(_canvas);
        Harness().Step();
        _withVisitor = k.withVisitor;
        _visitor.visited.clear();
        MakePopup();
        Open();
        ASSERT_TRUE(WaitForTheList());
        const LeaderboardItem* rowB = RowOf(b);
        const LeaderboardItem* rowC = RowOf(c);
        const LeaderboardItem* own = RowOf(UserId());
        ASSERT_TRUE(rowB != nullptr && rowC != nullptr && own != nullptr);
        EXPECT_EQ(rowB->VisitButtonShown(), k.bShown);
        EXPECT_EQ(VisitButtonActive(*rowB), k.bShown);
        EXPECT_FALSE(VisitButtonActive(*rowC)) << "no islands of C to visit";
        // The server lets the player's own islands be visited; their row offers no visit all the same.
        EXPECT_TRUE(own->Entry().CanVisitFlag());
        EXPECT_TRUE(own->IsUser());
        EXPECT_FALSE(VisitButtonActive(*own));
        // A tap on a row without the button asks for nothing.
        const_cast<LeaderboardItem*>(rowC)->OnVisitButtonClicked();
        const_cast<LeaderboardItem*>(own)->OnVisitButtonClicked();
        EXPECT_TRUE(_visitor.visited.empty());
        if (!k.withVisitor) {
            Popups().ClosePopup(_request, true);
            Harness().Step(2);
            continue;
        }
        // B's button, as the player taps it: B's visit, and the popup closes (animated) for it.
        rowB->GetGameObject().GetTransform().Find("VisitButton")->GetGameObject().GetComponent<InteractableButton>()->OnClick().Invoke();
        EXPECT_EQ(_visitor.visited, std::vector<std::string>{b});
        EXPECT_TRUE(_popup->IsOpen()) << "it closes with its animation";
        Harness().Step(60);
        EXPECT_FALSE(_popup->IsOpen());
        EXPECT_TRUE(Popups().OpenedPopupRequests().empty());
    }
}

}  // namespace
}  // namespace kor::testing
