// The tutorial hub on the harness with small test tutorials and views: which view a started tutorial
// gets, when the quit button shows, and a tutorial its view finishes while setting itself up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/TutorialTestSupport.h"
#include "quests/tutorial/views/TutorialManagerView.h"
#include "quests/tutorial/views/TutorialView.h"

namespace kor::testing {
namespace {

// Checks how the tutorial hub follows a real TutorialManager, using views that count their shows.
// A start announced by the manager makes the hub initialise the view registered for that type,
// which calls the view's Show; a stop takes the view down again, and the quit button is decided
// along the way. Popups are not tapped on screen: the fixture collects the opened requests and the
// tests run their button handlers. The hub listens to the manager, so it has to be moved to
// another manager or destroyed before its current one goes.
class TestTutorialView final : public TutorialView {
public:
    int Shows = 0;
    bool FinishOnShow = false;

protected:
    void Show() override {
        ++Shows;
        // Ends the tutorial while the hub is still handling its start, so stop and finish arrive
        // nested inside that call.
        if (FinishOnShow) GetTutorial()->Finish();
    }
};

// Leaves the hub without a manager after SetUp. Each test calls Initialize itself, which lets it
// start a tutorial before or after the hub begins to listen.
class TutorialManagerViewTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        manager = NewManager();
        quitButton = &engine::GameObject::Create("QuitButton");
        hub = &engine::GameObject::Create("Tutorials").AddComponent<TutorialManagerView>();
        hub->SetParts(nullptr, nullptr, nullptr, quitButton);
        // Types run from 1 to 6 in the order of InitialRows, so views[i] serves row i, whose type
        // is i + 1. The tests index both with the same number.
        for (int type = 1; type <= 6; ++type) {
            views.push_back(&engine::GameObject::Create("View").AddComponent<TestTutorialView>());
            hub->SetView(static_cast<TutorialType>(type), views.back());
        }
        // The hub gets a question, not a value: it reads the field when it asks, so a test can
        // change the answer between cases.
        hub->SetQuitButtonBlockedByPopup([this] { return blockingPopup; });
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) { requests.push_back(request); };
    }
    void TearDown() override {
        // The hub and the views go before the manager they listen to.
        engine::Object::Destroy(hub->GetGameObject());
        for (auto* view : views) engine::Object::Destroy(view->GetGameObject());
        // Runs a frame between the destroy calls and the reset, so the destroyed objects are dealt
        // with while the manager still exists.
        Harness().Step();
        manager.reset();
        GameStatsTest::TearDown();
    }
    // A fresh save's manager with every tutorial waiting.
    std::unique_ptr<TutorialManager> NewManager() {
        StorageController::GameRoot().Remove("TutorialManager");
        TutorialManager::Collaborators c;
        c.gameState = &State();
        c.gameStats = &Stats();
        c.popupManager = &Popups();
        return std::make_unique<TutorialManager>(StorageController::GameRoot().GetStorageDict("TutorialManager"), c,
                                                 TestTable(InitialRows(), [](TestTutorial& t) { t.Ready = false; }));
    }
    // Makes one more row ready and asks for a start. Earlier rows that are still waiting are
    // passed over, so they need not be completed first.
    void Start(std::size_t row) {
        Nth(*manager, row).Ready = true;
        manager->TryStartTutorial();
    }

    std::unique_ptr<TutorialManager> manager;
    engine::GameObject* quitButton = nullptr;
    TutorialManagerView* hub = nullptr;
    std::vector<TestTutorialView*> views;
    bool blockingPopup = false;
    std::vector<PopupRequestPtr> requests;
};

TEST_F(TutorialManagerViewTest, TheQuitButtonShowsForQuittableTutorialsWithNothingInTheWay) {
    struct Case {
        const char* name;
        std::size_t row;
        bool blockingPopup;
        bool shown;
    };
    const Case cases[] = {
        {"an initial tutorial", 2, false, true},
        {"an initial tutorial under the build confirmation", 2, true, false},
        {"a world-map tutorial", 5, false, false},
    };
    for (const Case& c : cases) {
        // The hub moves to the next case's manager before the last one goes.
        auto next = NewManager();
        // Set before the tutorial starts, because that is when the hub decides about the button.
        blockingPopup = c.blockingPopup;
        hub->Initialize(*next, &Popups(), nullptr, nullptr, nullptr);
        manager = std::move(next);
        for (std::size_t i = 0; i < c.row; ++i) Nth(*manager, i).SetIsCompleted(true);
        Start(c.row);
        // The view is expected in each case, including those without a button: a blocking popup or
        // a tutorial that cannot be quit affects the button alone.
        EXPECT_TRUE(views[c.row]->IsInitialized()) << c.name;
        EXPECT_EQ(hub->IsQuitButtonShown(), c.shown) << c.name;
        Nth(*manager, c.row).Stop();
        EXPECT_FALSE(views[c.row]->IsInitialized()) << c.name;
        EXPECT_FALSE(hub->IsQuitButtonShown()) << c.name;
    }
}

TEST_F(TutorialManagerViewTest, TheQuitConfirmationHidesTheButtonAndCancellingBringsItBack) {
    hub->Initialize(*manager, &Popups(), nullptr, nullptr, nullptr);
    Start(0);
    ASSERT_TRUE(hub->IsQuitButtonShown());
    hub->OnQuitTutorialClicked();
    EXPECT_FALSE(hub->IsQuitButtonShown());
    ASSERT_EQ(requests.size(), 1u);
    auto* confirm = dynamic_cast<GenericPopupRequest*>(requests[0].get());
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->RedButton().has_value());
    // The first call fetches the handler and the second runs it, as a tap on the cancelling button
    // would.
    confirm->RedButton()->OnClick()();
    EXPECT_TRUE(hub->IsQuitButtonShown());
    EXPECT_FALSE(Nth(*manager, 0).IsCompleted());

    // Accepted: the initial tutorials end, their view goes, and the button with it.
    hub->OnQuitTutorialClicked();
    ASSERT_EQ(requests.size(), 2u);
    // The cast to a reference throws if the request has another type, so it needs no null check.
    dynamic_cast<GenericPopupRequest&>(*requests[1]).GreenButton()->OnClick()();
    EXPECT_TRUE(manager->InitialTutorialFinished());
    EXPECT_FALSE(views[0]->IsInitialized());
    // The quit completes rows 0 to 4 and row 5 is not ready, so no successor starts that could
    // bring a button back.
    EXPECT_FALSE(hub->IsQuitButtonShown());
}

TEST_F(TutorialManagerViewTest, ATutorialItsViewFinishesWhileSettingUpLeavesNothingBehind) {
    hub->Initialize(*manager, &Popups(), nullptr, nullptr, nullptr);
    // Subscribed after the hub, yet it must still hear the start before the stop and finish that
    // the view causes during that start.
    TutorialEventRecorder later(*manager);
    views[0]->FinishOnShow = true;
    Start(0);
    EXPECT_EQ(views[0]->Shows, 1);
    EXPECT_FALSE(views[0]->IsInitialized());
    EXPECT_FALSE(hub->IsQuitButtonShown());
    EXPECT_TRUE(Nth(*manager, 0).IsCompleted());
    EXPECT_EQ(later.Heard, (std::vector<std::string>{"started 1", "stopped 1", "finished 1"}));
}

TEST_F(TutorialManagerViewTest, ATutorialActiveBeforeTheSceneGetsItsViewAtOnce) {
    // Started before the hub listens, so the announcement is missed and Initialize has to pick up
    // the active tutorial by itself.
    Start(1);
    hub->Initialize(*manager, &Popups(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(views[1]->IsInitialized());
    EXPECT_EQ(views[1]->Shows, 1);
    EXPECT_TRUE(hub->IsQuitButtonShown());
    // Deinitialising twice, or a view never initialised, does nothing.
    views[1]->Deinitialize();
    views[1]->Deinitialize();
    views[3]->Deinitialize();
    EXPECT_FALSE(views[1]->IsInitialized());
}

}  // namespace
}  // namespace kor::testing
