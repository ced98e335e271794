// The social menu's tab row and tab switching, with stand-in tab views: the row holds the tabs that
// have a view, in the tabs' order and never the gift-code tab; the first opening shows the sign-in
// tab; a request's tab becomes the one opened last; a tap on a tab reports it and renames the screen;
// closing closes every view. The questions tab opens the forum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/testing/Harness.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "online/BWPMenuPopupRequest.h"
#include "online/social/BWPFaqContentView.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/screens/ScreenView.h"

namespace kor {
namespace {

// A tab that counts what the menu asks of it.
class StandInTab final : public BWPMenuContentView {
public:
    BWPMenuTab Tab() const override { return _tab; }
    ILocalizedStringPtr HeaderText() const override { return Localization::Literal(std::string(BWPMenuPopup::TabName(_tab))); }
    void Initialize(BWPMenuPopup& popup, Model* model) override {
        BWPMenuContentView::Initialize(popup, model);
        ++initialized;
    }
    void Deinitialize() override { ++deinitialized; }
    void Open() override { ++opened; }
    void Close() override { ++closed; }

    static StandInTab& Create(engine::GameObject& parent, BWPMenuTab tab) {
        auto& view = engine::GameObject::Create(std::string(BWPMenuPopup::TabName(tab)), parent.GetTransform())
                         .AddComponent<StandInTab>();
        view._tab = tab;
        return view;
    }

    int initialized = 0;
    int deinitialized = 0;
    int opened = 0;
    int closed = 0;

private:
    BWPMenuTab _tab = BWPMenuTab::Login;
};

class BWPMenuPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        _canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &_canvas->AddComponent<PopupManagerView>();
        _menu = &BWPMenuPopup::Create(*_canvas);
        // Handed in out of order: the row sorts them.
        for (BWPMenuTab tab : {BWPMenuTab::Friends, BWPMenuTab::Login, BWPMenuTab::Gifts, BWPMenuTab::OtherGames})
            _tabs.push_back(&StandInTab::Create(_menu->ContentArea(), tab));
        for (StandInTab* tab : _tabs) _menu->AddContentView(*tab);
        _menu->AddContentView(BWPFaqContentView::Create(_menu->ContentArea()));
        _view->AddPopup(*_menu);
        _view->Initialize(_popups, nullptr);
        Analytics::ClearRecordedEvents();
    }
    void TearDown() override {
        engine::Object::Destroy(_canvas);
        _harness.Step();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }
    StandInTab& Tab(BWPMenuTab tab) {
        for (StandInTab* view : _tabs)
            if (view->Tab() == tab) return *view;
        throw std::runtime_error("no tab");
    }
    void Open(std::optional<BWPMenuTab> tab = std::nullopt) {
        _request = std::make_shared<BWPMenuPopupRequest>(tab);
        _popups.RequestPopup(_request);
        _harness.Step(2);
    }
    void Close() {
        _popups.ClosePopup(_request, true);
        _harness.Step(2);
    }
    // The tabs whose view shows now.
    std::vector<BWPMenuTab> Shown() const {
        std::vector<BWPMenuTab> shown;
        for (const StandInTab* view : _tabs)
            if (view->GetGameObject().ActiveSelf()) shown.push_back(view->Tab());
        return shown;
    }

    engine::testing::Harness _harness;
    PopupManager _popups;
    engine::GameObject* _canvas = nullptr;
    PopupManagerView* _view = nullptr;
    BWPMenuPopup* _menu = nullptr;
    std::vector<StandInTab*> _tabs;
    std::shared_ptr<BWPMenuPopupRequest> _request;
};

TEST_F(BWPMenuPopupTest, TheRowHoldsTheBuiltTabsInOrderButNeverTheGiftCodes) {
    EXPECT_EQ(_menu->TabRow(), (std::vector<BWPMenuTab>{BWPMenuTab::OtherGames, BWPMenuTab::Faq, BWPMenuTab::Login,
                                                         BWPMenuTab::Friends}));
    // The gift-code tab has its view, initialised with the others, but no visible tab.
    ASSERT_NE(_menu->ContentView(BWPMenuTab::Gifts), nullptr);
    for (StandInTab* tab : _tabs) EXPECT_EQ(tab->initialized, 1);
    EXPECT_EQ(_menu->ContentView(BWPMenuTab::NewsLetter), nullptr);
    // A second view of a tab is refused.
    _menu->AddContentView(StandInTab::Create(_menu->ContentArea(), BWPMenuTab::Login));
    EXPECT_EQ(_menu->ContentView(BWPMenuTab::Login), &Tab(BWPMenuTab::Login));
    EXPECT_EQ(_menu->TabRow().size(), 4u);
}

TEST_F(BWPMenuPopupTest, OpeningShowsTheRequestedOrTheLastTabAndTheScreenNamesIt) {
    // The first opening without a tab: the sign-in tab, its header, its screen name.
    Open();
    EXPECT_EQ(Shown(), (std::vector<BWPMenuTab>{BWPMenuTab::Login}));
    EXPECT_EQ(_menu->Header()->LocalizedString()->Translate(), "Login");
    EXPECT_EQ(_menu->AnalyticsScreenName(), "bwp_Login");
    EXPECT_EQ(ScreenView::CurrentScreenView(), std::optional<std::string>("bwp_Login"));
    Close();
    EXPECT_TRUE(Shown().empty());

    // A request for the other games shows it and makes it the last tab; the next opening without a
    // tab comes back to it.
    Open(BWPMenuTab::OtherGames);
    EXPECT_EQ(Shown(), (std::vector<BWPMenuTab>{BWPMenuTab::OtherGames}));
    EXPECT_EQ(_menu->LastOpenedTab(), BWPMenuTab::OtherGames);
    Close();
    Open();
    EXPECT_EQ(Shown(), (std::vector<BWPMenuTab>{BWPMenuTab::OtherGames}));
    // Opening is no tap: nothing reported.
    for (const auto& event : Analytics::RecordedEvents()) EXPECT_NE(event.EventName, "bwp_tab_clicked");
}

TEST_F(BWPMenuPopupTest, ATapOnATabSwitchesTheViewReportsItAndRenamesTheScreen) {
    Open();
    const int loginClosed = Tab(BWPMenuTab::Login).closed;
    _menu->SelectTab(BWPMenuTab::Friends);
    EXPECT_EQ(Shown(), (std::vector<BWPMenuTab>{BWPMenuTab::Friends}));
    EXPECT_EQ(Tab(BWPMenuTab::Friends).opened, 1);
    EXPECT_EQ(Tab(BWPMenuTab::Login).closed, loginClosed + 1);
    EXPECT_EQ(_menu->Header()->LocalizedString()->Translate(), "Friends");
    ASSERT_FALSE(Analytics::RecordedEvents().empty());
    EXPECT_EQ(Analytics::RecordedEvents().back().EventName, "bwp_tab_clicked");
    EXPECT_EQ(ScreenView::CurrentScreenView(), std::optional<std::string>("bwp_Friends"));

    // Closing closes every view (a view not chosen is closed without an open before).
    const int friendsClosed = Tab(BWPMenuTab::Friends).closed;
    Close();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Tab(BWPMenuTab::Friends).closed, friendsClosed + 1);
}

TEST_F(BWPMenuPopupTest, TheQuestionsTabOpensTheForum) {
    Open(BWPMenuTab::Faq);
    auto& platform = dynamic_cast<engine::RecordingPlatformServices&>(engine::PlatformServices::Current());
    platform.Clear();
    dynamic_cast<BWPFaqContentView*>(_menu->ContentView(BWPMenuTab::Faq))->OnForumClicked();
    ASSERT_EQ(platform.OpenedURLs().size(), 1u);
    EXPECT_TRUE(platform.OpenedURLs()[0].ends_with("kor5-forum"));
}

}  // namespace
}  // namespace kor
