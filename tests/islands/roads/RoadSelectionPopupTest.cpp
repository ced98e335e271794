// The road bar: opening starts editing with roads, the kind buttons switch kinds, confirm applies,
// cancel asks first when there are changes, and any other close ends editing.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "islands/roads/RoadSelectionPopup.h"
#include "islands/roads/RoadSelectionPopupRequest.h"
#include "islands/roads/RoadsTestSupport.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor {
namespace {

using testing::RoadsFixture;

// Drives the road bar as the game does: a request goes to a PopupManager, its view opens the
// popup, and the tests call the popup's click handlers directly. The bar edits the fixture's own
// builder, so each outcome is read from that builder and its grid. Opening and closing are given
// harness steps before they are checked, while changes to the roads are visible without one.
class RoadSelectionPopupTest : public ::testing::Test {
protected:
    // Both popups are on the view before it is initialized with the manager. The override ties the
    // bar to the builder that the tests inspect.
    void SetUp() override {
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        view = &canvas.AddComponent<PopupManagerView>();
        popup = &RoadSelectionPopup::Create(canvas);
        popup->SetRoadBuilderOverride(&builder);
        view->AddPopup(*popup);
        // The question asked before throwing changes away.
        engine::GameObject& question = loader_scene::CreateElement("GenericPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        auto& generic = question.AddComponent<GenericPopup>();
        generic.SetView(&loader_scene::CreateElement("View", question, {0, 0}, {1, 1}).GetGameObject());
        view->AddPopup(generic);
        view->Initialize(manager, nullptr);
    }
    // Each call makes a new request and replaces the stored one, so after a second opening the
    // field refers to the newer popup request. A failed assertion here leaves only this helper,
    // not the calling test.
    void Open() {
        request = std::make_shared<RoadSelectionPopupRequest>();
        manager.RequestPopup(request);
        harness.Step();
        ASSERT_TRUE(popup->IsOpen());
    }
    // Finds the button by its object name; null when there is no such object. The tests compare
    // sprites by address.
    const engine::Sprite* ButtonSprite(const char* name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        return button != nullptr ? button->GetComponent<engine::Image>()->GetSprite() : nullptr;
    }
    // The first generic request among the open ones, or null when no question is up. The shared
    // pointer keeps the request usable after its popup has closed.
    std::shared_ptr<GenericPopupRequest> Question() const {
        for (const PopupRequestPtr& open : manager.OpenedPopupRequests())
            if (auto question = std::dynamic_pointer_cast<GenericPopupRequest>(open)) return question;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse: the grid needs the fixture, the
    // builder needs the grid, and the manager outlives them all.
    PopupManager manager;
    engine::testing::Harness harness;
    RoadsFixture fixture;
    IsometricGrid& grid = fixture.MakeGrid();
    RoadBuilder& builder = fixture.MakeBuilder(grid);
    PopupManagerView* view = nullptr;
    RoadSelectionPopup* popup = nullptr;
    PopupRequestPtr request;
};

TEST_F(RoadSelectionPopupTest, OpeningStartsRoadsAndTheButtonsSwitchKinds) {
    EXPECT_EQ(request, nullptr);
    Open();
    EXPECT_TRUE(builder.IsBuildingRoad());
    EXPECT_EQ(builder.CurrentRoadType(), RoadType::Road);
    // Roads are the kind chosen on opening, so this button now shows the chosen look. The sprite
    // serves as the yardstick for the other buttons below.
    const engine::Sprite* chosen = ButtonSprite("RoadButton");
    EXPECT_NE(chosen, ButtonSprite("WalkwayButton"));
    popup->OnRiverClicked();
    EXPECT_EQ(builder.CurrentRoadType(), RoadType::River);
    EXPECT_EQ(ButtonSprite("RiverButton"), chosen);
    EXPECT_NE(ButtonSprite("RoadButton"), chosen);
    popup->OnDemolishClicked();
    // None stands for demolition here, so the kind alone does not tell whether editing has ended;
    // IsBuildingRoad does.
    EXPECT_EQ(builder.CurrentRoadType(), RoadType::None);
    EXPECT_TRUE(builder.IsBuildingRoad());
    EXPECT_EQ(ButtonSprite("DemolishButton"), chosen);
}

TEST_F(RoadSelectionPopupTest, ConfirmAppliesAndCloses) {
    Open();
    builder.PlaceRoad({4, 4});
    popup->OnConfirmRoadBuildClicked();
    harness.Step(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_NE(dynamic_cast<Road*>(grid.GetTileAt({4, 4})), nullptr);
}

TEST_F(RoadSelectionPopupTest, CancelAsksOnlyWhenThereAreChangesAndTheRedAnswerKeepsThem) {
    Open();
    popup->OnCancelRoadBuildClicked();  // nothing to lose: closes at once
    harness.Step(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Question(), nullptr);

    Open();
    builder.PlaceRoad({4, 4});
    popup->OnCancelRoadBuildClicked();
    // Read without a harness step: the request is already listed as open when the cancel handler
    // returns.
    std::shared_ptr<GenericPopupRequest> question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->AnalyticsScreenName(), "road_building_confirm");
    // Both buttons must be present before their actions can be read.
    ASSERT_TRUE(question->RedButton() && question->GreenButton());
    EXPECT_FALSE(question->RedButton()->OnClick());
    EXPECT_TRUE(builder.HasChanges());  // the red answer has no action
    // The first call fetches the stored action and the second runs it, which drops the preview,
    // ends editing and closes the bar.
    question->GreenButton()->OnClick()();
    harness.Step(30);
    EXPECT_FALSE(builder.HasChanges());
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(RoadSelectionPopupTest, AnyOtherCloseEndsEditingAndKeepsThePreviews) {
    Open();
    builder.PlaceRoad({4, 4});
    // Closes through the manager, past both the confirm and the cancel handlers, so no question is
    // asked and nothing is applied.
    manager.ClosePopup(request, true);
    harness.Step(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_NE(builder.PreviewAt({4, 4}), nullptr);
    // The next confirm applies them.
    Open();
    popup->OnConfirmRoadBuildClicked();
    // Checked with no step after the click: confirming lays the waiting preview at once, and only
    // the closing needs time.
    EXPECT_NE(dynamic_cast<Road*>(grid.GetTileAt({4, 4})), nullptr);
}

// Stands for a world-map island: counts the requests to close its overlays.
struct OverlayListener {
    int heard = 0;
    const void* sender = nullptr;
    void On(const OrlimShouldCloseEvent& event) {
        ++heard;
        sender = event.Sender;
    }
    // Builds a new callback on each call, bound to the same object and method, so the one passed
    // to Unsubscribe matches the one subscribed.
    Callback<void(const OrlimShouldCloseEvent&)> Handler() { return Callback<void(const OrlimShouldCloseEvent&)>::Bind(this, &OverlayListener::On); }
};

TEST_F(RoadSelectionPopupTest, OpeningClosesTheWorldMapOverlaysAndTheWorldMapsRequestClosesTheBar) {
    OverlayListener listener;
    GameEvents::Subscribe<OrlimShouldCloseEvent>(listener.Handler());
    Open();
    EXPECT_EQ(listener.heard, 1);
    // The bar names itself as sender, which lets it tell its own request from one raised by the
    // world map.
    EXPECT_EQ(listener.sender, popup);
    EXPECT_TRUE(popup->IsOpen());  // its own request leaves it open
    builder.PlaceRoad({4, 4});

    // The player turns to the world map: the bar closes, editing ends, the preview waits.
    GameEvents::Invoke(OrlimShouldCloseEvent{&listener});
    harness.Step(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(builder.IsBuildingRoad());
    EXPECT_NE(builder.PreviewAt({4, 4}), nullptr);
    // A closed bar no longer listens.
    Open();
    popup->OnConfirmRoadBuildClicked();
    harness.Step(30);
    GameEvents::Invoke(OrlimShouldCloseEvent{&listener});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_NE(dynamic_cast<Road*>(grid.GetTileAt({4, 4})), nullptr);
    // The listener lives on the stack, so it has to be unsubscribed before the test returns.
    GameEvents::Unsubscribe<OrlimShouldCloseEvent>(listener.Handler());
}

}  // namespace
}  // namespace kor
